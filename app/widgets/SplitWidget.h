// Thin draggable bar between two areas: reports press (1), drag (2) and release (0) with the
// pointer's global position, and the owner resizes the areas.
#pragma once

#include <QWidget>

class SplitWidget : public QWidget {
    Q_OBJECT
public:
    explicit SplitWidget(QWidget* parent = nullptr);

    enum MoveFlag { Released = 0, Pressed = 1, Dragged = 2 };

signals:
    void signal_mousemove(int flag, QPoint pt);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // Drawn as a styled widget, so that style sheets colour the bar.
    void paintEvent(QPaintEvent* e) override;

private:
    bool m_pressed = false;
};
