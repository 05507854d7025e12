// Replaces the application's input front end for the life of the object: every
// CInputDialog::showInput is recorded and answered from a script instead of opening a box.
// Safe to ask from any thread.
#pragma once

#include "widgets/CInputDialog.h"

#include <QList>
#include <QString>

#include <mutex>
#include <optional>

class ScriptedInputs {
public:
    // A text confirms the box with that text; no text cancels it.
    explicit ScriptedInputs(QList<std::optional<QString>> answers = {})
        : m_answers(std::move(answers))
    {
        CInputDialog::setAnswerFunction([this](const CInputDialog::InputSet& set, QString& text) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_asked.append(set);
            const std::optional<QString> answer = m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
            if (!answer)
                return int(CInputDialog::Negative);
            text = *answer;
            return int(CInputDialog::Positive);
        });
    }
    ~ScriptedInputs() { CInputDialog::setAnswerFunction({}); }
    ScriptedInputs(const ScriptedInputs&) = delete;
    ScriptedInputs& operator=(const ScriptedInputs&) = delete;

    QList<CInputDialog::InputSet> asked() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_asked;
    }

private:
    mutable std::mutex m_lock;
    QList<std::optional<QString>> m_answers;
    QList<CInputDialog::InputSet> m_asked;
};
