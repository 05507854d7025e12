// The filters page: seven whole-image filters of the image current when the page is entered,
// listed with the unchanged image as thumbnails; selecting one commits it.
#pragma once

#include "IDrawTool.h"

#include <QMetaObject>
#include <QString>

#include <vector>

class QListWidget;

class FiltersTool : public IDrawTool {
public:
    FiltersTool() = default;
    ~FiltersTool() override;

    void Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image) override;
    void ReInit(const QImage& image) override { _img = image; }
    void MouseDown(QPoint, QPoint, Qt::MouseButtons) override {}
    void MouseMove(QPoint, QPoint, Qt::MouseButtons) override {}
    void MouseUp(QPoint, QPoint, Qt::MouseButtons) override {}
    QImage MakeImg() override { return _img.copy(); }
    void Apply() override {}

    void InitControl(QListWidget* list);
    void ChanageIndex(int) {}
    const std::vector<QImage>& results() const { return m_results; }

private:
    void select(int index);

    QMetaObject::Connection m_connection;
    std::vector<QImage> m_results;
};

// Appends a thumbnail entry (picture above its name) whose UserRole data is its position.
void CustomListWidgetItemEx(QListWidget* list, const QImage& image, const QString& name);
