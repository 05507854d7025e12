// Frameless dialog with a title strip that drags it.
#include "CTitleBarDialog.h"

#include "ui_CTitleBarDialog.h"

#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

namespace {

// Positive offsets cast the shadow to the right of the strip and below it.
const QPointF kShadowOffset(2, 2);
const char* const kShadowColor = "#A5A6A5";
constexpr qreal kShadowBlurRadius = 5;

}  // namespace

QPoint CTitleBarDialog::s_lastPoint;

CTitleBarDialog::CTitleBarDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags()), ui(std::make_unique<Ui::CTitleBarDialog>())
{
    ui->setupUi(this);
    // The toolkit drops the frameless hint beside the title and close-button hints, so the
    // dialog keeps its type and takes the hint alone.
    setWindowFlags((windowFlags() & Qt::WindowType_Mask) | Qt::FramelessWindowHint);

    // setGraphicsEffect() hands the effect over to the strip, which deletes it, so no pointer is
    // kept here.
    auto* shadow = new QGraphicsDropShadowEffect(ui->widget_dialog_title);
    shadow->setOffset(kShadowOffset);
    shadow->setColor(QColor(kShadowColor));
    shadow->setBlurRadius(kShadowBlurRadius);
    ui->widget_dialog_title->setGraphicsEffect(shadow);

    // The strip starts without its close button; setCloseButtonVisible(true) brings it out.
    ui->btn_dialog_close->hide();
    ui->widget_dialog_title->installEventFilter(this);
    connect(ui->btn_dialog_close, &QPushButton::clicked, this, &CTitleBarDialog::on_closed);
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
CTitleBarDialog::~CTitleBarDialog() = default;

void CTitleBarDialog::setCloseButtonVisible(bool visible)
{
    ui->btn_dialog_close->setVisible(visible);
}

void CTitleBarDialog::setTitleContent(QString title)
{
    ui->label_dialog_title->setText(title);
    // The task bar and window switchers name the window as its own title bar does.
    setWindowTitle(title);
}

QWidget* CTitleBarDialog::centerWidget() const
{
    return ui->widget_center;
}

// The strip's button ends a running exec() with Rejected.
void CTitleBarDialog::on_closed()
{
    reject();
}

bool CTitleBarDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->widget_dialog_title) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_dragging = true;
                s_lastPoint = mouse->globalPos();
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                m_dragging = false;
            break;
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // An exact comparison: while a second button is held the step is skipped and
            // s_lastPoint stays, so the next left-only step covers the whole distance since.
            if (m_dragging && mouse->buttons() == Qt::LeftButton) {
                // Global positions are needed because the strip moves with the dialog, which would
                // shift local ones. With the dialog at (100, 80), a pointer going from (500, 300)
                // to (510, 305) moves it to (110, 85).
                move(pos() + (mouse->globalPos() - s_lastPoint));
                s_lastPoint = mouse->globalPos();
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}
