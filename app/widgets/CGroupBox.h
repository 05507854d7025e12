// The application's own group box, with the top margin its style sheets leave for the title.
#pragma once

#include <QGroupBox>

class CGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit CGroupBox(QWidget* parent = nullptr);

    // Sets the top contents margin of the box's layout to 30, the room the styled title takes;
    // the other margins stay. A box without a layout is left alone.
    static void setMyLayout(CGroupBox* box);

    static constexpr int kTitleMargin = 30;
};
