// Splash window with a background job: closed by the later of the job's end and the minimum
// show time (driven by a test clock), status texts from the job's thread shown up to the close
// and dropped after it, exactly one close when the two meet, one run against the real timer,
// and a screenshot.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "foundation/PtForPx.h"
#include "widgets/SplashScreenDlg.h"
#include "widgets/WorkerBase.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTimer>

#include <atomic>

namespace {

// The minimum-time timer under the test's control.
struct TestClock {
    int interval = -1;
    std::function<void()> fire;

    SplashScreenDlg::StartTimer starter()
    {
        return [this](int ms, QObject*, std::function<void()> callback) {
            interval = ms;
            fire = std::move(callback);
        };
    }
};

// A start-up job that sends its status lines to its splash and ends when the test lets it. It
// is made before the splash, which it must outlive.
class StartupJob : public WorkerBase {
public:
    explicit StartupJob(QStringList texts) : m_texts(std::move(texts)) {}
    ~StartupJob() override { wait(); }

    void runUnder(SplashScreenDlg& splash)
    {
        m_splash = &splash;
        splash.setWorker(this);
    }

    void release() { m_go.release(); }
    std::atomic<bool> ended{false};

protected:
    void doWork() override
    {
        m_go.acquire();
        for (const QString& text : qAsConst(m_texts))
            m_splash->SetText(text);
        ended = true;
    }

private:
    SplashScreenDlg* m_splash = nullptr;
    QStringList m_texts;
    QSemaphore m_go;
};

// Runs `step` inside the dialog's modal loop, once it is running; dropped with the dialog.
void during(SplashScreenDlg& splash, int ms, std::function<void()> step)
{
    QTimer::singleShot(ms, &splash, std::move(step));
}

QString statusText(SplashScreenDlg& splash)
{
    return splash.findChild<QLabel*>("label_text")->text();
}

}  // namespace

class SplashScreenTest : public QObject {
    Q_OBJECT
private slots:
    void minimumTimeOutlastsAShortJob()
    {
        TestClock clock;
        StartupJob job({"Loading fonts"});
        SplashScreenDlg splash(nullptr, clock.starter());
        QCOMPARE(clock.interval, 1000);
        job.runUnder(splash);
        job.release();
        bool openAfterJob = false;
        during(splash, 30, [&] {
            // No checks in here: a failure must not leave the modal loop running.
            openAfterJob = QTest::qWaitFor([&] { return job.ended.load(); }) && (QTest::qWait(30), splash.isVisible());
            clock.fire();
        });
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterJob);
        QCOMPARE(statusText(splash), QString("Loading fonts"));
    }

    void longJobClosesWhenItEnds()
    {
        TestClock clock;
        StartupJob job({"Connecting to the board", "Loading pens", "Opening the last job"});
        SplashScreenDlg splash(nullptr, clock.starter());
        job.runUnder(splash);
        bool openAfterTime = false;
        during(splash, 10, [&] {
            clock.fire();
            QTest::qWait(30);
            openAfterTime = splash.isVisible();
            job.release();
        });
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY(openAfterTime);
        QCOMPARE(statusText(splash), QString("Opening the last job"));
    }

    void textAfterTheCloseIsDropped()
    {
        TestClock clock;
        SplashScreenDlg splash(nullptr, clock.starter());
        splash.SetText("Starting");
        during(splash, 10, [&] { splash.dismissDialog(); });
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        splash.SetText("Too late");
        QCoreApplication::processEvents();
        QCOMPARE(statusText(splash), QString("Starting"));
    }

    void withoutAJobTheTimeCloses()
    {
        TestClock clock;
        SplashScreenDlg splash(nullptr, clock.starter());
        splash.setWorker(nullptr);
        bool openBeforeTime = false;
        during(splash, 30, [&] {
            openBeforeTime = splash.isVisible();
            clock.fire();
        });
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY(openBeforeTime);
    }

    // 0: the job's end closes at once, the clock never fired. A positive value set after the
    // time is over does not hold the dialog open for good.
    void minimumTimeChanged_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("fireFirst");
        QTest::newRow("zero before the time is over") << 0 << false;
        QTest::newRow("positive after the time is over") << 5 << true;
    }
    void minimumTimeChanged()
    {
        QFETCH(int, seconds);
        QFETCH(bool, fireFirst);
        TestClock clock;
        StartupJob job({});
        SplashScreenDlg splash(nullptr, clock.starter());
        job.runUnder(splash);
        during(splash, 10, [&] {
            if (fireFirst)
                clock.fire();
            splash.SetMinShowTime(seconds);
            job.release();
        });
        // Should the dialog stay open for good, the test ends it and fails instead of hanging.
        bool stuck = false;
        during(splash, 3000, [&] {
            stuck = splash.isVisible();
            splash.dismissDialog();
        });
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY(!stuck);
    }

    // The job's end and the timer meet: exactly one close request each time.
    void oneCloseWhenJobAndTimeMeet()
    {
        for (int round = 0; round < 40; ++round) {
            TestClock clock;
            StartupJob job({});
            SplashScreenDlg splash(nullptr, clock.starter());
            std::atomic<int> closeRequests{0};
            connect(&splash, &SplashScreenDlg::finishWork, &splash, [&] { ++closeRequests; }, Qt::DirectConnection);
            job.runUnder(splash);
            during(splash, 0, [&] {
                job.release();
                clock.fire();
            });
            QCOMPARE(splash.exec(), int(QDialog::Accepted));
            job.wait();
            QCOMPARE(closeRequests.load(), 1);
        }
    }

    void realTimerHoldsOneSecond()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        SplashScreenDlg splash;
        splash.setWorker(nullptr);
        QCOMPARE(splash.exec(), int(QDialog::Accepted));
        QVERIFY2(elapsed.elapsed() >= 990, qPrintable(QString::number(elapsed.elapsed())));
    }

    void screenshot()
    {
        QTemporaryDir dir;
        QImage picture(800, 600, QImage::Format_RGB32);
        QPainter painter(&picture);
        QLinearGradient gradient(0, 0, 800, 600);
        gradient.setColorAt(0, QColor(18, 40, 84));
        gradient.setColorAt(1, QColor(0, 125, 255));
        painter.fillRect(picture.rect(), gradient);
        painter.setPen(Qt::white);
        painter.setFont(QFont("Sans", 48, QFont::Bold));
        painter.drawText(picture.rect().adjusted(0, 0, 0, -200), Qt::AlignCenter, "Quessa");
        painter.end();
        const QString path = dir.filePath("splash.jpg");
        QVERIFY(picture.save(path));

        TestClock clock;
        SplashScreenDlg splash(nullptr, clock.starter());
        splash.setSplashImage(path);
        QCOMPARE(splash.size(), QSize(ternvale::PtForPx::GetPxValX(800), ternvale::PtForPx::GetPxValX(600)));
        splash.SetText("Loading the pen library...");
        QCoreApplication::processEvents();
        splash.show();
        app_test::saveScreenshot(splash, APP_SCREENS_DIR, "SplashScreenDlg");
    }
};

APP_TEST_MAIN(SplashScreenTest)
#include "splashScreenTest.moc"
