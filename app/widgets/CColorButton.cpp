// Colour swatch opening the colour dialog.
#include "CColorButton.h"

#include "ui_CColorButton.h"

#include <QColorDialog>
#include <QMouseEvent>

namespace {
// Shows a colour as a label's background and lets a left press replace it. The event filter on the
// label calls clicked, which passes the current colour to m_choose and hands a valid result to
// setColor. The getters read m_color; the palette only mirrors it.
QColor chooseWithDialog(QWidget* parent, const QColor& current)
{
    QColorDialog dialog(current, parent);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedColor() : QColor();
}
}  // namespace

CColorButton::CColorButton(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::CColorButton>()), m_choose(chooseWithDialog)
{
    ui->setupUi(this);
    ui->widget->setStyleSheet("QWidget[widget_style=\"border\"]{border: 1 solid #000000}");
    m_color = Qt::black;
    setColor(m_color);
    ui->btn_color->installEventFilter(this);
}

CColorButton::~CColorButton() = default;

void CColorButton::setColor(const QColor& colour)
{
    m_color = colour;
    QPalette palette = ui->btn_color->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(colour, Qt::SolidPattern));
    ui->btn_color->setPalette(palette);
    // A plain label does not paint its Window brush by itself, so without this the colour would
    // stay unseen.
    ui->btn_color->setAutoFillBackground(true);
    ui->btn_color->update();
}

QColor CColorButton::getColor() const
{
    return m_color;
}

QRgb CColorButton::rgbValue() const
{
    // QColor::rgb() reports alpha as 255, even for a translucent colour.
    return m_color.rgb();
}

void CColorButton::clicked()
{
    const QColor chosen = m_choose(this, m_color);
    if (chosen.isValid())
        setColor(chosen);
}

void CColorButton::setChooseFunction(ChooseFunction choose)
{
    // An empty function brings the dialog back, so clicked can call m_choose without testing it.
    m_choose = choose ? std::move(choose) : ChooseFunction(chooseWithDialog);
}

QLabel* CColorButton::swatch() const
{
    return ui->btn_color;
}

bool CColorButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->btn_color && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
