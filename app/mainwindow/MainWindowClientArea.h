// The main window's central widget: the container of everything in the window, the coloured
// frame painted while the window is in the normal state, and, in the frameless mode, the host of
// the application's own title bar with resizing by the window's edges and corners.
#pragma once

#include "widgets/IAppTitleContainer.h"

#include <QColor>
#include <QWidget>

class AppTitleWidget;

class MainWindowClientArea : public QWidget, public IAppTitleContainer {
    Q_OBJECT
public:
    // The resize band under the pointer.
    enum HitRegion {
        HitTop = 0,
        HitBottom = 1,
        HitLeft = 2,
        HitRight = 3,
        HitTopLeft = 4,
        HitBottomLeft = 5,
        HitBottomRight = 6,
        HitTopRight = 7,
        HitNone = 8,
    };
    // Width of each resize band along an edge, the edge pixel included.
    static constexpr int kBandWidth = 6;
    // Frame painted around the content while the window is in the normal state.
    static constexpr int kNormalBorderWidth = 2;

    explicit MainWindowClientArea(QWidget* parent = nullptr);

    // false keeps the system's window frame; true turns the window frameless with the
    // application's title bar when the theme gives the title bar a height.
    void CustomizeTitleBar(bool enable);

    void OnTitleButtonClicked(TITLEBAR_BUTTON button) override;
    void OnTitleMouseDrag(const QPoint& pos) override;

    HitRegion hitTestPos(const QPoint& globalPos) const;
    // The hover test: stores the band and takes (true) or releases (false) the mouse.
    bool onTestCursorPos(const QPoint& globalPos);
    bool setCapture(Qt::CursorShape shape);
    bool releaseCapture();

    int borderWidth() const { return m_borderWidth; }
    QColor borderColor() const { return m_borderColor; }
    AppTitleWidget* titleWidget() const { return m_titleWidget; }
    HitRegion hitRegion() const { return m_hitRegion; }
    bool isPressed() const { return m_pressed; }
    bool isCaptured() const { return m_captured; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void applyBorderWidth(int width);
    // The window rectangle after dragging the stored band to the global point.
    QRect resizedGeometry(const QPoint& globalPos) const;

    bool m_pressed = false;
    HitRegion m_hitRegion = HitNone;
    bool m_captured = false;
    Qt::CursorShape m_cursorShape = Qt::ArrowCursor;
    QColor m_borderColor;
    int m_borderWidth = 0;
    QWidget* m_topWidget = nullptr;
    AppTitleWidget* m_titleWidget = nullptr;
};
