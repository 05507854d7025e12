// Title bar of the frameless main window.
#include "AppTitleWidget.h"

#include "foundation/iniConfig.h"
#include "foundation/styleClass.h"
#include "foundation/styleText.h"

#include "ui_AppTitleWidget.h"

#include <QMouseEvent>
#include <QStyle>
#include <QTimer>

namespace {

// The host builds the main window after the title bar; by then it is a top-level widget.
constexpr int kFindTopWindowDelayMs = 100;

}  // namespace

AppTitleWidget::AppTitleWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::AppTitleWidget>())
{
    ui->setupUi(this);
    installEventFilter(this);

    ui->lblTitle->setText(ternvale::appTitle());
    // The window buttons show the pictures the style draws for a title bar, and their names as
    // tips; no theme gives them pictures of their own.
    ui->btnWinMin->setIcon(style()->standardIcon(QStyle::SP_TitleBarMinButton, nullptr, ui->btnWinMin));
    ui->btnWinMax->setIcon(style()->standardIcon(QStyle::SP_TitleBarMaxButton, nullptr, ui->btnWinMax));
    ui->btnWinClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, ui->btnWinClose));
    ui->btnWinMin->setToolTip(tr("Minimize"));
    ui->btnWinMax->setToolTip(tr("Maximize"));
    ui->btnWinClose->setToolTip(tr("Close"));

    QTimer::singleShot(kFindTopWindowDelayMs, this, [this] { finishSetup(); });
}

AppTitleWidget::~AppTitleWidget() = default;

void AppTitleWidget::SetContainer(IAppTitleContainer* container)
{
    m_container = container;
}

void AppTitleWidget::finishSetup()
{
    m_topWindow = ternvale::GetTopWidget();
    const int halfEm = ternvale::CalcOneEmSize() / 2;
    ui->horizontalLayout->setSpacing(halfEm);
    ui->horizontalLayoutButtons->setSpacing(halfEm);
    ui->horizontalLayout->setContentsMargins(0, 0, halfEm, 0);
    ui->horizontalLayoutButtons->setContentsMargins(0, 0, 0, 0);
}

void AppTitleWidget::reportButton(TITLEBAR_BUTTON button)
{
    if (m_container != nullptr)
        m_container->OnTitleButtonClicked(button);
}

void AppTitleWidget::on_btnWinMin_clicked()
{
    reportButton(TITLEBAR_MIN);
}

void AppTitleWidget::on_btnWinMax_clicked()
{
    toggleMaximized();
}

void AppTitleWidget::on_btnWinClose_clicked()
{
    reportButton(TITLEBAR_CLOSE);
}

// The button's class names the state the window is in after the toggle.
void AppTitleWidget::toggleMaximized()
{
    if (m_topWindow == nullptr)
        return;
    const bool wasMaximized = m_topWindow->isMaximized();
    reportButton(wasMaximized ? TITLEBAR_RESTORE : TITLEBAR_MAX);
    ternvale::replaceStyleClass(ui->btnWinMax, wasMaximized ? "wbtn_normal" : "wbtn_max");
    // Maximised, the button offers to restore the window.
    ui->btnWinMax->setIcon(style()->standardIcon(wasMaximized ? QStyle::SP_TitleBarMaxButton
                                                              : QStyle::SP_TitleBarNormalButton,
                                                 nullptr, ui->btnWinMax));
    ui->btnWinMax->setToolTip(wasMaximized ? tr("Maximize") : tr("Restore"));
}

// Any mouse button drags; a maximised window stays where it is.
bool AppTitleWidget::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (m_topWindow != nullptr) {
            m_dragging = true;
            m_dragOffset = static_cast<QMouseEvent*>(event)->globalPos() - m_topWindow->frameGeometry().topLeft();
        }
        break;
    case QEvent::MouseButtonRelease:
        m_dragging = false;
        break;
    case QEvent::MouseButtonDblClick:
        toggleMaximized();
        break;
    case QEvent::MouseMove:
        if (m_dragging && m_topWindow != nullptr && !m_topWindow->isMaximized() && m_container != nullptr)
            m_container->OnTitleMouseDrag(static_cast<QMouseEvent*>(event)->globalPos() - m_dragOffset);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
