// The main window's action machinery: building actions from ActionSet records, finding them by
// id, the enable rules of the hidden tool bars, the recently-used-files menu, grid snapping and
// the view-state bits.
#include "MainWindow.h"
#include "DrawToolColumn.h"
#include "RecentFiles.h"

#include "canvas/PictureObject.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/PictureTool.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/themeResources.h"
#include "ui_MainWindow.h"
#include "widgets/CAction.h"

#include "shape/shapeEntity.h"

#include <QMenu>
#include <QToolBar>

#include <algorithm>

namespace {

// Holds the one probe that setPasteableProbe() replaces and selectionState() calls. As a
// function-local static it is created on first use, so it may be installed at any point of the
// start-up; until then it is empty.
std::function<bool()>& pasteableProbe()
{
    static std::function<bool()> probe;
    return probe;
}

// The id an action carries, or 0 when it carries none.
CAction* actionWithId(const QList<QAction*>& actions, int id)
{
    // Plain QActions in the list are passed over by the cast. The validity test comes before the
    // comparison because an unset QVariant reads as 0 and would match a search for id 0. With
    // duplicate ids the first in the list wins.
    for (QAction* action : actions) {
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid() && carrier->getValue().toInt() == id)
            return carrier;
    }
    return nullptr;
}

}  // namespace

void MainWindow::setPasteableProbe(std::function<bool()> probe) { pasteableProbe() = std::move(probe); }

CAction* MainWindow::addToolActionWithSlot(QWidget* widget, ActionSet set, const QObject* receiver, const char* slot,
                                           bool visible)
{
    const QIcon icon = ternvale::createScaledIcon(set.iconSize, set.iconSize, set.iconPath);
    // Owned by the bar it sits in, so that it goes with the bar.
    auto* action = new CAction(icon, set.text, widget);
    widget->addAction(action);
    action->setValue(QVariant(set.actId));
    action->setToolTip(set.toolTip);
    action->setVisible(visible);
    // Id 0 turns the record into a separator, which gets no connection. The string-based connect
    // is resolved at run time, so a misspelt slot still compiles and merely leaves the action
    // without effect.
    if (set.actId != 0)
        connect(action, SIGNAL(triggered(bool)), receiver, slot);
    else
        action->setSeparator(true);
    return action;
}

CAction* MainWindow::addToolAction(QWidget* bar, ActionSet set)
{
    return addToolActionWithSlot(bar, set, this, SLOT(slot_mainAct()), true);
}

CAction* MainWindow::addMenuActionWithSlot(QMenu* menu, ActionSet set, const QObject* receiver, const char* slot)
{
    // An icon size of 0 means no scaling: the icon is then loaded from the path as it is.
    const QIcon icon = set.iconSize != 0 ? ternvale::createScaledIcon(set.iconSize, set.iconSize, set.iconPath)
                                         : QIcon(set.iconPath);
    auto* action = new CAction(icon, set.text, menu);
    menu->addAction(action);
    action->setValue(QVariant(set.actId));
    action->setToolTip(set.toolTip);
    // Unlike the tool bar variant, id 0 makes no separator here; the action is connected whatever
    // its id.
    connect(action, SIGNAL(triggered(bool)), receiver, slot);
    // The list holds plain pointers while the menu owns the actions, so an action deleted on its
    // own has to be taken out with forgetMenuAction() or a dangling pointer stays behind.
    m_menuActions.append(action);
    return action;
}

// Compares pointers without touching the action, and does not delete it.
void MainWindow::forgetMenuAction(CAction* action) { m_menuActions.removeAll(action); }

CAction* MainWindow::addMenuAction(QMenu* menu, ActionSet set)
{
    return addMenuActionWithSlot(menu, set, this, SLOT(slot_mainAct()));
}

CAction* MainWindow::toolAction(MainAct id, QWidget* bar)
{
    return bar != nullptr ? actionWithId(bar->actions(), id) : nullptr;
}

CAction* MainWindow::menuAction(MainAct id, QMenu* menu)
{
    return menu != nullptr ? actionWithId(menu->actions(), id) : nullptr;
}

CAction* MainWindow::mainAction(MainAct id, bool inToolBars) const
{
    // Bars that are still null are skipped by toolAction(), but m_drawTools itself must already
    // exist.
    if (inToolBars) {
        // The draw tool bar's values are tool types of the same number range: asked last, so a
        // main action of the hidden bars always wins.
        for (QWidget* bar : {static_cast<QWidget*>(m_editToolBar), static_cast<QWidget*>(m_zoomToolBar),
                             static_cast<QWidget*>(m_alignToolBar), static_cast<QWidget*>(m_selectToolBar),
                             m_drawTools->bar()}) {
            if (CAction* action = toolAction(id, bar))
                return action;
        }
        return nullptr;
    }
    // The search covers these three menus; an action in another menu gives null even if its id
    // matches.
    for (QMenu* menu : {ui->menu_edit, ui->menu_modify, ui->menu_check}) {
        if (CAction* action = menuAction(id, menu))
            return action;
    }
    return nullptr;
}

void MainWindow::setMainActionEnabled(MainAct id, bool enabled, bool inToolBars)
{
    // An id without an action is ignored, so enableRules() may list commands that a given set of
    // bars does not contain.
    if (CAction* action = mainAction(id, inToolBars))
        action->setEnabled(enabled);
}

MainWindow::SelectionState MainWindow::selectionState(const DocSceneHandle& scene)
{
    SelectionState state;
    state.hasDoc = !scene.isNull() && scene->m_doc != nullptr;
    // Without a document the defaults stand, with a count of 0 and every flag false, and
    // enableRules() then disables all its actions.
    if (!state.hasDoc)
        return state;
    // Locked objects are left out here but included in the second loop. With one locked and one
    // unlocked object selected, count is 1 while anyLocked and anyUnlocked are both true, so Cut,
    // Lock and Unlock are all enabled.
    const InteractiveObjectList selected = scene->selectedObjList(false);
    state.count = static_cast<int>(selected.size());
    for (const auto& object : selected) {
        const std::shared_ptr<ShapeEntity> shape = object->sdk_shape();
        if (shape != nullptr && shape->type == kShapeGroup)
            state.anyGroup = true;
        if (object->isItemVisible())
            state.anyVisible = true;
        else
            state.anyHidden = true;
    }
    for (const auto& object : scene->selectedObjList(true)) {
        if (object->isLock())
            state.anyLocked = true;
        else
            state.anyUnlocked = true;
    }
    state.canUndo = !scene->m_doc->actionMgr().undoList().empty();
    state.canRedo = !scene->m_doc->actionMgr().redoList().empty();
    // The first test asks whether a probe is installed, since calling an empty std::function
    // throws; the second call runs it.
    state.pasteable = pasteableProbe() && pasteableProbe()();
    return state;
}

std::vector<std::pair<MainAct, bool>> MainWindow::enableRules(const SelectionState& s)
{
    const int n = s.count;
    const bool one = n >= 1;
    const bool two = n >= 2;
    // anyGroup says that some selected object is a group; together with a count of 1 it must be
    // that object. A group selected with a second object gives n = 2, so Ungroup and Split are
    // disabled.
    const bool singleGroup = n == 1 && s.anyGroup;
    // Rules built on the count need no hasDoc test, because the count is 0 without a document.
    // Distributing starts at three objects, as two have a single gap and nothing to even out.
    return {
        {ACT_EDIT_CUT, one},
        {ACT_EDIT_COPY, one},
        {ACT_SEL_DELETE, one},
        {ACT_EDIT_TOORIGIN, one},
        {ACT_EDIT_HMIRROR, one},
        {ACT_EDIT_VMIRROR, one},
        {ACT_EDIT_PASTE, s.hasDoc && s.pasteable},
        {ACT_EDIT_UNDO, s.hasDoc && s.canUndo},
        {ACT_EDIT_REDO, s.hasDoc && s.canRedo},
        {ACT_EDIT_GROUP, two},
        {ACT_EDIT_COMBINE, two},
        {ACT_ALIGN_LEFT, two},
        {ACT_ALIGN_RIGHT, two},
        {ACT_ALIGN_TOP, two},
        {ACT_ALIGN_BOTTOM, two},
        {ACT_ALIGN_CENTER, two},
        {ACT_ALIGN_VCENTER, two},
        {ACT_ALIGN_HCENTER, two},
        {ACT_EDIT_UNGROUP, singleGroup},
        {ACT_EDIT_SPLIT, singleGroup},
        {ACT_EDIT_FILL, n == 1},
        {ACT_SEL_BYPEN, s.hasDoc},
        {ACT_SEL_UNLOCK, s.hasDoc && s.anyLocked},
        {ACT_SEL_LOCK, s.hasDoc && s.anyUnlocked},
        {ACT_EDIT_HIDE, s.hasDoc && s.anyVisible},
        {ACT_EDIT_SHOW, s.hasDoc && s.anyHidden},
        {ACT_ALIGN_VDIST, n >= 3},
        {ACT_ALIGN_HDIST, n >= 3},
    };
}

void MainWindow::updateObjList()
{
    // Every rule is reapplied on each call, so no earlier enable state lingers. The form's menus
    // are not touched.
    for (const auto& [id, enabled] : enableRules(selectionState(m_currentDoc)))
        setMainActionEnabled(id, enabled, true);
}

QMenu* MainWindow::recentMenu() const { return m_recentFiles != nullptr ? m_recentFiles->menu() : nullptr; }

void MainWindow::setRecentlyFiles(std::vector<std::string> files, bool store)
{
    if (m_recentFiles != nullptr)
        m_recentFiles->set(std::move(files), store);
}

void MainWindow::addRecentlyFile(std::string path)
{
    if (m_recentFiles != nullptr)
        m_recentFiles->add(path);
}

void MainWindow::setSnapGrid(bool on, bool store)
{
    // The settings are changed in a copy, which takes effect when set() hands it back. DrawTool
    // keeps its own switch and has to be told separately.
    UiParam settings = UiParamMgr::instance()->get();
    settings.isSnapGrid = on;
    UiParamMgr::instance()->set(settings);
    DrawTool::setSnapGridable(on);
    if (store)
        ternvale::UiCache_Set("UI", "SnapGrid", on ? 1 : 0);
}

bool MainWindow::isSnapGrid() const { return UiParamMgr::instance()->get().isSnapGrid; }

void MainWindow::runCanvasContextCommand(int command, Scene* scene)
{
    // The cast also yields null for a null scene, so both cases end here.
    auto* doc = dynamic_cast<DocScene*>(scene);
    if (doc == nullptr)
        return;
    switch (command) {
    case DrawTool::kSnapGrid: setSnapGrid(!isSnapGrid(), true); break;
    case DrawTool::kCut: doc->cutObj(); break;
    case DrawTool::kCopy: doc->copyObj(); break;
    case DrawTool::kPaste: doc->pasteObj(nullptr); break;
    case DrawTool::kReturnToCenter:
        if (DocView* view = doc->view())
            view->zoomArea(20);
        break;
    case DrawTool::kConvertToVectors: {
        if (DrawToolInteractive::instance()->findTool(Tool_Picture) == nullptr)
            break;
        InteractiveObjectList pictures;
        // Locked pictures are missing from this list and stay unconverted; other selected objects
        // are filtered out by type.
        for (const auto& o : doc->selectedObjList(false))
            if (dynamic_cast<PictureObject*>(o.data()) != nullptr)
                pictures.push_back(o);
        if (!pictures.empty())
            PictureTool::convertImages2Vectors(doc, pictures);
        break;
    }
    default: break;
    }
}

// A missing entry counts as 0, snapping off. Nothing is stored, as the value has just been read
// from there.
void MainWindow::loadUiConfig() { setSnapGrid(ternvale::UiCache_GetI("UI", "SnapGrid", 0) != 0, false); }

void MainWindow::setViewState(int state)
{
    // Each entry's value is a bit mask. With state 5, the entries 1 and 4 are checked and 2 is
    // unchecked. setChecked() does not emit triggered(), so slots connected through
    // addMenuActionWithSlot() are not run by this.
    for (QAction* action : ui->menu_check->actions()) {
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid())
            carrier->setChecked((carrier->getValue().toInt() & state) != 0);
    }
}

void MainWindow::slot_viewChanged()
{
    // sender() is null when the slot is called directly, and the call then does nothing.
    auto* carrier = qobject_cast<CAction*>(sender());
    if (carrier == nullptr || !carrier->isValueValid())
        return;
    const int bit = carrier->getValue().toInt();
    UiParam settings = UiParamMgr::instance()->get();
    // The check mark already shows the new state when the action triggers. Unchecking bit 4 with a
    // stored value of 5 leaves 1; the other bits are kept.
    if (carrier->isChecked())
        settings.mainViewValue |= bit;
    else
        settings.mainViewValue &= ~bit;
    setViewState(settings.mainViewValue);
    UiParamMgr::instance()->set(settings);
}
