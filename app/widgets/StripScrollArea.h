// A one-row strip that scrolls sideways when the window is narrower than its content: the strip's
// own width never becomes the window's minimum, so every control of a long tool bar stays
// reachable on a small screen. Its height is the content's, plus the scroll bar while one shows.
#pragma once

#include <QScrollArea>

class StripScrollArea : public QScrollArea {
    Q_OBJECT
public:
    explicit StripScrollArea(QWidget* parent = nullptr);
    // The strip's content. Made in viewport() before it is handed over, it is not styled a second
    // time when the strip takes it.
    void setContent(QWidget* content);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int contentHeight() const;
};
