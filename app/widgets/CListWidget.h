// List that reports mouse presses and releases with the pointer's screen position, and the
// Delete key, so that its owner can open context menus and remove entries.
#pragma once

#include <QListWidget>

class CListWidget : public QListWidget {
    Q_OBJECT
public:
    explicit CListWidget(QWidget* parent = nullptr);

signals:
    void signal_leftMousePressed(QPoint globalPos);
    // A right press changes neither the selection nor the current item.
    void signal_rightMousePressed(QPoint globalPos);
    void signal_leftMouseReleased(QPoint globalPos);
    void signal_deleteKey_pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
