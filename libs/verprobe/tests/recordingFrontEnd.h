// The tests' front end: records every message box and answers it as scripted, and runs each
// modal dialog in a local loop while a driver for its class plays the user.
#pragma once

#include "UpdateFrontEnd.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

struct ShownMessage {
    int kind;
    QString title;
    QString text;
};

class RecordingFrontEnd : public UpdateFrontEnd {
public:
    // Called every 20 ms while the dialog runs, until it returns true (it has acted).
    using Driver = std::function<bool(QDialog& dialog)>;

    RecordingFrontEnd();  // installs itself
    ~RecordingFrontEnd() override;

    // Answers of the coming boxes, in order; then Ok, or Cancel for a question.
    void answerNext(int button) { m_answers.append(button); }
    void drive(const QString& dialogClass, Driver driver) { m_drivers[dialogClass] = std::move(driver); }

    const QList<ShownMessage>& messages() const { return m_messages; }
    const QStringList& dialogsRun() const { return m_dialogsRun; }
    // Dialogs that did not finish in time (then rejected).
    const QStringList& timedOut() const { return m_timedOut; }

    int showMessage(int kind, QWidget* parent, const QString& title, const QString& text,
                    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) override;
    int runDialog(QDialog& dialog) override;

private:
    QList<int> m_answers;
    QMap<QString, Driver> m_drivers;
    QList<ShownMessage> m_messages;
    QStringList m_dialogsRun;
    QStringList m_timedOut;
};
