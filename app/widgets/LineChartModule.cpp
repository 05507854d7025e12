// The chart module: the node chart behind the program's LineChartModule interface. The program
// loads this file when it first shows a chart and never links it.
#include "CLineChart.h"
#include "LineChartPanel.h"

namespace {

class NodeChartModule : public LineChartModule {
public:
    QWidget* create(QWidget* parent) override { return new CLineChart(parent); }
    void set(QWidget* chart, const ChartSetting& setting) override { lineChart(chart)->set(setting); }
    ChartSetting get(const QWidget* chart) const override
    {
        return static_cast<const CLineChart*>(chart)->get();
    }
    void setMouseable(QWidget* chart, bool mouseable) override
    {
        lineChart(chart)->setMouseable(mouseable);
    }
    void setPointStringFormat(QWidget* chart, const QString& format) override
    {
        lineChart(chart)->setPointStringFormat(format);
    }

private:
    static CLineChart* lineChart(QWidget* chart) { return static_cast<CLineChart*>(chart); }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) LineChartModule* ternvale_line_chart()
{
    static NodeChartModule module;
    return &module;
}
