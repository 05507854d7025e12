// A command runner for tests: records every program with its arguments and answers with the
// exit status (and output) a test function gives, so no program runs, sudo least of all.
#pragma once

#include "foundation/CommandRunner.h"

#include <QMutex>
#include <QMutexLocker>

#include <functional>

class RecordingRunner : public CommandRunner {
public:
    // Receives the command as program followed by its arguments; returns the exit status and
    // may fill the output.
    using Answer = std::function<int(const QStringList& command, QByteArray* output)>;

    explicit RecordingRunner(Answer answer = nullptr) : m_answer(std::move(answer)) {}

    int run(const QString& program, const QStringList& arguments, QByteArray* output) override
    {
        const QStringList command = QStringList{program} + arguments;
        QMutexLocker lock(&m_mutex);
        m_commands << command;
        QByteArray text;
        const int status = m_answer ? m_answer(command, &text) : 0;
        if (output != nullptr)
            *output = text;
        return status;
    }

    QList<QStringList> commands() const
    {
        QMutexLocker lock(&m_mutex);
        return m_commands;
    }
    // The commands joined by blanks, for readable comparisons.
    QStringList lines() const
    {
        QStringList result;
        for (const QStringList& command : commands())
            result << command.join(' ');
        return result;
    }

private:
    Answer m_answer;
    mutable QMutex m_mutex;
    QList<QStringList> m_commands;
};
