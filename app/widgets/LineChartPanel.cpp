/*
 * Loads the chart module at most once with success and passes each panel's calls on to the chart
 * widget that the module made for it. The module pointer and its folder sit in one state shared by
 * all panels. A panel asks for the module when it is constructed and creates its chart then or not
 * at all, so a folder must be named before the first panel.
 */
#include "LineChartPanel.h"

#include "foundation/firstUseModule.h"

#include <QHBoxLayout>

namespace {

struct ModuleState {
    QString folder;
    LineChartModule* module = nullptr;
};

ModuleState& state()
{
    static ModuleState s;
    return s;
}

}  // namespace

void LineChartModule::setModuleFolder(const QString& folder)
{
    state().folder = folder;
}

QString LineChartModule::modulePath()
{
    return first_use_module::path(state().folder, kModuleFileName);
}

LineChartModule* LineChartModule::loaded()
{
    return state().module;
}

LineChartModule* LineChartModule::instance()
{
    ModuleState& s = state();
    // Once a module is open the folder is no longer read: a later setModuleFolder changes
    // modulePath() but not the module in use.
    if (s.module == nullptr)
        s.module = first_use_module::open<LineChartModule>(s.folder, kModuleFileName, kEntryName, "charts");
    return s.module;
}

LineChartPanel::LineChartPanel(QWidget* parent) : QWidget(parent), m_module(LineChartModule::instance())
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_module != nullptr) {
        m_chart = m_module->create(this);
        layout->addWidget(m_chart);
    }
}

void LineChartPanel::set(const ChartSetting& setting)
{
    m_setting = setting;
    if (m_chart != nullptr)
        m_module->set(m_chart, setting);
}

ChartSetting LineChartPanel::get() const
{
    // With a chart the answer comes from the chart itself; m_setting is only the last setting
    // handed in.
    return m_chart != nullptr ? m_module->get(m_chart) : m_setting;
}

void LineChartPanel::setMouseable(bool mouseable)
{
    if (m_chart != nullptr)
        m_module->setMouseable(m_chart, mouseable);
}

void LineChartPanel::setPointStringFormat(const QString& format)
{
    if (m_chart != nullptr)
        m_module->setPointStringFormat(m_chart, format);
}
