// The font model's display ratio, measured once the application object exists with high-DPI
// scaling on, as the start-up measures it: a screen of 120 dots per inch (QT_FONT_DPI, which
// the platform reports as the screen's own figure) is 125 %, the factor the scaling takes
// from it notwithstanding.
#include "foundation/styleText.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

class DisplayRatioTest : public QObject {
    Q_OBJECT
private slots:
    void ratioOfTheUnscaledScreen()
    {
        QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen != nullptr);
        QVERIFY(screen->devicePixelRatio() > 1.0);  // scaling is on
        QCOMPARE(ternvale::CalcScreeDisplayRatio(), 125);
    }
};

int main(int argc, char** argv)
{
    qputenv("QT_FONT_DPI", "120");
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    // As the application sets it.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    // Kept to the end of the process, as the application keeps its own (the offscreen platform
    // leaves its screen behind when the application object goes).
    static int appArgc = argc;
    new QGuiApplication(appArgc, argv);
    DisplayRatioTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "displayRatioTest.moc"
