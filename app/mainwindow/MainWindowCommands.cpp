// The main window's own command handling: the two action slots (their own cases, then the id
// handed on), the node-edit bar's slots, the reaction to the current document and its changes,
// and the settings applied at start-up.
#include "MainWindow.h"
#include "ObjListDock.h"

#include "CAction.h"
#include "CApp.h"
#include "CMessageBox.h"
#include "CPenMgrDock.h"
#include "DocScene.h"
#include "DrawObject.h"
#include "DrawToolInteractive.h"
#include "InteractiveObject.h"
#include "MatrixDialog.h"
#include "TopEditTool.h"
#include "UiParamMgr.h"

#include "qovlink/qovParamMgr.h"
#include "shape/canvas2d.h"

#include <QLayout>
#include <QToolBar>

namespace {

// The language id of the language commands, in their order.
const char* const kLanguageIds[] = {"tr_chs",    "tr_en",      "tr_german", "tr_french",
                                    "tr_italian", "tr_spanish", "tr_polish"};

// The shortcut id of the transform dialog (it has no default key).
constexpr int kShortcutTransform = 0x3012;

// The id carried by the action that sent the current signal; false when there is none.
bool senderId(QObject* sender, int& id, bool* checked = nullptr)
{
    auto* action = qobject_cast<CAction*>(sender);
    if (action == nullptr || !action->isValueValid())
        return false;
    id = action->getValue().toInt();
    if (checked != nullptr)
        *checked = action->isChecked();
    return true;
}

}  // namespace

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
        DrawObject::setPathOrderVisible(checked);
        setMainActionEnabled(ACT_VIEW_PATHORDER, checked, true);
        break;
    case ACT_VIEW_PATHORDER:
        DrawObject::setPathOrderVisible(checked);
        break;
    case ACT_VIEW_GRID:
    case ACT_VIEW_RULER:
        applyViewToggle(id, checked);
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
    if (id >= ACT_LANG_CHS && id <= ACT_LANG_POLISH) {
        const char* language = kLanguageIds[id - ACT_LANG_CHS];
        UiParam settings = UiParamMgr::instance()->get();
        settings.currentLang = language;
        UiParamMgr::instance()->set(settings);
        CUiPropertyObj::setCurrentLanguage(language);
        return;
    }
    switch (id) {
    case ACT_VIEW_GRID:
    case ACT_VIEW_RULER:
        applyViewToggle(id, checked);
        break;
    case ACT_CFG_MATERIAL:
        if (m_penMgrDock != nullptr) {
            m_penMgrDock->setWindowModality(Qt::ApplicationModal);
            m_penMgrDock->setWindowTitle(tr("材质参数设置"));
            m_penMgrDock->initialize();
            m_penMgrDock->show();
        }
        break;
    default:
        // The configuration, axis and calibration dialogs arrive with their folders.
        break;
    }
    emit signal_othersAct(id);
}

void MainWindow::applyViewToggle(int id, bool checked)
{
    UiParam settings = UiParamMgr::instance()->get();
    if (id == ACT_VIEW_GRID)
        settings.showGrid = checked;
    else
        settings.showRuler = checked;
    UiParamMgr::instance()->set(settings);
    applyViewStyle(settings);
}

void MainWindow::slot_signale_mainAct(int act)
{
    if (act != kShortcutTransform && act != ACT_EDIT_TRANSFORM)
        return;
    // One transform dialog for the whole run; a later trigger shows it again as it was left.
    static MatrixDialog* dialog = [this] {
        auto* made = new MatrixDialog(nullptr);
        connect(this, &MainWindow::signal_currentDoc_changed, made, &MatrixDialog::on_currentDoc_changed);
        made->on_currentDoc_changed(m_currentDoc);
        return made;
    }();
    dialog->show();
    dialog->raise();
}

void MainWindow::slot_nodeEditTool()
{
    int bit = 0;
    if (!senderId(sender(), bit))
        return;
    if (bit >= 128 && bit <= 512) {
        m_nodeSharpAction->setChecked(bit == 128);
        m_nodeSmoothAction->setChecked(bit == 256);
        m_nodeSymmetryAction->setChecked(bit == 512);
    }
    DrawToolInteractive::instance()->nodeEditAct(bit, nullptr);
}

void MainWindow::slot_nodeEditChanged(int mask)
{
    if (m_nodeEditToolBar == nullptr)
        return;
    for (QAction* action : m_nodeEditToolBar->actions()) {
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid())
            carrier->setEnabled((carrier->getValue().toInt() & mask) != 0);
    }
}

void MainWindow::slot_currentDoc_changed(DocSceneHandle doc)
{
    const bool isDoc = !doc.isNull() && doc->m_doc != nullptr;
    if (m_rightPanel != nullptr) {
        if (isDoc) {
            m_rightPanel->layout()->setSizeConstraint(QLayout::SetMinimumSize);
            m_rightPanel->setFixedWidth(m_rightPanel->property("orgsize").toInt());
        } else {
            m_rightPanel->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
            if (m_rightPanel->frameGeometry().width() > 0)
                m_rightPanel->setProperty("orgsize", m_rightPanel->frameGeometry().width());
            m_rightPanel->setFixedWidth(0);
        }
        m_rightPanel->setEnabled(isDoc);
    }
    if (m_drawToolBar != nullptr) {
        m_drawToolBar->setEnabled(isDoc);
        m_drawToolBar->setVisible(isDoc);
    }
    if (m_topEditTool != nullptr)
        m_topEditTool->setItemEnabled(isDoc);
    if (m_objListDock != nullptr)
        m_objListDock->setEnabled(isDoc);
    if (m_markSet != nullptr)
        m_markSet->setEnabled(isDoc);
    if (m_markPanel != nullptr)
        m_markPanel->setEnabled(isDoc);

    disconnect(m_docChangedConnection);
    m_currentDoc = doc;
    if (!doc.isNull())
        m_docChangedConnection = connect(doc.data(), &Scene::signal_doc_changed, this, &MainWindow::slot_docChanged);
    updateObjList();
}

void MainWindow::slot_docChanged(QString id)
{
    if (m_currentDoc.isNull() || id != QString::fromStdString(m_currentDoc->uuid()))
        return;
    updateObjList();
}

void MainWindow::setAutoTimer(bool start, int* minutes)
{
    if (minutes != nullptr)
        m_autoSaveTimer.setInterval(*minutes * 60000);
    if (start)
        m_autoSaveTimer.start();
    else
        m_autoSaveTimer.stop();
}

void MainWindow::systemSetting()
{
    UiParam settings = UiParamMgr::instance()->get();
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);

    settings.viewAreaWidth = static_cast<int>(entry.galvoParam.galvoSize);
    settings.viewAreaHeight = static_cast<int>(entry.galvoParam.galvoSize);
    entry.laserParam.uvPar.powerEnable = true;
    set.tolmPars.setParam(entry);

    InteractiveObject::s_drawAliasing = settings.painterRenderHint == 0;

    // The level chosen in the settings dialog, kept in parameter set 0.
    Canvas2d::setSmoothLevel(set.sysPar.smoothLevel);

    setViewState(settings.mainViewValue);
    setRecentlyFiles(settings.historyDocuments, false);

    int minutes = settings.autoSaveInterval;
    setAutoTimer(settings.autoSaveEnable, &minutes);

    QovParamMgr::instance()->setQovParam(set, 0);
    QovParamMgr::instance()->save(0);
    UiParamMgr::instance()->set(settings);
    UiParamMgr::instance()->save();
}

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

void MainWindow::slot_systemSetting()
{
    // The settings dialog arrives with the device settings folder.
}

void MainWindow::slot_about()
{
    // The About box arrives with the device settings folder.
}

void MainWindow::slot_devFlameStatus(DevPar, bool alarm)
{
    if (alarm)
        CMessageBox::showSingletonMes(tr("检测到高温或者设备倾斜"));
}

void MainWindow::onLogicalDotsPerInchChanged(qreal)
{
    CMessageBox::showMes(nullptr, tr("系统显示设置发生改变,请重新启动软件"), CMessageBox::MSG_STRING_TIP(), 8);
}
