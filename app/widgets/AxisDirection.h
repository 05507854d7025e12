// Small picture of the document view telling whether the axis of the work area runs
// horizontally or vertically.
#pragma once

#include <QWidget>

#include <memory>

namespace Ui {
class AxisDirection;
}

class AxisDirection : public QWidget {
    Q_OBJECT
public:
    explicit AxisDirection(QWidget* parent = nullptr);
    ~AxisDirection() override;

    // 0 horizontal, any other value vertical; the document view sets it and repaints.
    int m_direction = 0;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::unique_ptr<Ui::AxisDirection> ui;
};
