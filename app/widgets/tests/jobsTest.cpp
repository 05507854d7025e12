// Background jobs under a modal dialog and the waiting dialog: jobs that end at once or later,
// a running dialog that refuses to close, a job that asks the operator, and a screenshot.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/postedEvents.h"
#include "modalAnswer.h"

#include "widgets/CMessageBox.h"
#include "widgets/DelegateDlg.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include <QLabel>
#include <QProgressBar>

#include <atomic>

namespace {

QString repeat(QString text, int times)
{
    return text.repeated(times);
}

// Runs until released, so that a test can act on the open dialog.
int untilReleased(std::atomic<bool>* release)
{
    while (!*release)
        QThread::msleep(1);
    return 42;
}

int sleepFor(int ms)
{
    QThread::msleep(ms);
    return ms;
}

// A job that asks the operator from its own thread.
int askOperator(QString question)
{
    return CMessageBox::showMes(nullptr, question, CMessageBox::MSG_STRING_ASK(), 3);
}

// What the waiting dialogs looked like when they were shown.
class ShownDialogs : public QObject {
public:
    ShownDialogs() { qApp->installEventFilter(this); }
    ~ShownDialogs() override { qApp->removeEventFilter(this); }
    struct Shown {
        QString title, hint;
        Qt::WindowFlags flags;
        bool busyBar;
    };
    QList<Shown> shown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = qobject_cast<WaitingDialog*>(watched);
        if (dialog != nullptr && event->type() == QEvent::Show) {
            auto* bar = dialog->findChild<QProgressBar*>("progressBar");
            shown.append({dialog->windowTitle(), dialog->content(), dialog->windowFlags(),
                          bar->maximum() == 0 && !bar->isTextVisible()});
        }
        return false;
    }
};

}  // namespace

class JobsTest : public QObject {
    Q_OBJECT
private slots:
    // A job that ends before the dialog's loop runs still closes it; the result is there when
    // show() returns and the job's thread has finished.
    void waitingDialogClosesWhenTheJobEnds_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("ends at once") << 0;
        QTest::newRow("ends later") << 150;
    }
    void waitingDialogClosesWhenTheJobEnds()
    {
        QFETCH(int, ms);
        ShownDialogs spy;
        Worker<int, int> job(&sleepFor, ms);
        QCOMPARE(WaitingDialog::show(&job, QString(), WaitingDialog::WaitingTitle(), nullptr), 1);
        QCOMPARE(job.result(), ms);
        QVERIFY(job.isFinished());
        QCOMPARE(spy.shown.size(), 1);
        QCOMPARE(spy.shown[0].title, QString("Waiting"));
        QCOMPARE(spy.shown[0].hint, QString::fromUtf8("正在执行中"));  // empty hint: the form's
        QVERIFY(spy.shown[0].busyBar);
        QVERIFY(!(spy.shown[0].flags & Qt::WindowCloseButtonHint));
        QCOMPARE(spy.shown[0].flags, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    }

    void workerCopiesItsArguments()
    {
        QString text = "ab";
        Worker<QString, QString, int> job(&repeat, text, 3);
        text = "changed";
        QCOMPARE(WaitingDialog::show(&job, "Copying files", "Copy file", nullptr), 1);
        QCOMPARE(job.result(), QString("ababab"));
    }

    // While its job runs the dialog stays: Escape, the close control, reject() and hide() do
    // not end it; the job's end does.
    void runningDialogCannotBeClosed()
    {
        std::atomic<bool> release{false};
        Worker<int, std::atomic<bool>*> job(&untilReleased, &release);
        ShownDialogs spy;
        struct Tried {
            bool visibleAfterEscape = false, visibleAfterClose = false, visibleAfterReject = false,
                 visibleAfterHide = false, running = false;
        } tried;
        ModalAnswer answer([&](QDialog* dialog) {
            auto* waiting = qobject_cast<WaitingDialog*>(dialog);
            QVERIFY(waiting != nullptr);
            tried.running = waiting->isJobRunning();
            // Nor does anything Escape or the close control post: it is delivered before the
            // dialog is looked at.
            QTest::keyClick(dialog, Qt::Key_Escape);
            tried.visibleAfterEscape = app_test::postedEventsDelivered() && dialog->isVisible();
            dialog->close();
            tried.visibleAfterClose = app_test::postedEventsDelivered() && dialog->isVisible();
            dialog->reject();
            tried.visibleAfterReject = dialog->isVisible();
            dialog->hide();
            tried.visibleAfterHide = dialog->isVisible();
            release = true;
        });
        QCOMPARE(WaitingDialog::show(&job, "Upgrading the firmware", "Firmware", nullptr), 1);
        QVERIFY(answer.answered.isNull());  // a local of show(), gone with it
        QVERIFY(tried.running);
        QVERIFY(tried.visibleAfterEscape);
        QVERIFY(tried.visibleAfterClose);
        QVERIFY(tried.visibleAfterReject);
        QVERIFY(tried.visibleAfterHide);
        QCOMPARE(job.result(), 42);
        QCOMPARE(spy.shown.value(0).hint, QString("Upgrading the firmware"));
    }

    // A job asks the operator: the box runs on the GUI thread over the waiting dialog and the
    // answer comes back to the job.
    void jobAsksTheOperator()
    {
        Worker<int, QString> job(&askOperator, QString("Overwrite the existing files?"));
        QString asked;
        // The waiting dialog is the first modal window; the box opens over it.
        QTimer retry;
        QObject::connect(&retry, &QTimer::timeout, [&] {
            auto* box = qobject_cast<CMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible() && asked.isEmpty()) {
                asked = box->content();
                ModalAnswer::click("btn_no")(box);
            }
        });
        retry.start(5);
        QCOMPARE(WaitingDialog::show(&job, WaitingDialog::WaitingHint(), WaitingDialog::WaitingTitle(), nullptr), 1);
        QCOMPARE(asked, QString("Overwrite the existing files?"));
        QCOMPARE(job.result(), 2);
    }

    // A dialog destroyed while its job runs waits for the job, which reports to it to the end.
    void destroyingWaitsForTheJob()
    {
        std::atomic<bool> release{false};
        Worker<int, std::atomic<bool>*> job(&untilReleased, &release);
        auto* dialog = new DelegateDlg;
        dialog->setWorker(&job);
        job.start();
        std::unique_ptr<QThread> releaser(QThread::create([&] {
            QThread::msleep(50);
            release = true;
        }));
        releaser->start();
        delete dialog;
        QVERIFY(job.isFinished());
        QCOMPARE(job.result(), 42);
        QVERIFY(releaser->wait(1000));
    }

    // Without a job the dialog is a plain modal dialog: Escape ends it with 0.
    void dialogWithoutJobIsAPlainDialog()
    {
        DelegateDlg dialog;
        ModalAnswer answer(ModalAnswer::escape());
        QCOMPARE(dialog.exec(), 0);
        QVERIFY(!dialog.isJobRunning());
    }

    void screenshot()
    {
        WaitingDialog dialog;
        dialog.setTitle("Copy file");
        dialog.setContent("Please wait for the copy file to complete");
        dialog.DelegateDlg::show();
        app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "WaitingDialog");
    }
};

APP_TEST_MAIN(JobsTest)
#include "jobsTest.moc"
