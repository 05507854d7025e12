/*
 * Edits one copied record across several tabs. setParam stores the copy, drops the tabs the light
 * source does not use and presents the rest; each tab change and OK collect the pages back into
 * the copy, which getParam then returns. The pages overlap in what they write, so the order in
 * which fetch collects them decides whose values remain.
 */
#include "ConfigParamDlg.h"

#include "ParaBase.h"
#include "foundation/CUiPropertyObj.h"
#include "ui_ConfigParamDlg.h"

#include <QSignalBlocker>
#include <QTabBar>

namespace {

// Null for an index without a tab or for a widget that is no ParaBase; the callers skip such tabs.
ParaBase* pageOf(QTabWidget* tabs, int index) { return qobject_cast<ParaBase*>(tabs->widget(index)); }

}  // namespace

ConfigParamDlg::ConfigParamDlg(QWidget* parent)
    : CDialog(parent, Qt::WindowFlags(), QStringLiteral("ConfigParamDlg")), ui(std::make_unique<Ui::ConfigParamDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    CUiPropertyObj::setupWidgetPermision(ui->tab_Field, PermissionConfigGalvanometer, PermissionModeDisable);
    CUiPropertyObj::setupWidgetPermision(ui->tab_LaserControl, PermissionConfigLaser, PermissionModeDisable);
    CUiPropertyObj::setupWidgetPermision(ui->tab_Port, PermissionConfigIO, PermissionModeDisable);
    CUiPropertyObj::setupWidgetPermision(ui->tab_RedLight, PermissionConfigRedLight, PermissionModeDisable);
    CUiPropertyObj::setupWidgetPermision(ui->tab_Other, PermissionConfigOther, PermissionModeDisable);
    connect(ui->tab_Other, &ConfigOther::signal_borderWidth_show, this, &ConfigParamDlg::signals_borderWidth_show);
    ui->tabWParCfg->tabBar()->setExpanding(true);
    m_lightSource = 0;
}

ConfigParamDlg::~ConfigParamDlg()
{
    // removeTab does not delete a page, so the pages taken out for the blue source are still valid
    // here.
    for (QWidget* page : std::initializer_list<QWidget*>{ui->tab_Field, ui->tab_LaserControl, ui->tab_Port,
                                                         ui->tab_RedLight, ui->tab_Other})
        CUiPropertyObj::removeWidgetPermision(page);
}

void ConfigParamDlg::setParam(QovTolmParam& rec, int lightSource)
{
    m_param = rec;
    m_lightSource = lightSource;
    QString source;
    {
        // Removing the current tab emits currentChanged, whose slot would fetch the old widget
        // values over the record just stored.
        const QSignalBlocker blocker(ui->tabWParCfg);
        if (lightSource != 0) {
            source = tr("Blue light source");
            // Highest index first, since each removal shifts the later tabs down: taking out 2
            // first would turn tab 3 into tab 2.
            for (int index : {4, 3, 2})
                ui->tabWParCfg->removeTab(index);
        } else {
            source = tr("Red light source");
        }
    }
    setWindowTitle(tr("Config Param") + QLatin1Char('[') + source + QLatin1Char(']'));
    present();
}

void ConfigParamDlg::present()
{
    for (int i = 0; i < ui->tabWParCfg->count(); ++i)
        if (ParaBase* page = pageOf(ui->tabWParCfg, i))
            page->setParam(m_param, m_lightSource);
}

void ConfigParamDlg::fetch(int current)
{
    const int count = ui->tabWParCfg->count();
    const auto collect = [this](int index) {
        if (ParaBase* page = pageOf(ui->tabWParCfg, index)) {
            page->fetch();
            page->getParam(m_param);
        }
    };
    for (int i = count - 1; i >= 0; --i)
        collect(i);
    // The loop already ends with tab 0, so only a higher current tab needs a second pass. With
    // five tabs and current 2 the order is 4, 3, 2, 1, 0, 2.
    if (current > 0 && current < count)
        collect(current);
}

QovTolmParam ConfigParamDlg::getParam()
{
    // The indicator-light tab exists only for the red source; the blue source keeps its own
    // outline choice instead of taking the red page's.
    if (m_lightSource == 0)
        m_param.redParam.outlineType = ui->tab_RedLight->getRedType() != 0 ? 1 : 0;
    return m_param;
}

void ConfigParamDlg::on_tabWParCfg_currentChanged(int index)
{
    // m_curIndex still names the tab being left, whose values have to win, so it is updated only
    // afterwards.
    fetch(m_curIndex);
    m_curIndex = index;
}

void ConfigParamDlg::on_btnOK_clicked()
{
    fetch(m_curIndex);
    // The platform address is a setting of its own: written when the operator confirms, never
    // on a tab change, so that Cancel leaves it as it was.
    if (ui->tabWParCfg->indexOf(ui->tab_Other) >= 0)
        ui->tab_Other->applyPlatformAddress();
    accept();
}

void ConfigParamDlg::on_btnCancel_clicked() { reject(); }
