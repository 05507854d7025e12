// Replaces the application's message front end for the life of the object: every
// CMessageBox::showMes and showSingletonMes is recorded and answered from a script instead of
// opening a box. Safe to ask from any thread.
#pragma once

#include "widgets/CMessageBox.h"

#include <QList>
#include <QString>

#include <mutex>

class ScriptedMessages {
public:
    struct Message {
        QString text;
        QString title;
        int mask;
    };

    explicit ScriptedMessages(QList<int> answers = {})
        : m_answers(std::move(answers))
    {
        CMessageBox::setAnswerFunction([this](const QString& text, const QString& title, int mask) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_asked.append({text, title, mask});
            // Without a scripted answer the box is closed without a button.
            return m_answers.isEmpty() ? 0 : m_answers.takeFirst();
        });
    }
    ~ScriptedMessages() { CMessageBox::setAnswerFunction({}); }
    ScriptedMessages(const ScriptedMessages&) = delete;
    ScriptedMessages& operator=(const ScriptedMessages&) = delete;

    QList<Message> asked() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_asked;
    }

private:
    mutable std::mutex m_lock;
    QList<int> m_answers;
    QList<Message> m_asked;
};
