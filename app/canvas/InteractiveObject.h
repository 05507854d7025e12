// The base of every canvas object: one shape of a document shown in an editor scene. It
// keeps the drawable paths built from the shape's output path, the frame and its handles,
// the property-bag flags of the shape ("Lock", "WHLock", "Visible"), and turns handle drags
// into scale, rotate, move and shear. A drag driven by the mouse is previewed and committed
// at release as one undoable document operation.
#pragma once

#include "geometry/QPathHelp.h"
#include "geometry/RectVertex.h"
#include "handles/CollisionItem.h"
#include "shape/shapeList.h"

#include <QAbstractGraphicsShapeItem>
#include <QColor>
#include <QCursor>
#include <QObject>
#include <QSharedPointer>

#include <map>
#include <memory>
#include <vector>

class CanvasLayerItem;
class QGraphicsSceneMouseEvent;
class QovDoc;

enum CollisionState { CollisionState_None = 0, CollisionState_Shown = 1 };

struct PenAttribute {
    int width = 1;
    QColor color = Qt::black;
    int style = 0;
};

// Handle ids beyond the frame handles 0 to 15.
constexpr int kHandleBoundray = 99;
constexpr int kHandleBody = 100;
constexpr int kHandleLock = 101;
constexpr int kHandleNodeBase = 1000;

unsigned short collisonMask_vertex();
unsigned short collisonMask_vertexAndBoundray();
unsigned short collisonMask_boundray();

class InteractiveObject : public QObject, public QAbstractGraphicsShapeItem {
public:
    enum TransformKind { Transform_None = 0, Transform_Scale = 1, Transform_Translate = 2, Transform_Shear = 3, Transform_Rotate = 4 };

    explicit InteractiveObject(QGraphicsItem* parent = nullptr);
    ~InteractiveObject() override;

    virtual void setPenAttribute(PenAttribute attribute) { m_penAttribute = attribute; }
    virtual void doRedraw(bool update);
    virtual void forceRedraw(bool update);
    virtual void setCollisionState(CollisionState state);
    virtual int collides(QPointF const& point) const;
    virtual QPointF collisionPosition(int id, bool* ok) const;
    virtual QPointF opposite(int id, bool* ok);
    virtual void selectCollision(int id, bool exclusive);
    virtual void collisionControl(int id, QPointF from, QPointF to, void* pivot);
    virtual void customCollisionControl(int, QPointF, QPointF, void*) {}
    virtual void colisionMouseEvent(int, QGraphicsSceneMouseEvent*, void*) {}
    virtual bool isOnPath(QPointF point, int px);
    virtual int scale(QPointF pivot, float sx, float sy);
    virtual int rotate(QPointF pivot, float degrees);
    virtual int translate(QPointF from, QPointF to);
    virtual int shear(QPointF pivot, float sh, float sv);
    virtual void updateCollisionsPositionWithViewScale();
    virtual bool collisonCursor(int id, QCursor& cursor);
    virtual bool isCustomCollision() { return false; }
    virtual int nodeEditMask() const { return 0; }
    virtual QRectF range();
    QRectF boundingRect() const override { return m_boundingRect; }
    virtual RectVertex rectVertex() { return m_frame; }
    virtual bool calcRectVertex(RectVertex&) { return false; }
    QPainterPath shape() const override { return m_unionPath; }
    virtual void syncObjProperty(QSharedPointer<InteractiveObject>& other) const;
    virtual void setShapeSelected(bool selected);
    virtual void setLock(bool lock);
    virtual void setItemVisible(bool visible);
    virtual void buildPathOrder() {}
    virtual void sdk_setShape(std::shared_ptr<ShapeEntity>) {}
    virtual std::shared_ptr<ShapeEntity> sdk_shape() { return nullptr; }
    virtual std::shared_ptr<QovDoc> sdk_doc();
    virtual float viewPointSize() { return 0.28f; }
    virtual void notifySceneChange() { prepareGeometryChange(); }
    virtual void beforeBuildPath() {}
    virtual void afterRedraw() {}
    virtual void buildPath();
    virtual void buildCollisions() { buildRectCollisions(); }
    virtual void updateCollisionsPosition() { updateCollisionsPositionWithViewScale(); }
    virtual int tellBeignTransformDrawing() { return 1; }
    virtual int tellEndTransformDrawing() { return 1; }
    virtual int tellResetTransformDrawing() { return 1; }
    virtual int tellScale(QPointF, float, float) { return 1; }
    virtual int tellRotate(QPointF, float) { return 1; }
    virtual int tellTranslate(QPointF, QPointF) { return 1; }
    virtual int tellShear(QPointF, float, float) { return 1; }

    PenAttribute penAttribute() const { return m_penAttribute; }
    bool isDirty() const { return m_dirty != 0; }
    int dirty() const { return m_dirty; }
    void setDirty(int mask) { m_dirty = mask; }
    void appendDirty(int mask) { m_dirty |= mask; }
    void setUnDirty() { m_dirty = 0; }

    void clearPainterPath();
    void generatePainterPath();
    QPainterPath painterPath() const { return shape(); }
    bool isPathNull() const { return m_unionPath.isEmpty(); }
    void pushPath(const QPainterPath& path, int lightId, PathConceptType kind);
    QPainterPath createPointPath(double x, double y);
    const std::vector<PainterData>& painterData() const { return m_painterData; }

    void clearCollisionItems();
    void buildRectCollisions();
    CollisionState collisionState() const { return m_collisionState; }
    CollisionItem* collision(int id) const;
    const std::map<int, CollisionNode>& collisionMap() const { return m_collisions; }
    unsigned short collisionMask() const { return m_collisionMask; }
    void setCollisionMask(unsigned short mask) { m_collisionMask = mask; }

    void setVertexShifted(bool shifted);
    void toggleVertexShifted();
    bool isVertexShifted() const { return m_vertexShifted; }

    bool isLock();
    bool isWHLock();
    void setWHLock(bool lock);
    bool isItemVisible();

    void beignTransformDrawing();
    void endTransformDrawing();
    void resetTransformDrawing();
    bool isMouseActDrawing() const { return m_mouseAct; }
    int transformKind() const { return m_transformKind; }

    void moveTo(QPointF p);
    void translate(float dx, float dy);

    QString shapeName();
    void setShapeName(const QString& name);

    template <class T>
    bool getShapeProp(const char* key, T& out, T def);
    template <class T>
    void setShapeProp(const char* key, T value, bool markDirty);

    // The layer that paints this object (the object then paints nothing itself and keeps no
    // cache of its own), or null. The layer sets it.
    void setLayer(CanvasLayerItem* layer);
    CanvasLayerItem* layer() const { return m_layer; }
    // Whether paint() composes its pixels onto a clear surface (replacing what is beneath
    // within its bounds) rather than over what is already painted.
    virtual bool paintsOnOwnSurface() const { return false; }
    // Whether the object lets the selection box show its transform preview, within one preview
    // of everything the box carries, instead of showing one of its own.
    virtual bool setPreviewByBox(bool) { return false; }

    // Preview and commit: mouse-driven transforms are previewed and committed on release.
    static bool s_matrixDrawing;
    // Draw anti-aliased; the start-up sets it from the UI settings (painterRenderHint 0).
    static bool s_drawAliasing;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    // Tells the layer that paints this object that its look changed within rect (scene).
    void layerChanged(const QRectF& rect);

    // Commits one transform of the given kind to the document as one undoable step.
    void commitTransform(int kind, QPointF point, float a, float b);
    void clearTransformRecord();
    void recordTransform(int kind, QPointF point, float a, float b);

    std::vector<PainterData> m_painterData;
    QRectF m_boundingRect;
    std::map<int, CollisionNode> m_collisions;
    CollisionState m_collisionState = CollisionState_None;
    PenAttribute m_penAttribute;
    RectVertex m_frame;
    int m_dirty = 1;
    unsigned short m_collisionMask = 0xFFFF;
    int m_transformKind = Transform_None;
    QPointF m_transformPoint;
    float m_transformA = 0;
    float m_transformB = 0;
    bool m_mouseAct = false;
    bool m_vertexShifted = false;
    QPainterPath m_unionPath;
    CanvasLayerItem* m_layer = nullptr;
};

using InteractiveObjectList = std::vector<QSharedPointer<InteractiveObject>>;

PenAttribute penAttriByPenId(int penId);
InteractiveObjectList::iterator findObjIteratorFromList(QSharedPointer<InteractiveObject>& object, InteractiveObjectList& list);
ShapeList::iterator findObjIteratorFromList(std::shared_ptr<ShapeEntity>& shape, ShapeList& list);
