// The mix-in's style side and its scaling: which sheets a widget gets, the main sheet kept from
// the first call, and design-screen sizes scaled with truncation toward zero.
#include "appTestMain.h"

#include "foundation/CUiPropertyObj.h"

#include "qovlink/qovDirMgr.h"

#include <QTemporaryDir>
#include <QWidget>

namespace {

void writeSheet(const QString& folder, const QString& name, const QByteArray& text)
{
    QFile file(folder + "/" + name + ".qss");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

class Panel : public QWidget, public CUiPropertyObj {
};

}  // namespace

class UiPropertyTest : public QObject {
    Q_OBJECT
    // initialize reads the user file of the configuration folder: a folder of the test's own.
    QTemporaryDir m_home;

private slots:
    void initTestCase() { QovDirMgr::setUserPath(m_home.path().toStdString()); }

    // Runs first: nothing has set the screen size yet.
    void scalingBeforeAScreenIsSetKeepsEveryValue()
    {
        for (int v : {0, 1, 300, -10, 1599, 16777215}) {
            QCOMPARE(CUiPropertyObj::scaledScreenWidth(v), v);
            QCOMPARE(CUiPropertyObj::scaledScreenHeight(v), v);
        }
        QCOMPARE(CUiPropertyObj::scaledScreenSize(QSize(300, 120)), QSize(300, 120));
    }

    void scaling_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expectedWidth");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("expectedHeight");
        QTest::newRow("1920x1080") << QSize(1920, 1080) << 300 << 360 << 120 << 144;
        QTest::newRow("1366x768 truncates") << QSize(1366, 768) << 300 << 256 << 120 << 102;
        QTest::newRow("negative toward zero") << QSize(1366, 768) << -300 << -256 << -10 << -8;
        QTest::newRow("design screen") << QSize(1600, 900) << 777 << 777 << 333 << 333;
        // The toolkit's maximum widget size scaled up must not wrap around to a negative value.
        QTest::newRow("largest size on a 4K screen") << QSize(3840, 2160) << 16777215 << 40265316 << 16777215
                                                     << 40265316;
    }
    void scaling()
    {
        QFETCH(QSize, screen);
        QFETCH(int, width);
        QFETCH(int, expectedWidth);
        QFETCH(int, height);
        QFETCH(int, expectedHeight);
        CUiPropertyObj::setCurrentScreenSize(screen);
        QCOMPARE(CUiPropertyObj::scaledScreenWidth(width), expectedWidth);
        QCOMPARE(CUiPropertyObj::scaledScreenHeight(height), expectedHeight);
        QCOMPARE(CUiPropertyObj::scaledScreenSize(QSize(width, height)), QSize(expectedWidth, expectedHeight));
    }

    void widgetSizesAreScaled()
    {
        CUiPropertyObj::setCurrentScreenSize(QSize(1920, 1080));
        QWidget w;
        CUiPropertyObj::setWidgetMinimumSize(&w, QSize(100, 90));
        QCOMPARE(w.minimumSize(), QSize(120, 108));
        CUiPropertyObj::setWidgetMaximumWidth(&w, 400);
        CUiPropertyObj::setWidgetMaximumHeight(&w, 300);
        QCOMPARE(w.maximumSize(), QSize(480, 360));
        CUiPropertyObj::setWidgetMinimumWidth(&w, 50);
        CUiPropertyObj::setWidgetMinimumHeight(&w, 45);
        QCOMPARE(w.minimumSize(), QSize(60, 54));
        CUiPropertyObj::setWidgetMaximumSize(&w, QSize(500, 450));
        QCOMPARE(w.maximumSize(), QSize(600, 540));
        CUiPropertyObj::setWidgetSize(&w, QSize(200, 150));
        QCOMPARE(w.minimumSize(), QSize(240, 180));
        QCOMPARE(w.maximumSize(), QSize(240, 180));
        CUiPropertyObj::setCurrentScreenSize(QSize(1600, 900));
    }

    void styleSheets()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        writeSheet(first.path(), "main", "QWidget{color:red;}");
        writeSheet(first.path(), "Panel", "#a{}");
        writeSheet(second.path(), "main", "QWidget{color:blue;}");
        writeSheet(second.path(), "Panel", "#b{}");
        writeSheet(second.path(), "Empty", "");
        writeSheet(second.path(), "Utf8", "/* \xE4\xB8\xAD */");

        CUiPropertyObj::initialize(first.path(), QString());
        QCOMPARE(CUiPropertyObj::getStyleSheetDirection(), first.path());
        QCOMPARE(CUiPropertyObj::getUserList(), (QStringList{"Default", "Admin"}));
        QCOMPARE(CUiPropertyObj::styleSheet("Missing"), QString());

        Panel panel;
        QCOMPARE(panel.propertyName(), QString());
        // Without a property name the widget gets the main sheet only; with one, its own sheet
        // follows directly behind.
        panel.setupStyle(&panel);
        QCOMPARE(panel.QWidget::styleSheet(), QString("QWidget{color:red;}"));
        panel.setPropertyName("Panel");
        panel.setupStyle(&panel);
        QCOMPARE(panel.QWidget::styleSheet(), QString("QWidget{color:red;}#a{}"));

        // The main sheet is the one read by the first call; the object's own sheet is read anew.
        CUiPropertyObj::setStyleSheetDirection(second.path());
        panel.setupStyle(&panel);
        QCOMPARE(panel.QWidget::styleSheet(), QString("QWidget{color:red;}#b{}"));
        panel.setPropertyName("NoSuchSheet");
        panel.setupStyle(&panel);
        QCOMPARE(panel.QWidget::styleSheet(), QString("QWidget{color:red;}"));

        QCOMPARE(CUiPropertyObj::styleSheet("Empty"), QString());
        QCOMPARE(CUiPropertyObj::styleSheet("Utf8"), QString::fromUtf8("/* \xE4\xB8\xAD */"));
    }
};

APP_TEST_MAIN(UiPropertyTest)
#include "uiPropertyTest.moc"
