// Preview of a rotary workpiece: its diameter and circumference, and the arc the marked length
// covers on it (a second turn in red).
#pragma once

#include <QWidget>

class AxisPerview : public QWidget {
    Q_OBJECT
public:
    explicit AxisPerview(QWidget* parent = nullptr);

    // Start on the circumference, marked length and diameter, millimetres.
    float m_start = 0;
    float m_length = 0;
    float m_diameter = 30;

    // Whole degrees from three o'clock, counter-clockwise, of the marked arc.
    int startAngle() const;
    int spanAngle() const;

protected:
    void paintEvent(QPaintEvent* e) override;
};
