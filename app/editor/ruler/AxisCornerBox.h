// The square where the two ruler bars meet.
#pragma once

#include <QColor>
#include <QWidget>

class AxisCornerBox : public QWidget {
    Q_OBJECT
public:
    explicit AxisCornerBox(QWidget* parent);

    QColor m_color{254, 254, 255};

protected:
    void paintEvent(QPaintEvent* e) override;
};
