// Picture button with a badge.
#include "CBadgeButton.h"

#include <QPainter>

namespace {
// Paints a push button by hand. SetImage scales and stores the two pictures, and paintEvent layers
// background, highlight, picture, text and badge in that order, with the picture's box at the left
// edge.
const QColor kBackground("#F9F9F9");
// How far the text moves while the button is held down.
const QPoint kPressedTextShift(2, 1);
}  // namespace

CBadgeButton::CBadgeButton(QWidget* parent)
    : QPushButton(parent)
{
}

int CBadgeButton::SetImage(const QString& imagePath, const QString& badgePath, int w, int h)
{
    m_imageHeight = h;
    m_imageWidth = w;
    // Cleared first so that a path that fails to load does not leave the previous picture showing.
    m_image = QPixmap();
    m_badge = QPixmap();
    QPixmap image(imagePath);
    if (!image.isNull())
        m_image = image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap badge(badgePath);
    // A 40 x 20 badge with h = 30 gets the height 20 * 30 / 40 = 15; the width check keeps the
    // division from zero.
    if (!badge.isNull() && badge.width() > 0)
        m_badge = badge.scaled(h, badge.height() * h / badge.width(), Qt::KeepAspectRatio,
                               Qt::SmoothTransformation);
    return static_cast<int>(h * 0.3 + w);
}

void CBadgeButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), kBackground);

    const int h = m_imageHeight;
    const int top = (height() - h) / 2;
    const QRect imageRect(0, top - 1, m_imageWidth, h);
    if (isDown() || underMouse()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(imageRect, h / 2 - 1, h / 2 - 1);
    }
    if (!m_image.isNull())
        painter.drawPixmap(imageRect, m_image);

    painter.setPen(Qt::black);
    painter.drawText(isDown() ? imageRect.translated(kPressedTextShift) : imageRect, Qt::AlignCenter, text());

    if (!m_badge.isNull()) {
        const int right = width() - 1;
        // Centres the badge on the picture box's top edge: a button 50 high with h = 30 and a
        // badge 15 high gives y = 10 - 1 - 7 = 2.
        painter.drawPixmap(right - m_badge.width(), top - 1 - m_badge.height() / 2, m_badge);
    }
}
