// The node chart (CLineChart) as the program's windows hold it. The chart is drawn with the
// toolkit's chart module, which only it needs: it lives in a module of its own (appLineChart.so in
// the SDK's plug-in folder) that the first panel loads, so a start that shows no chart never loads
// the chart libraries. Without the module the panel stays empty (the reason in the log) and keeps
// the setting it was handed.
#pragma once

#include "ChartSetting.h"

#include <QWidget>

// What the program asks of the chart module.
class LineChartModule {
public:
    // The module's only export: `extern "C" LineChartModule* <kEntryName>()`, its one object.
    static constexpr const char* kEntryName = "ternvale_line_chart";
    // Without the "lib" prefix: the SDK's importer host takes every lib*.so of the folder.
    static constexpr const char* kModuleFileName = "appLineChart.so";

    virtual ~LineChartModule() = default;
    // A chart filling parent; the other calls take the widget it returned.
    virtual QWidget* create(QWidget* parent) = 0;
    virtual void set(QWidget* chart, const ChartSetting& setting) = 0;
    virtual ChartSetting get(const QWidget* chart) const = 0;
    virtual void setMouseable(QWidget* chart, bool mouseable) = 0;
    virtual void setPointStringFormat(QWidget* chart, const QString& format) = 0;

    // The module, loaded on the first call from "<folder>/appLineChart.so" (the SDK's plug-in
    // folder unless setModuleFolder named another); null, with the reason in the log, when it
    // cannot be loaded (a later call tries again). GUI thread.
    static LineChartModule* instance();
    // The module when an earlier call loaded it, else null: nothing is loaded.
    static LineChartModule* loaded();
    static void setModuleFolder(const QString& folder);
    static QString modulePath();
};

class LineChartPanel : public QWidget {
    Q_OBJECT
public:
    // Loads the module on first use and makes the chart in the panel.
    explicit LineChartPanel(QWidget* parent = nullptr);

    void set(const ChartSetting& setting);
    ChartSetting get() const;
    void setMouseable(bool mouseable);
    // Label format of the nodes; empty hides the labels.
    void setPointStringFormat(const QString& format);

    // The chart the module made, null without the module.
    QWidget* chart() const { return m_chart; }

private:
    LineChartModule* m_module = nullptr;
    QWidget* m_chart = nullptr;
    ChartSetting m_setting;
};
