// The main window's own commands: each id opens its dialog over the window, guarded by the
// right it needs, and passes what an accepted dialog changed to the panels that show it.
#include "MainCommands.h"

#include "MainAct.h"
#include "axismark/AxisSettingDialog.h"
#include "deviceconfig/ConfigFieldDialog.h"
#include "deviceconfig/ConfigLaserControlDialog.h"
#include "deviceconfig/ConfigOtherDialog.h"
#include "deviceconfig/ConfigParamDlg.h"
#include "deviceconfig/ConfigPortDialog.h"
#include "deviceconfig/ConfigRedLightDialog.h"
#include "deviceconfig/FitCorrection.h"
#include "devicestore/deviceParamTransfer.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "pen/CPenMgrDock.h"
#include "pen/MarkSet.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCoreApplication>

namespace {

// The language id of the language commands, in their order.
const char* const kLanguageIds[] = {"tr_chs",    "tr_en",      "tr_german", "tr_french",
                                    "tr_italian", "tr_spanish", "tr_polish"};

// The rights of the controller configuration's pages; the whole parameter dialog shows them all.
constexpr std::initializer_list<PermissionType> kConfigRights = {
    PermissionConfigLaser, PermissionConfigGalvanometer, PermissionConfigIO, PermissionConfigOther,
    PermissionConfigRedLight};

// Holds the one installed runner for all MainCommands objects. It is empty until
// setRotaryMarkingDialog() is called, which is why runOthers() tests it before the call.
MainCommands::RotaryDialogRunner& rotaryMarkingDialog()
{
    static MainCommands::RotaryDialogRunner run;
    return run;
}

}  // namespace

MainCommands::MainCommands(Host& host) : m_host(host) {}

void MainCommands::setRotaryMarkingDialog(RotaryDialogRunner run) { rotaryMarkingDialog() = std::move(run); }

bool MainCommands::runOthers(int id, bool checked)
{
    // The index is the distance from ACT_LANG_CHS, so the language ids must stay consecutive and
    // in the table's order: ACT_LANG_CHS gives 0 and "tr_chs", the id one higher gives 1 and
    // "tr_en". A new language needs both an id inside this range and a table entry.
    if (id >= ACT_LANG_CHS && id <= ACT_LANG_POLISH) {
        const char* language = kLanguageIds[id - ACT_LANG_CHS];
        // The settings are read whole, changed in one field and stored whole, so the other
        // settings keep their values.
        UiParam settings = UiParamMgr::instance()->get();
        settings.currentLang = language;
        UiParamMgr::instance()->set(settings);
        CUiPropertyObj::setCurrentLanguage(language);
        return false;
    }
    switch (id) {
    case ACT_VIEW_GRID:
    case ACT_VIEW_RULER:
        applyViewToggle(id, checked);
        break;
    case ACT_AXIS_TEST:
        // The order of the two conditions matters: the dialog opens only once the right is held,
        // and the parameters go to the device only when the dialog reports true.
        if (m_host.loginJudgeAny({PermissionConfigOther}) && AxisSettingDialog::editParameterSetZero(nullptr))
            SaveParamToDevice();
        break;
    case ACT_AXIS_ANGLE:
    case ACT_AXIS_DIVIDE:
    case ACT_AXIS_TEXT:
        if (const RotaryDialogRunner& run = rotaryMarkingDialog())
            run(id, m_host.commandWindow());
        break;
    case ACT_CALIB_NINEPOINT:
        fitCorrection();
        break;
    case ACT_CFG_PARAMS_SET1:
    case ACT_CFG_PARAMS_SET0:
        return parameterSetDialog(id == ACT_CFG_PARAMS_SET1 ? 1 : 0);
    case ACT_CFG_MATERIAL:
        if (CPenMgrDock* pens = m_host.penMgrWidget()) {
            // Modality has to be set while the window is hidden, because Qt does not apply a
            // change to a visible one. The window is opened with show(), not exec(), so this
            // command returns while it is still open.
            pens->setWindowModality(Qt::ApplicationModal);
            pens->setWindowTitle(QCoreApplication::translate("MainWindow", "材质参数设置"));
            pens->initialize();
            pens->markClosableByEscape();
            pens->show();
        }
        break;
    case ACT_CFG_FIELD:
        if (m_host.loginJudgeAny({PermissionConfigGalvanometer})) {
            // The dialog lives in this block and exec() waits for it to close. The panels are
            // refreshed afterwards whatever exec() returned; the other configuration cases follow
            // the same pattern.
            ConfigFieldDialog dialog(m_host.commandParent());
            dialog.exec();
            afterConfiguration();
        }
        break;
    case ACT_CFG_LASER:
        if (m_host.loginJudgeAny({PermissionConfigLaser})) {
            ConfigLaserControlDialog dialog(m_host.commandParent());
            dialog.exec();
            afterConfiguration();
        }
        break;
    case ACT_CFG_PORT:
        if (m_host.loginJudgeAny({PermissionConfigIO})) {
            ConfigPortDialog dialog(m_host.commandParent());
            dialog.exec();
            afterConfiguration();
        }
        break;
    case ACT_CFG_REDLIGHT:
        if (m_host.loginJudgeAny({PermissionConfigRedLight})) {
            ConfigRedLightDialog dialog(m_host.commandParent());
            dialog.exec();
            setRedOutlineFromSetZero();
            afterConfiguration();
        }
        break;
    case ACT_CFG_OTHER:
        if (m_host.loginJudgeAny({PermissionConfigOther})) {
            ConfigOtherDialog dialog(m_host.commandParent());
            // The lambda takes a copy of the host pointer and asks for the mark panel at each
            // signal, since markSet() may be null. The connection ends with the dialog at the
            // close of this block.
            Host* host = &m_host;
            QObject::connect(&dialog, &ConfigOtherDialog::signals_borderWidth_show, m_host.commandParent(),
                             [host](bool show) {
                                 if (MarkSet* markSet = host->markSet())
                                     markSet->borderWidth_show(show);
                             });
            dialog.exec();
            afterConfiguration();
        }
        break;
    // Ids without a case here are not an error: they return true and so go on to the document
    // area.
    default:
        break;
    }
    return true;
}

void MainCommands::applyViewToggle(int id, bool checked)
{
    UiParam settings = UiParamMgr::instance()->get();
    // Anything other than ACT_VIEW_GRID counts as the ruler, so callers may pass only the two
    // toggle ids.
    if (id == ACT_VIEW_GRID)
        settings.showGrid = checked;
    else
        settings.showRuler = checked;
    UiParamMgr::instance()->set(settings);
    m_host.applyViewStyle(settings);
}

void MainCommands::fitCorrection()
{
    FitCorrection dialog(m_host.commandParent());
    dialog.m_tolmParam = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    dialog.initialize();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Set 0 is read again after the dialog closes, and only its default entry is replaced. Changes
    // made to the rest of the set while the dialog was open are therefore kept.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    set.tolmPars.setParam(dialog.m_tolmParam);
    QovParamMgr::instance()->setQovParam(set, 0);
    QovParamMgr::instance()->save(0, nullptr);
}

bool MainCommands::parameterSetDialog(int setIndex)
{
    // A refused login returns true, unlike a cancelled dialog, so the id is still handed on.
    if (!m_host.loginJudgeAny(kConfigRights))
        return true;
    QovParam set = QovParamMgr::instance()->getQovParam(setIndex);
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    // A copy taken before the dialog opens, to find out afterwards whether the trigger input's
    // filter was changed.
    const GpiPar filterBefore = entry.ioParam.triggerMarkGpi;

    ConfigParamDlg dialog(m_host.commandParent());
    dialog.setParam(entry, setIndex);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    entry = dialog.getParam();
    if (MarkMgrDlgYvo* panel = m_host.markPanel())
        panel->setRedOutlineType(entry.redParam.outlineType);
    if (!accepted)
        return false;

    set.tolmPars.setParam(entry);
    QovParamMgr::instance()->setQovParam(set, setIndex);
    if (CApp::instance() != nullptr)
        emit CApp::instance()->signalAppParamChanage();
    // The call takes no argument, so it has to come after the edited set has been handed to the
    // parameter manager.
    SaveParamToDevice();
    const GpiPar& filter = entry.ioParam.triggerMarkGpi;
    // The filter is sent to the controller only when its input or its time differs from the copy.
    // Changing the time from 5 to 10 on the same input sends it; accepting the dialog with both
    // untouched sends nothing.
    if (filter.index != filterBefore.index || filter.fliterTime != filterBefore.fliterTime) {
        CApp* app = CApp::instance();
        if (app != nullptr && app->m_client != nullptr)
            app->m_client->setGpiFilter(QovDevMgr::instance()->getCurrentDev(), static_cast<unsigned>(filter.index),
                                        filter.fliterTime);
    }
    // With MainWindow as the host, asking for this widget builds it when it does not exist yet, so
    // the null test matters only for other hosts.
    if (CPenMgrDock* pens = m_host.penMgrWidget())
        pens->initialize();
    m_host.setDocViewWorkArea();
    return true;
}

// Reads parameter set 0 whichever dialog ran before, so the mark panel shows the outline type of
// that set only.
void MainCommands::setRedOutlineFromSetZero()
{
    MarkMgrDlgYvo* panel = m_host.markPanel();
    if (panel == nullptr)
        return;
    const QovTolmParam entry =
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    panel->setRedOutlineType(entry.redParam.outlineType);
}

// Shared by the single-page dialogs. It reads stored parameters rather than a dialog's fields, so
// a dialog must have stored its changes before this runs. Each receiver is optional except the
// host, which always gets the work area call.
void MainCommands::afterConfiguration()
{
    if (CApp::instance() != nullptr)
        emit CApp::instance()->signalAppParamChanage();
    setRedOutlineFromSetZero();
    if (CPenMgrDock* pens = m_host.penMgrWidget())
        pens->initialize();
    m_host.setDocViewWorkArea();
}
