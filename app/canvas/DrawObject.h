// The canvas object that draws its shape's output path: blue for light id 0, red for any
// other. It shows the marking order of its paths (where each starts, its direction and the
// jumps between them), previews a mouse-driven transform without touching the document, and
// numbers new object names by shape type.
#pragma once

#include "InteractiveObject.h"

#include <QMap>
#include <QTransform>

class QGraphicsPathItem;

class DrawObject : public InteractiveObject {
    Q_OBJECT
public:
    explicit DrawObject(QGraphicsItem* parent = nullptr);
    ~DrawObject() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The property panels report an applied change; the object list refreshes its row.
    virtual void OnPropertyApply(void* data);

    void buildPathOrder() override;
    int tellBeignTransformDrawing() override;
    int tellResetTransformDrawing() override;
    int tellScale(QPointF pivot, float sx, float sy) override;
    int tellRotate(QPointF pivot, float angle) override;
    int tellTranslate(QPointF from, QPointF to) override;
    int tellShear(QPointF pivot, float sh, float sv) override;
    bool setPreviewByBox(bool on) override;

    // The preview transforms of the handle gestures; a shear of 90 degrees or more has none.
    static QTransform scalingAbout(QPointF pivot, float sx, float sy);
    static QTransform rotationAbout(QPointF pivot, float angle);
    static bool shearingAbout(QPointF pivot, float sh, float sv, QTransform& out);

    // name followed by the next number of the shape type ("Text1", "Text2", ...).
    static QString getTypeNameWithID(const QString& name, int shapeType);
    static int getTypeID(int shapeType);
    static void setPathOrderVisible(bool visible);
    static bool isPathOrderVisible() { return s_pathOrderVisible; }
    // Where OnPropertyApply is reported (the object list dock installs it).
    static void setPropertyApplyHook(void (*hook)(DrawObject* object, void* data));

    void clearDrawing();
    void clearPathOrderItemList();
    void insertPathOrderItem(CollisionItem* item);
    const std::vector<CollisionItem*>& pathOrderItems() const { return m_pathOrderItems; }
    QGraphicsPathItem* previewItem() const { return m_preview; }

    static QMap<int, int> s_typeIdMap;
    static bool s_pathOrderVisible;

private:
    // Shows the object's paths mapped by t in the preview; 0 (previewed) or 1 (commit now).
    int preview(const QTransform& t);

    std::vector<CollisionItem*> m_pathOrderItems;
    QGraphicsPathItem* m_preview = nullptr;
    bool m_previewByBox = false;
};
