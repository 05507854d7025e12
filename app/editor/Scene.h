// The graphics scene of one canvas view: its canvas objects in document (drawing) order, the
// selection read from the shapes' selected flags, selection by rectangle, point and path,
// the drawing-order commands, the handles of the selection with the selection box, the
// marking-order overlay, and the hand-over of every mouse event to the current tool.
#pragma once

#include "ToolType.h"
#include "canvas/CanvasSceneLink.h"
#include "canvas/InteractiveObject.h"
#include "canvas/SelectionBoxObjcet.h"
#include "utils/uuid.h"

#include <QGraphicsScene>
#include <QSharedPointer>

#include <vector>

class AxisOriginalCollisionItem;
class CanvasLayerItem;
class CollisionItem;
class CanvasView;

class Scene : public QGraphicsScene, public utils::Uuid, public CanvasSceneLink {
    Q_OBJECT
public:
    Scene(CanvasView* view, QObject* parent = nullptr);
    ~Scene() override;

    // The canvas in scene millimetres: the views scroll within it and the scene indexes its
    // items over it (items beyond it are still shown and found).
    static QRectF canvasExtent() { return QRectF(-1000, -1000, 2000, 2000); }

    // The view that shows the scene, or null.
    CanvasView* view() const { return m_view; }
    // The item that paints the objects of the list.
    CanvasLayerItem* objectLayer() const { return m_layer; }

    InteractiveObjectList objList() const { return m_objList; }
    // The selected objects in list order; without locked ones unless withLocked.
    InteractiveObjectList selectedObjList(bool withLocked) const;
    ShapeList shapeList() const;
    ShapeList selectedShapeList() const;
    QSharedPointer<InteractiveObject> getObjByPointF(QPointF point, bool = false) const;
    SelectionBoxObjcet* selectionBoxObj() const;
    QString getSelectedObjName() const;
    void setSelectedObjName(const QString& name);
    void setAxisOriginalVisible(bool visible);

    virtual void selectRectF(QRectF rect);
    virtual void selectPointF(QPointF point, bool extend);
    virtual void selectPointFByPath(QPointF point, bool keep);
    virtual void setItemsSelected(InteractiveObjectList objs, bool clearOthers);
    virtual void setItemsSelectState(InteractiveObjectList objs, bool selected);
    virtual bool isObjsContinue(InteractiveObjectList objs) const;
    virtual void addObject(QSharedPointer<InteractiveObject> obj, bool select);
    virtual void removeObj(InteractiveObjectList objs);
    virtual void moveTo(QPointF point);
    virtual void setSize(QSizeF size);
    virtual void zoomIn();
    virtual void zoomOut();
    // Whether any object is selected (by its shape's selected flag).
    virtual bool hasSelectedObj() const;
    virtual void updateCollision();
    virtual void updatePathOrder();
    virtual void mouseEvent(QGraphicsSceneMouseEvent* event);
    virtual QRectF selectedItemsBoundray(bool* ok) const;
    virtual QRectF itemsBoundray(InteractiveObjectList objs, bool* ok) const;
    virtual void postDocChangedMsg();
    virtual bool sdk_syncShapeList() { return false; }

    void setItemSelected(QSharedPointer<InteractiveObject> obj, bool clearOthers);
    void setItemSelected(int index, bool clearOthers);
    void removeSelectedObj();
    void removeAllObj();
    void removeObjHandle(QSharedPointer<InteractiveObject> obj);
    void removeInteractiveObjs();
    void clearSelectedObject();
    void insertPathOrderItem(CollisionItem* item);
    void clearPathOrderItemList();
    void redrawPathOrder();
    int tellViewScaled();

    void moveSelectedObjsUp();
    void moveSelectedObjsDown();
    void moveSelectedObjsTop();
    void moveSelectedObjsBottom();

    // CanvasSceneLink
    QGraphicsView* linkedView() const override;
    std::shared_ptr<QovDoc> linkedDoc() const override { return nullptr; }
    bool mayEditDoc() override { return true; }
    void refreshCollisions() override { updateCollision(); }
    void blockSceneSignals(bool block) override { blockSignals(block); }

    AxisOriginalCollisionItem* m_axisOriginal = nullptr;
    bool m_bMouseEnabled = true;

signals:
    void signal_doc_changed(QString id);
    // The drawing order changed: 12 up, 13 down, 14 top, 15 bottom (the object list follows).
    void signal_shapeReorder(int command);

public slots:
    void on_tool_changed(ToolType tool);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

    void renumberZ();
    // Hands the object list, in drawing order, to the layer that paints the objects.
    void syncLayer();

    CanvasView* m_view;
    InteractiveObjectList m_objList;
    QSharedPointer<SelectionBoxObjcet> m_selectionBox;
    std::vector<CollisionItem*> m_pathOrderItems;
    CanvasLayerItem* m_layer = nullptr;

private:
    enum Reorder { ReorderUp = 12, ReorderDown = 13, ReorderTop = 14, ReorderBottom = 15 };
    void reorderSelection(Reorder how);
};
