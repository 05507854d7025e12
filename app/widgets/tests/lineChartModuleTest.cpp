// The chart module as the program uses it: a process that shows no chart never maps the toolkit's
// chart library; the first chart panel loads the module from the plug-in folder and its chart
// shows what it is handed; a folder without the module gives an empty panel, no crash.
#include "foundation/tests/appTestMain.h"
#include "widgets/LineChartPanel.h"
#include "foundation/tests/loggedWarnings.h"
#include "foundation/tests/mappedLibraries.h"

#include "qovlink/qovDirMgr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using app_test::mapped;

namespace {

ChartSetting rampSetting()
{
    ChartSetting setting;
    setting.xTitle = "Gray";
    setting.xTickCount = 2;
    setting.xMax = 255;
    setting.yTitle = "Power";
    setting.nodes = {{0, 10}, {128, 50}, {255, 90}};
    return setting;
}

}  // namespace

class LineChartModuleTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing before it has made a chart.
    void nothingOfTheChartsIsMappedBeforeFirstUse()
    {
        QVERIFY(LineChartModule::loaded() == nullptr);
        QVERIFY(!mapped("libQt5Charts"));
    }

    void aFolderWithoutTheModuleGivesAnEmptyPanel()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        LineChartModule::setModuleFolder(empty.path());
        std::unique_ptr<LineChartPanel> made;
        const QStringList warnings = app_test::warningsDuring([&] { made = std::make_unique<LineChartPanel>(); });
        LineChartPanel& panel = *made;
        QVERIFY(panel.chart() == nullptr);
        QVERIFY(LineChartModule::loaded() == nullptr);
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings.first().startsWith("charts unavailable:"), qPrintable(warnings.first()));
        QVERIFY2(warnings.first().contains(LineChartModule::kModuleFileName), qPrintable(warnings.first()));
        // The setting handed in is kept for the owner to take back.
        panel.set(rampSetting());
        panel.setMouseable(false);
        panel.setPointStringFormat(QString());
        QCOMPARE(panel.get().nodes, rampSetting().nodes);
        QVERIFY(!mapped("libQt5Charts"));
        LineChartModule::setModuleFolder(QString());
    }

    void theFirstPanelLoadsTheModuleAndItsChartShowsTheSetting()
    {
        QCOMPARE(LineChartModule::modulePath(), QString::fromStdString(QovDirMgr::pluginPath().getPathA())
                                                    + "/" + LineChartModule::kModuleFileName);
        LineChartPanel panel;
        QVERIFY2(panel.chart() != nullptr, qPrintable(LineChartModule::modulePath()));
        QVERIFY(LineChartModule::loaded() != nullptr);
        QVERIFY(mapped("libQt5Charts"));
        QCOMPARE(panel.chart()->metaObject()->className(), "CLineChart");
        QCOMPARE(panel.chart()->parentWidget(), &panel);

        panel.set(rampSetting());
        const ChartSetting shown = panel.get();
        QCOMPARE(shown.xTitle, QString("Gray"));
        QCOMPARE(shown.xMax, 255.0f);
        QCOMPARE(shown.yTitle, QString("Power"));
        QCOMPARE(shown.nodes, rampSetting().nodes);

        // A second panel takes the loaded module.
        LineChartPanel second;
        QVERIFY(second.chart() != nullptr);
        QVERIFY(second.chart() != panel.chart());
    }
};

APP_TEST_MAIN(LineChartModuleTest)
#include "lineChartModuleTest.moc"
