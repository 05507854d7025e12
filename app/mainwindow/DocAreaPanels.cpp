// The document area's floating panels: where each one stands over the page area and how the
// left ones slide in and out.
#include "DocAreaPanels.h"

#include "MaterialDlg.h"
#include "PdfDlg.h"
#include "foundation/styleText.h"
#include "properties/ObjPropertyWidget.h"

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

DocAreaPanels::DocAreaPanels(QWidget* host, QWidget* pageArea) : m_host(host), m_pageArea(pageArea) {}

ObjPropertyWidget* DocAreaPanels::createPropertyPanel()
{
    m_propWidget = new ObjPropertyWidget(m_host);
    m_propWidget->hide();
    m_propVisible = false;
    return m_propWidget;
}

void DocAreaPanels::createLeftPanels(QObject* animationOwner)
{
    m_animationOwner = animationOwner;
    m_materialVisible = false;
    m_pdfVisible = false;
}

bool DocAreaPanels::makeLeftPanels() const
{
    if (m_materialDlg != nullptr)
        return true;
    if (m_animationOwner == nullptr)
        return false;
    // Children made after the property panel stack over it. The material library reads its
    // pictures from disk: nothing a start shows needs them.
    m_materialDlg = new MaterialDlg(m_host);
    m_materialDlg->hide();
    m_materialAnimation = slideAnimation(m_materialDlg, m_animationOwner);

    m_pdfDlg = new PdfDlg(m_host);
    m_pdfDlg->hide();
    m_pdfAnimation = slideAnimation(m_pdfDlg, m_animationOwner);
    // They take the page area's height as they would have from its last resize.
    if (m_propWidget != nullptr) {
        const int height = propertyPanelGeometry().height();
        m_materialDlg->setFixedHeight(height);
        m_pdfDlg->setFixedHeight(height);
    }
    return true;
}

MaterialDlg* DocAreaPanels::materialDlg() const { return makeLeftPanels() ? m_materialDlg : nullptr; }

PdfDlg* DocAreaPanels::pdfDlg() const { return makeLeftPanels() ? m_pdfDlg : nullptr; }

void DocAreaPanels::deletePropertyPanel()
{
    delete m_propWidget;
    m_propWidget = nullptr;
}

QRect DocAreaPanels::propertyPanelGeometry() const
{
    const QRect background = m_pageArea->frameGeometry();
    const int em = ternvale::CalcOneEmSize();
    const int half = (background.right() - background.left() + 1) / 2;
    int width = m_propWidget != nullptr ? m_propWidget->width() : 0;
    if (m_propVisible && width >= half)
        width = half;
    if (width < 14 * em)
        width = 14 * em;
    // Nor narrower than its page needs to show its texts whole.
    if (m_propWidget != nullptr && width < m_propWidget->leastWidth())
        width = m_propWidget->leastWidth();
    const int bottom = static_cast<int>(background.bottom() - 1.2 * em);
    return QRect(QPoint(background.right() - width, background.top()), QPoint(background.right() - 1, bottom));
}

QRect DocAreaPanels::leftPanelGeometry(int width, bool visible) const
{
    const QRect background = m_pageArea->frameGeometry();
    const int em = ternvale::CalcOneEmSize();
    const int half = (background.right() - background.left() + 1) / 2;
    if (visible && width >= half)
        width = half;
    if (width < 6 * em)
        width = 6 * em;
    return QRect(QPoint(background.left(), background.top()),
                 QPoint(background.left() + width - 1, background.bottom()));
}

QRect DocAreaPanels::materialDlgGeometry() const
{
    const MaterialDlg* panel = materialDlg();
    return leftPanelGeometry(panel != nullptr ? panel->width() : 0, m_materialVisible);
}

QRect DocAreaPanels::pdfDlgGeometry() const
{
    const PdfDlg* panel = pdfDlg();
    return leftPanelGeometry(panel != nullptr ? panel->width() : 0, m_pdfVisible);
}

void DocAreaPanels::setPropertyPanelVisible(bool visible)
{
    if (visible == m_propVisible || m_propWidget == nullptr)
        return;
    m_propVisible = visible;
    if (visible) {
        m_propWidget->setGeometry(propertyPanelGeometry());
        m_propWidget->show();
    } else {
        m_propWidget->hide();
    }
}

void DocAreaPanels::slideLeftPanel(QWidget* panel, QPropertyAnimation* animation, bool& shownFlag, bool visible)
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

void DocAreaPanels::setMaterialDlgVisible(bool visible)
{
    // A panel never made is out of sight already.
    if (visible)
        makeLeftPanels();
    slideLeftPanel(m_materialDlg, m_materialAnimation, m_materialVisible, visible);
}

void DocAreaPanels::setPdfDlgVisible(bool visible)
{
    if (visible)
        makeLeftPanels();
    slideLeftPanel(m_pdfDlg, m_pdfAnimation, m_pdfVisible, visible);
}

void DocAreaPanels::showPdfPages(int count, const QString& file)
{
    if (count <= 1 || pdfDlg() == nullptr)
        return;
    setMaterialDlgVisible(false);
    setPdfDlgVisible(true);
    m_pdfDlg->UpdateFiles(count, file);
}

void DocAreaPanels::hideAll()
{
    if (m_propVisible) {
        m_propVisible = false;
        if (m_propWidget != nullptr)
            m_propWidget->hide();
    }
    setMaterialDlgVisible(false);
    setPdfDlgVisible(false);
}

void DocAreaPanels::followPageArea()
{
    if (m_propWidget == nullptr)
        return;
    QRect r = propertyPanelGeometry();
    if (!m_propVisible) {
        const QRect background = m_pageArea->frameGeometry();
        r.moveTopLeft(QPoint(background.right(), background.top()));
    }
    m_propWidget->move(r.topLeft());
    m_propWidget->setFixedSize(r.size());
    if (m_materialDlg != nullptr)
        m_materialDlg->setFixedHeight(r.height());
    if (m_pdfDlg != nullptr)
        m_pdfDlg->setFixedHeight(r.height());
}
