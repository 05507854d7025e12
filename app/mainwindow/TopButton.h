// Tool button of the top edit tool bar: a picture over a caption. A button without a drop-down
// menu acts at press time through its own clicked(QMouseEvent*) and never shows a pressed state;
// one with a menu drops it down as a push button does.
#pragma once

#include <QPushButton>

class QFocusEvent;
class QLabel;
class QMenu;
class QMouseEvent;

class TopButton : public QPushButton {
    Q_OBJECT
public:
    explicit TopButton(QWidget* parent = nullptr);

    // Shows the caption once it is not empty; an empty text never hides it again.
    void setText(const QString& text);
    // Remembers the theme picture and puts it into the icon label 100 ms later, when the label
    // has its laid-out size.
    void setPixmap(const QString& name);
    QString pixmapName() const { return m_pixmapName; }
    QString getLabel() const;
    QLabel* textLabel() const { return m_label; }
    QLabel* iconLabel() const { return m_icon; }
    bool hasMenu() const { return m_hasMenu; }
    // Attaches the drop-down menu; from then on a press opens it.
    void setMenu(QMenu* menu);

    // Large enough for the picture and the caption stacked inside.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked(QMouseEvent* event);
    void hovered(QMouseEvent* event);
    void focusIn(QFocusEvent* event);
    void focusOut(QFocusEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QLabel* m_icon = nullptr;
    QString m_pixmapName;
    bool m_hasMenu = false;
};
