// The picture editor's drawing surface: the image over a checkerboard, the current image with
// unbounded undo and redo, the current tool fed with the scene's mouse events, zoom steps within
// fixed limits, and panning with Control and the left button.
#pragma once

#include <QGraphicsView>
#include <QImage>

#include <deque>
#include <functional>

class IDrawTool;
class QGraphicsPixmapItem;
class QListWidget;

namespace Ui {
class Filerobot;
}

class MyQGraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    explicit MyQGraphicsView(QWidget* parent = nullptr);
    ~MyQGraphicsView() override;

    // Called with the zoom factor after each accepted zoom step.
    std::function<void(float)> m_zoomCallback;
    // Called with the current image's width and height when the background is rebuilt.
    std::function<void(int, int)> m_sizeCallback;
    // The dialog's form: the crop shape box and the value components; may stay null.
    Ui::Filerobot* m_ui = nullptr;

    // Shows a new picture without a history entry.
    void displayImg(const QImage& image);
    // Commits a new image; the previous one goes to the undo stack.
    void RefreshImg(const QImage& image, bool fit);
    void ReCalcImage(bool fit);

    void AdjustModel();
    void FinetuneModel();
    void FiltersModel(QListWidget* list);
    void WatermarkModel();
    void AnnotateModel();
    void AnnotateTool_RectModel(int shape = 0);
    void AnnotateTool_PenModel();
    void AdjustFlipX();
    void AdjustFlipY();

    void zoom(float factor);
    void undo();
    void redo();

    const QImage& currentImage() const { return m_image; }
    IDrawTool* currentTool() const { return m_tool; }
    // Replaces the current tool (owned from then on), initialised with the current image.
    void setTool(IDrawTool* tool);
    float zoomFactor() const { return m_zoomFactor; }
    size_t undoCount() const { return m_undo.size(); }
    size_t redoCount() const { return m_redo.size(); }
    QGraphicsPixmapItem* backgroundItem() const { return m_background; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showImage(const QImage& image);

    QGraphicsPixmapItem* m_imageItem = nullptr;
    QGraphicsScene* m_scene = nullptr;
    IDrawTool* m_tool = nullptr;
    QGraphicsPixmapItem* m_background = nullptr;
    QRect m_imageRect;
    QImage m_image;
    int m_panX = 0;
    int m_panY = 0;
    float m_zoomFactor = 0.6f;
    std::deque<QImage> m_undo;
    std::deque<QImage> m_redo;
};
