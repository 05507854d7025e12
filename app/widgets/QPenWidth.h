// Sample of one line width: a dot (type 0) or a horizontal line (any other type).
#pragma once

#include <QLabel>

class QPenWidth : public QLabel {
    Q_OBJECT
public:
    explicit QPenWidth(QWidget* parent = nullptr);

    // Painted with these the next time.
    void SetDrawParameters(int type, int width);
    int type() const { return m_type; }
    int penWidth() const { return m_width; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_type = 0;
    int m_width = 1;
};
