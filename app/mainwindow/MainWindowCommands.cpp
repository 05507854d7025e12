// The main window's command slots: the two action slots (their own cases, then the id handed
// on; MainCommands carries out the window's own commands), the reaction to the current document
// and its changes, and the settings applied at start-up.
#include "MainWindow.h"
#include "ObjListDock.h"

#include "DocViewDock.h"
#include "DrawToolColumn.h"
#include "TopEditTool.h"
#include "canvas/DrawObject.h"
#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "pen/CPenMgrDock.h"
#include "pen/MarkSet.h"
#include "properties/MatrixDialog.h"
#include "widgets/CAction.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovParamMgr.h"
#include "shape/canvas2d.h"

#include <QLayout>
#include <QToolBar>

namespace {

// The shortcut id of the transform dialog (it has no default key).
constexpr int kShortcutTransform = 0x3012;

// The id carried by the action that sent the current signal; false when there is none.
bool senderId(QObject* sender, int& id, bool* checked = nullptr)
{
    // On false neither output is written, so callers must not go on with the id. The sender is
    // passed in because QObject::sender() only has a meaning inside the slot being run.
    auto* action = qobject_cast<CAction*>(sender);
    if (action == nullptr || !action->isValueValid())
        return false;
    id = action->getValue().toInt();
    if (checked != nullptr)
        *checked = action->isChecked();
    return true;
}

// The holder is returned by reference, so the setter and the slot share one object. It is created
// on first use and stays empty until a dialog is set, in which case the command does nothing.
std::function<void(MainWindow*)>& systemSettingDialog()
{
    static std::function<void(MainWindow*)> run;
    return run;
}

std::function<void()>& aboutDialog()
{
    static std::function<void()> run;
    return run;
}

}  // namespace

void MainWindow::setSystemSettingDialog(std::function<void(MainWindow*)> run) { systemSettingDialog() = std::move(run); }
void MainWindow::setAboutDialog(std::function<void()> run) { aboutDialog() = std::move(run); }
void MainWindow::setRotaryMarkingDialog(std::function<void(int, MainWindow*)> run)
{
    MainCommands::setRotaryMarkingDialog(std::move(run));
}

// The window handles its own cases first and then emits the id, so listeners such as the document
// area run after the window's state has changed. Ids without a case here are emitted as well; a
// sender without a valid id emits nothing.
void MainWindow::slot_mainAct()
{
    int id = 0;
    bool checked = false;
    if (!senderId(sender(), id, &checked))
        return;
    switch (id) {
    case ACT_EDIT_SORT:
        if (m_sortToolBar != nullptr)
            m_sortToolBar->setVisible(checked);
        // This is the same switch that ACT_VIEW_PATHORDER sets below, so whichever of the two
        // commands ran last decides whether the path order is drawn.
        DrawObject::setPathOrderVisible(checked);
        setMainActionEnabled(ACT_VIEW_PATHORDER, checked, true);
        break;
    case ACT_VIEW_PATHORDER:
        DrawObject::setPathOrderVisible(checked);
        break;
    case ACT_CALIB_NINEPOINT:
        m_commands->fitCorrection();
        break;
    case ACT_VIEW_GRID:
    case ACT_VIEW_RULER:
        m_commands->applyViewToggle(id, checked);
        break;
    case ACT_VIEW_SNAPGRID:
        setSnapGrid(checked, true);
        break;
    default:
        break;
    }
    emit signal_mainAct(id);
}

void MainWindow::slot_othersAct()
{
    int id = 0;
    bool checked = false;
    if (!senderId(sender(), id, &checked))
        return;
    // Unlike slot_mainAct, the id goes on only when runOthers returns true.
    if (m_commands->runOthers(id, checked))
        emit signal_othersAct(id);
}

void MainWindow::ConfigParam_Save() { m_commands->afterConfiguration(); }

// ShortKeyMgr's trigger signal is connected here too, so this receives the ids of unrelated
// shortcuts and must ignore them.
void MainWindow::slot_signale_mainAct(int act)
{
    if (act != kShortcutTransform && act != ACT_EDIT_TRANSFORM)
        return;
    // One transform dialog for the whole run; a later trigger shows it again as it was left.
    static MatrixDialog* dialog = [this] {
        // The dialog has no parent, so the window does not delete it and it lasts for the run. The
        // direct call after connect hands over the present document, whose change signal was sent
        // before the dialog existed.
        auto* made = new MatrixDialog(nullptr);
        connect(this, &MainWindow::signal_currentDoc_changed, made, &MatrixDialog::on_currentDoc_changed);
        made->on_currentDoc_changed(m_currentDoc);
        return made;
    }();
    dialog->show();
    // A dialog that is already open may lie behind other windows, where show() alone does not
    // bring it forward.
    dialog->raise();
}

// A handle without an m_doc counts as no document for the panels, yet its scene is still stored
// and connected below. The panels may be absent, hence their null checks; m_drawTools must exist
// by the time this runs.
void MainWindow::slot_currentDoc_changed(DocSceneHandle doc)
{
    const bool isDoc = !doc.isNull() && doc->m_doc != nullptr;
    if (m_rightPanel != nullptr)
        m_rightPanel->showForDocument(isDoc);
    m_drawTools->showForDocument(isDoc);
    if (m_topEditTool != nullptr)
        m_topEditTool->setItemEnabled(isDoc);
    if (m_objListDock != nullptr)
        m_objListDock->setEnabled(isDoc);
    if (m_markSet != nullptr)
        m_markSet->setEnabled(isDoc);
    if (m_markPanel != nullptr)
        m_markPanel->setEnabled(isDoc);

    // Both connections belong to the previous document and have to go before the new ones
    // overwrite the handles, or its signals would keep arriving here. On the first call they are
    // empty and disconnect does nothing.
    disconnect(m_docChangedConnection);
    disconnect(m_pdfOpenConnection);
    m_currentDoc = doc;
    if (!doc.isNull()) {
        m_docChangedConnection = connect(doc.data(), &Scene::signal_doc_changed, this, &MainWindow::slot_docChanged);
        // The conversion runs on a worker thread: the signal arrives queued. A PDF of several
        // pages makes the PDF tool available for the rest of the run.
        m_pdfOpenConnection = connect(doc.data(), &DocScene::signal_pdf_open, this, [this](int count, QString) {
            if (count >= 2)
                m_drawTools->offerPdfTool();
        });
    }
    updateObjList();
}

void MainWindow::slot_docChanged(QString id)
{
    // A change reported under any uuid but the current document's is dropped.
    if (m_currentDoc.isNull() || id != QString::fromStdString(m_currentDoc->uuid()))
        return;
    updateObjList();
}

// A null pointer keeps the interval already set. Minutes become the milliseconds QTimer expects,
// so 10 gives 600000; the product fits an int up to 35791 minutes. Starting a running timer begins
// its interval again.
void MainWindow::setAutoTimer(bool start, int* minutes)
{
    if (minutes != nullptr)
        m_autoSaveTimer.setInterval(*minutes * 60000);
    if (start)
        m_autoSaveTimer.start();
    else
        m_autoSaveTimer.stop();
}

// Works on copies of the user settings and of parameter set 0, and writes them back only at the
// end. The galvo size loses its fraction, so 110.7 would give a view area of 110 by 110. The work
// area is left alone here; setDocViewWorkArea sets both.
void MainWindow::systemSetting()
{
    UiParam settings = UiParamMgr::instance()->get();
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);

    settings.viewAreaWidth = static_cast<int>(entry.galvoParam.galvoSize);
    settings.viewAreaHeight = static_cast<int>(entry.galvoParam.galvoSize);
    // Read before the flag is forced on, since this is what decides below whether the parameter
    // set has to be saved.
    const bool powerWasOff = !entry.laserParam.uvPar.powerEnable;
    entry.laserParam.uvPar.powerEnable = true;
    set.tolmPars.setParam(entry);

    // A hint of 0 turns the flag on, any other value turns it off.
    InteractiveObject::s_drawAliasing = settings.painterRenderHint == 0;
    DocScene::setPastePositionStep(settings.pasteOffsetX, settings.pasteOffsetY);

    // The level chosen in the settings dialog, kept in parameter set 0.
    Canvas2d::setSmoothLevel(set.sysPar.smoothLevel);

    setViewState(settings.mainViewValue);
    setRecentlyFiles(settings.historyDocuments, false);

    int minutes = settings.autoSaveInterval;
    // The interval is set even when auto-save is off, so a later start without minutes uses it.
    setAutoTimer(settings.autoSaveEnable, &minutes);

    // Saves the set as well; a start that finds the power on has nothing to save.
    if (powerWasOff)
        QovParamMgr::instance()->setQovParam(set, 0);
    UiParamMgr::instance()->set(settings);
    UiParamMgr::instance()->save();
}

// Makes the view area and the work area the same square, its side being the galvo size of the
// default entry. The settings are set in UiParamMgr and applied to the view, but save() is not
// called here.
void MainWindow::setDocViewWorkArea()
{
    UiParam settings = UiParamMgr::instance()->get();
    const QovTolmParam entry =
        QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    const int size = static_cast<int>(entry.galvoParam.galvoSize);
    settings.viewAreaWidth = settings.workAreaWidth = size;
    settings.viewAreaHeight = settings.workAreaHeight = size;
    UiParamMgr::instance()->set(settings);
    applyViewStyle(settings);
}

void MainWindow::applySystemSettings(const UiParam& settings, const QovSysParam& system)
{
    UiParamMgr::instance()->set(settings);
    UiParamMgr::instance()->save();
    applyViewStyle(settings);
    DocScene::setPastePositionStep(settings.pasteOffsetX, settings.pasteOffsetY);
    int minutes = settings.autoSaveInterval;
    setAutoTimer(settings.autoSaveEnable, &minutes);
    // The set is read afresh and only its sysPar replaced, so the pens and the other parameters of
    // set 0 are written back unchanged.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    set.sysPar = system;
    QovParamMgr::instance()->setQovParam(set, 0);
    Canvas2d::setSmoothLevel(system.smoothLevel);
}

void MainWindow::slot_systemSetting()
{
    if (const auto& run = systemSettingDialog())
        run(this);
}

void MainWindow::slot_about()
{
    if (const auto& run = aboutDialog())
        run();
}

void MainWindow::slot_setToken_toUI(QString, QString name, QString photo)
{
    // Only the name and the photo are passed on; the first string is dropped.
    if (m_topEditTool != nullptr)
        m_topEditTool->on_ShowAccount(name, photo);
}

void MainWindow::slot_devFlameStatus(DevPar, bool alarm)
{
    // Only an alarm shows the message; a later status without one does not withdraw it.
    if (alarm)
        CMessageBox::showSingletonMes(tr("检测到高温或者设备倾斜"));
}

void MainWindow::onLogicalDotsPerInchChanged(qreal)
{
    // The new density is not applied to the running window; the message asks the user to restart
    // the program.
    CMessageBox::showMes(nullptr, tr("系统显示设置发生改变,请重新启动软件"), CMessageBox::MSG_STRING_TIP(), 8);
}
