// The tests' front end: scripted answers and driven dialogs.
#include "recordingFrontEnd.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace {

const int kPollMs = 20;
const qint64 kDialogLimitMs = 20000;

}  // namespace

RecordingFrontEnd::RecordingFrontEnd()
{
    UpdateFrontEnd::install(this);
}

RecordingFrontEnd::~RecordingFrontEnd()
{
    UpdateFrontEnd::install(nullptr);
}

int RecordingFrontEnd::showMessage(int kind, QWidget*, const QString& title, const QString& text,
                                   QMessageBox::StandardButtons, QMessageBox::StandardButton)
{
    m_messages.append(ShownMessage{kind, title, text});
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return kind == Question ? QMessageBox::Cancel : QMessageBox::Ok;
}

int RecordingFrontEnd::runDialog(QDialog& dialog)
{
    const QString name = dialog.metaObject()->className();
    m_dialogsRun.append(name);
    const Driver driver = m_drivers.value(name);
    bool acted = !driver;

    QEventLoop loop;
    QObject::connect(&dialog, &QDialog::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    QElapsedTimer clock;
    clock.start();
    const auto step = [&] {
        if (clock.elapsed() > kDialogLimitMs) {
            poll.stop();
            m_timedOut.append(name);
            dialog.reject();
            return;
        }
        if (acted)
            return;
        // The driver may run a nested dialog; this one waits meanwhile.
        poll.stop();
        acted = driver(dialog);
        if (dialog.isVisible())
            poll.start(kPollMs);
    };
    QObject::connect(&poll, &QTimer::timeout, step);
    dialog.show();
    poll.start(kPollMs);
    // The driver sees the dialog at once: a dialog that starts work in the background must not
    // report before its driver had a chance to listen, however busy the machine is.
    step();
    if (dialog.isVisible())
        loop.exec();
    return dialog.result();
}
