// The base of the canvas tools and the gesture state they share: the mouse positions of the
// current gesture, the click-or-drag decision, the handle under the mouse and grid snapping.
#pragma once

#include "ToolType.h"
#include "param/shapePath.h"

#include <QCursor>
#include <QPoint>
#include <QPointF>
#include <QRectF>

class QGraphicsItem;
class QMenu;
class QGraphicsSceneMouseEvent;
class Scene;

class DrawTool {
public:
    explicit DrawTool(ToolType type);
    virtual ~DrawTool();

    virtual void enter(Scene*) {}
    // Makes the tool the current one on scene. An import tool opens its file at once instead
    // and names the tool that follows it; the others enter and return Tool_None.
    virtual ToolType start(Scene* scene)
    {
        enter(scene);
        return Tool_None;
    }
    virtual void quit() {}
    virtual bool mousePressEvent(QGraphicsSceneMouseEvent*, Scene*) { return false; }
    virtual bool mouseMoveEvent(QGraphicsSceneMouseEvent*, Scene*) { return false; }
    virtual bool mouseReleaseEvent(QGraphicsSceneMouseEvent*, Scene*) { return false; }
    virtual bool mouseDoubleClickEvent(QGraphicsSceneMouseEvent*, Scene*) { return false; }
    virtual QPointF adjustSnapPoint(QPointF p) { return p; }
    // A node-edit command of the main window's buttons; only the node tool acts on it.
    virtual void nodeEditAct(int /*command*/, void* /*arg*/) {}
    // Whether grid snapping applies while this tool is current; the pick and node tools
    // answer by their gesture (hovering and area selection follow the mouse exactly).
    virtual bool snapsToGrid() const { return true; }

    ToolType toolType() const { return m_toolType; }

    // Creates the tools once, at start-up; the tools register themselves. Defined beside the
    // tools, in DrawToolFactory.cpp, the one file that includes them.
    static void initialize();

    static void mousePress(QGraphicsSceneMouseEvent* event, Scene* scene);
    static void mouseMove(QGraphicsSceneMouseEvent* event, Scene* scene);
    static void mouseRelease(QGraphicsSceneMouseEvent* event, Scene* scene);
    static void mouseDoubleClick(QGraphicsSceneMouseEvent* event, Scene* scene);
    static QPointF checkMouseEventSnapGrid(QGraphicsSceneMouseEvent* event, Scene* scene);

    static void setMouseDownPosition(QPointF p);
    static QPointF mouseDownPosition() { return s_downMousePosition; }
    static void setMouseCurrentPosition(QPointF p) { s_cuurentMousePosition = p; }
    static QPointF mouseCurrentPosition() { return s_cuurentMousePosition; }
    static void setMouseLastMovePosition(QPointF p) { s_lastMouseMovePosition = p; }
    static QPointF mouseLastMovePosition() { return s_lastMouseMovePosition; }
    static PointF2d mouseDownPosition2d() { return PointF2d(s_downMousePosition.x(), s_downMousePosition.y()); }
    static PointF2d mouseCurrentPosition2d() { return PointF2d(s_cuurentMousePosition.x(), s_cuurentMousePosition.y()); }
    static PointF2d mouseLastMovePosition2d() { return PointF2d(s_lastMouseMovePosition.x(), s_lastMouseMovePosition.y()); }
    static void setDragHandle(int id) { s_dragHandle = id; }
    static int dragHandle() { return s_dragHandle; }
    static int mouseAct() { return s_mouseAct; }
    static bool isMouseLeftButtonPressed() { return s_isMouseLeftButtonPressed; }

    static QRectF rectOfPress2CurrentPosition();
    static QRectF rectOfPressCenter2CurrentPosition();
    static double distanceOfPress2CurrentPosition();
    static QCursor toolCursor(ToolType type);
    static void addItem(Scene* scene, QGraphicsItem* item);
    static void removeItem(QGraphicsItem* item);
    static void setSnapGridable(bool on) { s_snapGrid = on; }
    static bool supportSnapGrid();

    void leaveCurrentTool();
    // The canvas context menu's entries by the number each carries. The editor carries out the
    // selection and order commands itself and hands the others on (signal_contextCommand).
    enum ContextCommand : int {
        kCancelSelect = 0,
        kSnapGrid = 1,
        kCut = 3,
        kCopy = 4,
        kRemove = 5,
        kPaste = 6,
        kInvertSelection = 7,
        kCenter = 8,
        kReturnToCenter = 9,
        kConvertToVectors = 10,
        kPictureEditing = 11,
        kMoveUp = 12,
        kMoveDown = 13,
        kMoveTop = 14,
        kMoveBottom = 15,
    };
    // The canvas context menu of a document scene at a global position; nothing for another
    // kind of scene or when the menu is dismissed.
    void actMouseRightMenu(QPoint position, Scene* scene);
    // Its entries for the scene's selection (each action carries its command in "type"), and
    // the command of an entry carried out on the scene.
    static void fillMouseRightMenu(QMenu& menu, Scene* scene);
    static void runMouseRightMenuCommand(int command, Scene* scene);

    static QPointF s_downMousePosition;
    static QPointF s_cuurentMousePosition;
    static QPointF s_lastMouseMovePosition;
    static QPoint s_downMouseViewPosition;
    static QPoint s_lastMouseViewPosition;
    static int s_mouseAct;  // 0 pressed, 1 click, 2 drag
    static bool s_isMouseLeftButtonPressed;
    static bool s_snapGrid;
    static int s_dragHandle;

private:
    ToolType m_toolType;
};
