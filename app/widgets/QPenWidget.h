// One row of the line-width box: the width as a number, then its sample. A press reports the
// width.
#pragma once

#include <QLineEdit>

class QLabel;
class QPenWidth;

class QPenWidget : public QLineEdit {
    Q_OBJECT
public:
    explicit QPenWidget(QWidget* parent = nullptr);

    void updatePen(const int& width, const int& type);
    int penWidth() const { return m_width; }
    int type() const { return m_type; }
    QLabel* numberLabel() const { return m_numberLabel; }
    QPenWidth* sample() const { return m_sample; }

signals:
    void click(const int& index);

protected:
    void mousePressEvent(QMouseEvent* e) override;

private:
    QLabel* m_numberLabel = nullptr;
    QPenWidth* m_sample = nullptr;
    int m_width = 1;
    int m_type = 1;
};
