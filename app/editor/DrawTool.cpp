// The tool base and the shared gesture state.
#include "DrawTool.h"

#include "CanvasView.h"
#include "DocGroupEditorBlock.h"
#include "DocScene.h"
#include "Scene.h"
#include "ToolRegistryLink.h"
#include "canvas/geometry/QPathHelp.h"
#include "foundation/UiParamMgr.h"
#include "widgets/CMenu.h"

#include <QGraphicsItem>
#include <QGraphicsSceneMouseEvent>

#include <cstdlib>

// Follows one mouse gesture on behalf of the current tool and supplies the canvas context menu.
// The static mouse handlers store the snapped scene point, its view pixel and the click-or-drag
// state in statics shared by the tools. They therefore have to run before the tool's own handler
// for the same event, which reads that state. Menu entries carry a command number; selection and
// order commands act on the document scene here, the others leave as a signal through the registry
// link.
QPointF DrawTool::s_downMousePosition;
QPointF DrawTool::s_cuurentMousePosition;
QPointF DrawTool::s_lastMouseMovePosition;
QPoint DrawTool::s_downMouseViewPosition;
QPoint DrawTool::s_lastMouseViewPosition;
int DrawTool::s_mouseAct = 0;
bool DrawTool::s_isMouseLeftButtonPressed = false;
bool DrawTool::s_snapGrid = false;
int DrawTool::s_dragHandle = -1;

// Registration happens while the derived tool is still unbuilt, so pushTool may read base data
// such as toolType() but must not rely on a virtual override.
DrawTool::DrawTool(ToolType type) : m_toolType(type)
{
    if (ToolRegistryLink* tools = ToolRegistryLink::instance())
        tools->pushTool(this);
}

DrawTool::~DrawTool() = default;

namespace {

// Without a scene or view the result is (0, 0); when both ends of a gesture map there, it cannot
// become a drag.
QPoint viewPoint(Scene* scene, QPointF p)
{
    CanvasView* view = scene ? scene->view() : nullptr;
    return view ? view->mapFromScene(p) : QPoint();
}

}  // namespace

void DrawTool::mousePress(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() == Qt::LeftButton)
        s_isMouseLeftButtonPressed = true;
    const QPointF p = checkMouseEventSnapGrid(event, scene);
    s_downMousePosition = s_cuurentMousePosition = p;
    s_mouseAct = 0;
    // The pixel comes from the snapped point, not the raw cursor, so with snapping on the drag
    // test sees the jumps between snapped points.
    s_downMouseViewPosition = s_lastMouseViewPosition = viewPoint(scene, p);
}

void DrawTool::mouseMove(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    const QPointF p = checkMouseEventSnapGrid(event, scene);
    s_cuurentMousePosition = p;
    s_lastMouseViewPosition = viewPoint(scene, p);
    // A drag needs more than one pixel on either axis, measured in the view so that zoom does not
    // matter: from (100, 100), (101, 101) is still no drag, (102, 100) is. Once set, 2 stays even
    // if the mouse returns to the start.
    if (s_mouseAct == 0 && s_isMouseLeftButtonPressed
        && (std::abs(s_lastMouseViewPosition.x() - s_downMouseViewPosition.x()) > 1
            || std::abs(s_lastMouseViewPosition.y() - s_downMouseViewPosition.y()) > 1))
        s_mouseAct = 2;
}

void DrawTool::mouseRelease(QGraphicsSceneMouseEvent*, Scene*)
{
    s_isMouseLeftButtonPressed = false;
    // A drag keeps its 2 for the tool's release handler. A right-button press does not set the
    // left flag, so on its own it ends here as a click however far it moved.
    if (s_mouseAct == 0)
        s_mouseAct = 1;
}

void DrawTool::mouseDoubleClick(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    // Cleared although the button is still down, so that moving before the release does not start
    // a drag.
    s_isMouseLeftButtonPressed = false;
    const QPointF p = checkMouseEventSnapGrid(event, scene);
    s_downMousePosition = s_cuurentMousePosition = p;
    s_mouseAct = 0;
    s_downMouseViewPosition = s_lastMouseViewPosition = viewPoint(scene, p);
}

QPointF DrawTool::checkMouseEventSnapGrid(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    QPointF p = event->scenePos();
    CanvasView* view = scene ? scene->view() : nullptr;
    if (view == nullptr || !supportSnapGrid())
        return p;
    ToolRegistryLink* tools = ToolRegistryLink::instance();
    // The current tool may correct the point first and the grid has the last word; with snapping
    // off neither step runs.
    if (DrawTool* tool = tools != nullptr ? tools->currentTool() : nullptr)
        p = tool->adjustSnapPoint(p);
    QPointF snapped = p;
    if (view->closestToGrid(p, snapped))
        p = snapped;
    return p;
}

// The last move position follows too, so the next movement step is measured from p and not from
// the old position.
void DrawTool::setMouseDownPosition(QPointF p)
{
    s_downMousePosition = p;
    s_lastMouseMovePosition = p;
}

QRectF DrawTool::rectOfPress2CurrentPosition()
{
    const QPointF pts[2] = {s_downMousePosition, s_cuurentMousePosition};
    return QPathHelp::rectOfPoints(pts, 2);
}

QRectF DrawTool::rectOfPressCenter2CurrentPosition()
{
    // The press point is the centre and the distance is half the side: press (0, 0) and current
    // (3, 4) give d = 5 and the square from (-5, -5) with side 10.
    const float d = QPathHelp::distanceOfPoints(s_downMousePosition, s_cuurentMousePosition);
    const float side = 2 * d;
    return QRectF(float(s_downMousePosition.x() - d), float(s_downMousePosition.y() - d), side, side);
}

double DrawTool::distanceOfPress2CurrentPosition()
{
    return QPathHelp::distanceOfPoints(s_downMousePosition, s_cuurentMousePosition);
}

QCursor DrawTool::toolCursor(ToolType type) { return CanvasView::toolCursor(type); }

void DrawTool::addItem(Scene* scene, QGraphicsItem* item)
{
    if (scene == nullptr || item == nullptr)
        return;
    item->setVisible(true);
    scene->addItem(item);
}

// The scene gives ownership back to the caller and the item is not deleted. An item in no scene is
// ignored, so a repeated call does nothing.
void DrawTool::removeItem(QGraphicsItem* item)
{
    if (item == nullptr || item->scene() == nullptr)
        return;
    item->setVisible(false);
    item->scene()->removeItem(item);
}

bool DrawTool::supportSnapGrid()
{
    if (!s_snapGrid)
        return false;
    ToolRegistryLink* tools = ToolRegistryLink::instance();
    DrawTool* tool = tools != nullptr ? tools->currentTool() : nullptr;
    // With no current tool the user's switch alone decides.
    return tool == nullptr || tool->snapsToGrid();
}

// If this tool is current, setCurrentToolType calls quit() on it again, so overrides must tolerate
// two calls in a row.
void DrawTool::leaveCurrentTool()
{
    quit();
    if (ToolRegistryLink* tools = ToolRegistryLink::instance())
        tools->setCurrentToolType(Tool_Pick);
}

namespace {

// Objects without a shape are skipped, which lets callers use sdk_shape() of the results without a
// null test. The scene must not be null.
InteractiveObjectList selectedOf(Scene* scene)
{
    InteractiveObjectList out;
    for (const auto& o : scene->objList())
        if (auto s = o->sdk_shape())
            if (s->isSelected())
                out.push_back(o);
    return out;
}

}  // namespace

void DrawTool::fillMouseRightMenu(QMenu& menu, Scene* scene)
{
    auto add = [&menu](const char* text, const char* hint, int command) {
        QString label = QObject::tr(text);
        // Added after translation, so the lookup key is the bare text and the shortcut stays the
        // same in every language.
        if (hint != nullptr)
            label += hint;
        QAction* action = menu.addAction(label);
        action->setProperty("type", command);
        return action;
    };
    const InteractiveObjectList selected = selectedOf(scene);
    const size_t n = selected.size();
    // The count is tested first because front() on an empty list is undefined.
    const bool onePicture = n == 1 && selected.front()->sdk_shape()->type == kShapeImage;
    add("Cancel select", nullptr, kCancelSelect);
    add("Invert Selection", "(Ctrl+I)", kInvertSelection);
    menu.addSeparator();
    if (n > 0) {
        add("Center", "(C)", kCenter);
        menu.addSeparator();
    }
    if (onePicture)
        add("Picture Editing", nullptr, kPictureEditing);
    if (n == 1)
        menu.addSeparator();
    if (onePicture) {
        add("Convert To Vectorgraph", nullptr, kConvertToVectors);
        menu.addSeparator();
    }
    if (n > 0) {
        add("Cut", "(Ctrl+X)", kCut);
        add("Copy", "(Ctrl+C)", kCopy);
        add("Remove", "(Delete)", kRemove);
        menu.addSeparator();
        add("Move up", nullptr, kMoveUp);
        add("Move top", nullptr, kMoveTop);
        add("Move down", nullptr, kMoveDown);
        add("Move bottom", nullptr, kMoveBottom);
    } else {
        add("Return To Center Point", nullptr, kReturnToCenter);
        QAction* snap = add("Snap grid", nullptr, kSnapGrid);
        snap->setCheckable(true);
        // Shows the stored switch, not supportSnapGrid(), which can be false merely because the
        // current tool does not snap.
        snap->setChecked(s_snapGrid);
        menu.addSeparator();
        add("Paster", "(Ctrl+V)", kPaste);
    }
}

void DrawTool::runMouseRightMenuCommand(int command, Scene* scene)
{
    auto* docScene = dynamic_cast<DocScene*>(scene);
    if (docScene == nullptr)
        return;
    switch (command) {
    case kCancelSelect: docScene->setItemsSelectState(docScene->selectedObjList(false), false); break;
    case kInvertSelection: {
        InteractiveObjectList others;
        for (const auto& o : docScene->objList()) {
            auto s = o->sdk_shape();
            // Locked objects and those without a shape are not put in the list to be selected.
            if (s && !s->isSelected() && !o->isLock())
                others.push_back(o);
        }
        docScene->setItemsSelected(others, true);
        break;
    }
    case kCenter: {
        // The page's origin is its centre, except in the expanded work area, whose page starts at x = 0.
        const UiParam ui = UiParamMgr::instance()->get();
        // For markType 2 and a width of 200 the target is (100, 0).
        const QPointF point = ui.markType == 2 ? QPointF(ui.viewAreaWidth / 2, 0) : QPointF(0, 0);
        const InteractiveObjectList selected = docScene->selectedObjList(false);
        // The block has to be a named variable: it lives until the case ends and so spans the
        // move, whereas a temporary would be gone before it.
        DocGroupEditorBlock block(docScene, selected);
        docScene->moveTo(point);
        break;
    }
    case kRemove: docScene->removeObj(docScene->selectedObjList(false)); break;
    case kMoveUp: docScene->moveSelectedObjsUp(); break;
    case kMoveDown: docScene->moveSelectedObjsDown(); break;
    case kMoveTop: docScene->moveSelectedObjsTop(); break;
    case kMoveBottom: docScene->moveSelectedObjsBottom(); break;
    default:
        // Clipboard, snap, conversion, picture and return commands arrive here, as does an unknown
        // number. This function changes nothing for them, and without a registry they are dropped.
        if (ToolRegistryLink* tools = ToolRegistryLink::instance())
            emit tools->signal_contextCommand(command, scene);
        break;
    }
}

void DrawTool::actMouseRightMenu(QPoint position, Scene* scene)
{
    if (dynamic_cast<DocScene*>(scene) == nullptr)
        return;
    CMenu menu(nullptr);
    fillMouseRightMenu(menu, scene);
    // exec() blocks until the menu closes. The chosen action belongs to the local menu, so its
    // command must be read before this function returns.
    QAction* chosen = menu.exec(position);
    if (chosen != nullptr)
        runMouseRightMenuCommand(chosen->property("type").toInt(), scene);
}
