// A push button drawn as a picture with a small badge at its top right corner and its text
// centred on the picture.
#pragma once

#include <QPixmap>
#include <QPushButton>

class CBadgeButton : public QPushButton {
    Q_OBJECT
public:
    explicit CBadgeButton(QWidget* parent = nullptr);

    // Loads the picture scaled into w x h and the badge scaled to width h, both keeping their
    // proportions; returns the width the button needs: trunc(h * 0.3 + w). Pictures that do
    // not load stay empty.
    int SetImage(const QString& imagePath, const QString& badgePath, int w, int h);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_image;
    QPixmap m_badge;
    int m_imageHeight = 0;
    int m_imageWidth = 0;
};
