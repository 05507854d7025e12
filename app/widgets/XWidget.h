// Frameless top-level window with room for a drop shadow around its content. It is resized by
// its bottom and right edges, centres itself when restored, and refuses to close until its
// owner has confirmed the exit.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QWidget>

#include <memory>

class QGraphicsDropShadowEffect;
namespace Ui {
class XWidget;
}

class XWidget : public QWidget {
    Q_OBJECT
public:
    // Shown at once.
    explicit XWidget(QWidget* parent = nullptr);
    ~XWidget() override;

    // Takes `widget` as the content, with its current geometry as the window's.
    void setCentralWidget(QWidget* widget);
    // Puts a black shadow of blur radius 2 under the content, once.
    void createShadow();
    // Changes the shadow made by createShadow(); nothing without one.
    void setShadowEffect(QColor color, QPointF offset, double blur);

    void showNormal();
    // Normal size with a shadow margin of 9 pixels, centred on the desktop.
    void restoreWidget();
    // Maximised without the shadow margin.
    void maximizeWidget();
    // Lets the next close pass and closes.
    void confirmExitApp();

signals:
    // A close was asked for before confirmExitApp(): the owner asks the user.
    void signal_exit_app();

protected:
    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Edge under the pointer.
    enum Region { kRegionNone = 0, kRegionRight = 5, kRegionBottom = 7 };

    void centreOnDesktop();
    void updateRegion(const QPoint& globalPos);
    void resizeStep();

    bool m_pressed = false;
    bool m_resizing = false;
    bool m_exitConfirmed = false;
    QPoint m_lastPoint;  // global pointer position at the press or at the last drag step
    QPoint m_step;       // pointer movement of the current drag step
    int m_region = kRegionNone;
    QGraphicsDropShadowEffect* m_shadow = nullptr;
    std::unique_ptr<Ui::XWidget> ui;
};
