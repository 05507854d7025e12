// The picture editor's canvas scene: picture shapes of its own, outside any document, shown as
// canvas objects. It answers the scene operations as the canvas scene does over its own object
// list; the newest picture, loaded from a file or copied from a picture object, is the one the
// editor asks for when it saves.
#pragma once

#include "ToolType.h"
#include "canvas/CanvasSceneLink.h"
#include "canvas/InteractiveObject.h"
#include "shape/imageEntity.h"
#include "shape/shapeList.h"
#include "utils/uuid.h"

#include <QGraphicsScene>
#include <QSharedPointer>

#include <memory>
#include <vector>

class CollisionItem;
class CanvasView;

class ImgScene : public QGraphicsScene, public utils::Uuid, public CanvasSceneLink {
    Q_OBJECT
public:
    ImgScene(CanvasView* view, QObject* parent = nullptr);
    ~ImgScene() override;

    InteractiveObjectList objList() const { return m_objList; }
    ShapeList shapeList() const;
    ShapeList selectedShapeList() const;
    // The selected objects in list order, without locked ones.
    InteractiveObjectList selectedObjList() const;
    QString getSelectedObjName() const;
    void setSelectedObjName(const QString& name);

    virtual void selectRectF(QRectF rect);
    // Repeated clicks on stacked objects walk through them from the start of the list.
    virtual void selectPointF(QPointF point);
    virtual void selectPointFByPath(QPointF point, bool keep);
    virtual void setItemsSelected(InteractiveObjectList objs, bool clearOthers);
    virtual void setItemsSelectState(InteractiveObjectList objs, bool selected);
    virtual bool isObjsContinue(InteractiveObjectList objs) const;
    virtual void addObject(QSharedPointer<InteractiveObject> obj, bool);
    // The objects leave the scene; their shapes stay, so a rebuild brings them back.
    virtual void removeObj(InteractiveObjectList objs);
    virtual void moveTo(QPointF point);
    virtual void setSize(QSizeF size);
    virtual void zoomIn();
    virtual void zoomOut();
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
    void clearSelectedObject() {}
    void setAxisOriginalVisible(bool) {}
    QSharedPointer<InteractiveObject> selectionBoxObj() const { return {}; }
    void insertPathOrderItem(CollisionItem* item) { m_pathOrderItems.push_back(item); }
    void clearPathOrderItemList();
    void redrawPathOrder();
    void tellViewScaled();

    void moveSelectedObjsUp();
    void moveSelectedObjsDown();
    void moveSelectedObjsTop();
    void moveSelectedObjsBottom();

    // Pictures into the scene's own list; each call adds one and rebuilds the objects.
    void setImage(QSharedPointer<InteractiveObject> obj);
    std::shared_ptr<ShapeEntity> createImageFromObj(QSharedPointer<InteractiveObject> obj, PointF2d pos);
    void setImageFile(QString file);
    std::shared_ptr<ShapeEntity> createImage(const wchar_t* file, PointF2d pos);
    void readDocumentObject();
    static QSharedPointer<InteractiveObject> findObjectByShape(const InteractiveObjectList& list,
                                                               const std::shared_ptr<ShapeEntity>& shape);
    // The object of the picture added last; empty when there is none.
    QSharedPointer<InteractiveObject> getNewImageShape();
    void setRotate(float angle);

    // Pictures larger than this (millimetres, either side) are shrunk to it.
    static constexpr double kMaxImageSize = 100.0;

    // CanvasSceneLink
    QGraphicsView* linkedView() const override;
    std::shared_ptr<QovDoc> linkedDoc() const override { return nullptr; }
    bool mayEditDoc() override { return true; }
    void refreshCollisions() override { updateCollision(); }
    void blockSceneSignals(bool block) override { blockSignals(block); }

signals:
    void signal_doc_changed(QString id);

public slots:
    void on_tool_changed(ToolType tool);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
    enum Reorder { Up, Down, Top, Bottom };
    void reorderSelection(Reorder how);
    // The common tail of both ways in: halftone method, centre on pos, size limit, append.
    void addImageShape(const std::shared_ptr<ImageEntity>& e, PointF2d pos, uint8_t method, const std::string* name);

    QSharedPointer<InteractiveObject> m_sourceObject;
    std::shared_ptr<ImageEntity> m_imageShape;
    ShapeList m_shapeList;
    CanvasView* m_view = nullptr;
    InteractiveObjectList m_objList;
    std::vector<CollisionItem*> m_pathOrderItems;
};
