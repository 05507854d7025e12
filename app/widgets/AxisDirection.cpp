// Axis direction picture of the document view.
#include "AxisDirection.h"

#include "foundation/themeResources.h"
#include "ui_AxisDirection.h"

#include <QImage>
#include <QPainter>

namespace {
const QColor kLineColour(137, 135, 253);
// Offset of the line from the widget's edge and of the picture's corner.
constexpr int kLineOffset = 20;
const QPoint kVerticalPicture(5, 35);
const QPoint kHorizontalPicture(25, 4);
}  // namespace

AxisDirection::AxisDirection(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::AxisDirection>())
{
    ui->setupUi(this);
}

AxisDirection::~AxisDirection() = default;

void AxisDirection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    painter.setPen(Qt::NoPen);

    const bool vertical = m_direction != 0;
    const QString picture = ternvale::Theme_ImageFilePath(vertical ? "axis_v.png" : "axis_h.png");
    painter.setPen(QPen(kLineColour, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    if (vertical)
        painter.drawLine(QPointF(kLineOffset, 0), QPointF(kLineOffset, height()));
    else
        painter.drawLine(QPointF(0, kLineOffset), QPointF(width(), kLineOffset));

    // Drawn at its own size; a missing file leaves the line alone.
    const QImage image(picture);
    if (!image.isNull())
        painter.drawPixmap(vertical ? kVerticalPicture : kHorizontalPicture, QPixmap::fromImage(image));
}
