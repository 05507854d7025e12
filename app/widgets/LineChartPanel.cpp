#include "LineChartPanel.h"

#include "qovlink/qovDirMgr.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>

#include <dlfcn.h>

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
    const QString folder = state().folder.isEmpty()
                               ? QString::fromStdString(QovDirMgr::pluginPath().getPathA())
                               : state().folder;
    return folder + "/" + kModuleFileName;
}

LineChartModule* LineChartModule::loaded()
{
    return state().module;
}

LineChartModule* LineChartModule::instance()
{
    ModuleState& s = state();
    if (s.module != nullptr)
        return s.module;
    const QString path = modulePath();
    // An absolute path only: the loader never searches its own path list for the module.
    if (!QFileInfo(path).isAbsolute()) {
        qWarning().noquote() << "charts unavailable: no plug-in folder";
        return nullptr;
    }
    // Kept for the process: its widgets' code must outlive every chart.
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (handle == nullptr) {
        qWarning().noquote() << "charts unavailable:" << dlerror();
        return nullptr;
    }
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, kEntryName));
    s.module = entry != nullptr ? entry() : nullptr;
    if (s.module == nullptr)
        qWarning().noquote() << "charts unavailable:" << path << "has no" << kEntryName;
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
