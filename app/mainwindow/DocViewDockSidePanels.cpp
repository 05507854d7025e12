// The document area's left side panels: the material library and the PDF pages, which slide in
// over the left edge of the page area and out past it again.
#include "DocViewDock.h"
#include "ui_DocViewDock.h"

#include "MainWindow.h"
#include "MaterialDlg.h"
#include "PdfDlg.h"
#include "foundation/styleText.h"

#include <QEasingCurve>
#include <QPropertyAnimation>

namespace {

constexpr int kSlideMs = 300;

QPropertyAnimation* slideAnimation(QWidget* panel, QObject* owner)
{
    auto* animation = new QPropertyAnimation(panel, "geometry", owner);
    animation->setEasingCurve(QEasingCurve::InOutSine);
    animation->setDuration(kSlideMs);
    return animation;
}

}  // namespace

void DocViewDock::createSidePanels()
{
    m_materialDlg = new MaterialDlg(ui->widget_docDock_background);
    m_materialDlg->hide();
    m_materialAnimation = slideAnimation(m_materialDlg, this);
    m_materialVisible = false;

    m_pdfDlg = new PdfDlg(ui->widget_docDock_background);
    m_pdfDlg->hide();
    m_pdfAnimation = slideAnimation(m_pdfDlg, this);
    m_pdfVisible = false;

    if (MainWindow* window = qobject_cast<MainWindow*>(this->window())) {
        connect(window, &MainWindow::signal_setMaterialDlgVisible, this, &DocViewDock::on_MaterialDlg_visible);
        connect(window, &MainWindow::signal_setPdfDlgVisible, this, &DocViewDock::on_PdflDlg_visible);
    }
}

QRect DocViewDock::leftPanelGeometry(int width, bool visible) const
{
    const QRect background = ui->widget_view_background->frameGeometry();
    const int em = ternvale::CalcOneEmSize();
    const int half = (background.right() - background.left() + 1) / 2;
    if (visible && width >= half)
        width = half;
    if (width < 6 * em)
        width = 6 * em;
    return QRect(QPoint(background.left(), background.top()),
                 QPoint(background.left() + width - 1, background.bottom()));
}

QRect DocViewDock::MaterialDlgWidgetGeometry() const
{
    return leftPanelGeometry(m_materialDlg != nullptr ? m_materialDlg->width() : 0, m_materialVisible);
}

QRect DocViewDock::PdfDlgWidgetGeometry() const
{
    return leftPanelGeometry(m_pdfDlg != nullptr ? m_pdfDlg->width() : 0, m_pdfVisible);
}

void DocViewDock::slideLeftPanel(QWidget* panel, QPropertyAnimation* animation, bool& shownFlag, bool visible)
{
    if (panel == nullptr || visible == shownFlag)
        return;
    shownFlag = visible;
    const QRect shown = leftPanelGeometry(panel->width(), visible);
    // Just outside the left edge: a hidden panel stays a visible widget out of sight.
    const QRect hidden(QPoint(-shown.width(), shown.top()), QPoint(-1, shown.bottom()));
    // The height the area's last resize gave may predate its layout: the panel spans the page
    // area as it is now.
    panel->setFixedHeight(shown.height());
    animation->stop();
    animation->setStartValue(visible ? hidden : shown);
    animation->setEndValue(visible ? shown : hidden);
    animation->start();
    if (visible) {
        panel->show();
        panel->raise();
    }
}

void DocViewDock::setMaterialDlgVisible(bool visible)
{
    slideLeftPanel(m_materialDlg, m_materialAnimation, m_materialVisible, visible);
}

void DocViewDock::setPdfDlgVisible(bool visible)
{
    slideLeftPanel(m_pdfDlg, m_pdfAnimation, m_pdfVisible, visible);
}

void DocViewDock::on_MaterialDlg_visible(bool visible)
{
    setMaterialDlgVisible(visible);
}

void DocViewDock::on_PdflDlg_visible(bool visible)
{
    setPdfDlgVisible(visible);
}

void DocViewDock::on_signal_pdf_open(int count, QString file)
{
    if (count <= 1 || m_pdfDlg == nullptr)
        return;
    setMaterialDlgVisible(false);
    setPdfDlgVisible(true);
    m_pdfDlg->UpdateFiles(count, file);
}
