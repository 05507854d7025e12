// The download progress dialog: what the bar and the speed label show, the order of the pause and
// resume signals, updates from another thread, and one close signal per close whichever way;
// with a screenshot.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "widgets/DownloadProgressDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QThread>

namespace {

// Looks the bar up by its object name at any depth below the dialog. A name that matches nothing
// gives null, so renaming the widget breaks these tests, not the build.
QProgressBar* bar(DownloadProgressDialog& dialog)
{
    return dialog.findChild<QProgressBar*>("DownloadProgress");
}

QString speedText(DownloadProgressDialog& dialog)
{
    return dialog.findChild<QLabel*>("updateDownloadSpeed")->text();
}

// Pause and resume share one widget, which answers to "PauseButton" whatever its text says.
QPushButton* button(DownloadProgressDialog& dialog, const char* name)
{
    return dialog.findChild<QPushButton*>(name);
}

}  // namespace

// Drives the dialog through its public calls and simulated clicks, then reads the result back from
// its child widgets. Each test, and each data row, builds a new dialog, so no paused state or
// progress carries over.
class DownloadProgressDialogTest : public QObject {
    Q_OBJECT
private slots:
    void progressAndSpeedDisplay_data()
    {
        // The column types must match both the values streamed into the rows and the QFETCH types,
        // hence the f suffix on the float literals below.
        QTest::addColumn<float>("percent");
        QTest::addColumn<int>("shown");
        QTest::addColumn<float>("speed");
        QTest::addColumn<QString>("speedShown");
        // The expected speed text is the speed divided by 800, with two decimals: 8000 / 800 gives
        // 10.00.
        QTest::newRow("truncated, not rounded") << 99.9f << 99 << 8000.0f << "10.00 MB/s";
        QTest::newRow("start") << 0.0f << 0 << 0.0f << "0.00 MB/s";
        // 123 / 800 is 0.15375, shown as 0.15; the bar drops the half of 42.5.
        QTest::newRow("fraction of a MB") << 42.5f << 42 << 123.0f << "0.15 MB/s";
        // Above the maximum the bar keeps its previous value, as a progress bar does.
        QTest::newRow("above the maximum") << 150.0f << -1 << 16000.0f << "20.00 MB/s";
    }

    void progressAndSpeedDisplay()
    {
        QFETCH(float, percent);
        QFETCH(int, shown);
        QFETCH(float, speed);
        QFETCH(QString, speedShown);
        DownloadProgressDialog dialog;
        // -1 is one below the bar's minimum of 0. The row above the maximum expects this same
        // value again, because its 150 is not taken.
        QCOMPARE(bar(dialog)->value(), -1);  // reset: no progress before the first value
        dialog.DownloadProgress_valueChanged(percent);
        dialog.updateDownloadSpeed_valueChanged(speed);
        QCOMPARE(bar(dialog)->value(), shown);
        QCOMPARE(speedText(dialog), speedShown);
    }

    // Updates come from the owner's download thread and are shown on the GUI thread.
    void updatesFromAnotherThread()
    {
        DownloadProgressDialog dialog;
        // The lambda holds the dialog by reference, so the thread has to end before the dialog
        // goes out of scope.
        QThread* downloader = QThread::create([&dialog] {
            for (int i = 1; i <= 50; ++i)
                dialog.DownloadProgress_valueChanged(i * 2.0f);
            dialog.updateDownloadSpeed_valueChanged(4000.0f);
        });
        downloader->start();
        // The GUI thread runs no event loop during this wait. An update that blocked until the GUI
        // thread had handled it would run into the 5 second limit here.
        QVERIFY(downloader->wait(5000));
        delete downloader;
        // QTRY_COMPARE processes events while it retries, which lets updates queued for the GUI
        // thread arrive. The last progress sent is 50 * 2.0 = 100.
        QTRY_COMPARE(bar(dialog)->value(), 100);
        QTRY_COMPARE(speedText(dialog), QString("5.00 MB/s"));
    }

    void pauseThenResume()
    {
        DownloadProgressDialog dialog;
        // Both signals write into one list, so the comparisons below check their order as well as
        // their number.
        QStringList heard;
        connect(&dialog, &DownloadProgressDialog::signal_PauseButton_clicked,
                [&] { heard << "pause"; });
        connect(&dialog, &DownloadProgressDialog::signal_ResumeButton_clicked,
                [&] { heard << "resume"; });
        dialog.updateDownloadSpeed_valueChanged(8000.0f);

        QTest::mouseClick(button(dialog, "PauseButton"), Qt::LeftButton);
        QCOMPARE(heard, QStringList({"pause"}));
        QVERIFY(dialog.isPaused());
        QCOMPARE(button(dialog, "PauseButton")->text(), QString("Resume"));
        // The text without decimals is set by the click itself; a speed update of zero would read
        // "0.00 MB/s".
        QCOMPARE(speedText(dialog), QString("0 MB/s"));
        // A speed update while paused replaces the zero.
        dialog.updateDownloadSpeed_valueChanged(800.0f);
        QCOMPARE(speedText(dialog), QString("1.00 MB/s"));

        QTest::mouseClick(button(dialog, "PauseButton"), Qt::LeftButton);
        QCOMPARE(heard, QStringList({"pause", "resume"}));
        QVERIFY(!dialog.isPaused());
        QCOMPARE(button(dialog, "PauseButton")->text(), QString("Pause"));
        // Resuming clears the 1.00 MB/s left by the update made during the pause.
        QCOMPARE(speedText(dialog), QString("0 MB/s"));

        // init() prepares the next download: running again, bar empty, one display connection.
        QTest::mouseClick(button(dialog, "PauseButton"), Qt::LeftButton);
        // The third click has paused the dialog again, so init() has a paused state and a progress
        // of 30 to undo.
        dialog.DownloadProgress_valueChanged(30.0f);
        dialog.init();
        QVERIFY(!dialog.isPaused());
        QCOMPARE(button(dialog, "PauseButton")->text(), QString("Pause"));
        QCOMPARE(bar(dialog)->value(), -1);
        // The spy is attached after init(), so it counts just the step from -1 to 10.
        QSignalSpy valueChanges(bar(dialog), &QProgressBar::valueChanged);
        dialog.DownloadProgress_valueChanged(10.0f);
        QCOMPARE(valueChanges.count(), 1);
    }

    // The owner hears one close request per close, also for Cancel.
    void closeSignalOncePerClose_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Cancel button") << "cancel";
        QTest::newRow("title bar") << "titlebar";
        QTest::newRow("owner") << "owner";
    }

    void closeSignalOncePerClose()
    {
        QFETCH(QString, how);
        DownloadProgressDialog dialog;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy closes(&dialog, &DownloadProgressDialog::singal_CloseDownloadProgressDialog);
        if (how == "cancel") {
            QTest::mouseClick(button(dialog, "CancelButton"), Qt::LeftButton);
        } else if (how == "titlebar") {
            // Sending the event bypasses QWidget::close(), so the dialog's own handling of it has
            // to hide the window. Delivery is synchronous, and the count can be checked straight
            // away.
            QCloseEvent event;
            QApplication::sendEvent(&dialog, &event);
        } else {
            dialog.close();
        }
        QCOMPARE(closes.count(), 1);
        QVERIFY(!dialog.isVisible());
    }

    void waitingAndHiddenButtons()
    {
        DownloadProgressDialog dialog;
        dialog.on_watingStatus();
        // A progress bar whose minimum and maximum are both 0 shows a busy indicator instead of a
        // percentage.
        QCOMPARE(bar(dialog)->maximum(), 0);
        dialog.hideAllButton();
        // The dialog is never shown here, so isVisible() would be false for all its children.
        // isHidden() tells the explicitly hidden ones from the rest.
        QVERIFY(button(dialog, "PauseButton")->isHidden());
        QVERIFY(button(dialog, "CancelButton")->isHidden());
        QVERIFY(dialog.findChild<QLabel*>("updateDownloadSpeed")->isHidden());
        QVERIFY(!dialog.findChild<QLabel*>("label")->isHidden());
        QVERIFY(!bar(dialog)->isHidden());
    }

    void screenshot()
    {
        DownloadProgressDialog dialog;
        // The picture should show 63 on the bar and 9600 / 800 = 12.00 MB/s.
        dialog.DownloadProgress_valueChanged(63.4f);
        dialog.updateDownloadSpeed_valueChanged(9600.0f);
        dialog.show();
        app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "DownloadProgressDialog");
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included below, after
// the class.
APP_TEST_MAIN(DownloadProgressDialogTest)
#include "downloadProgressDialogTest.moc"
