// The preview pane.
#include "DocPreviewWidget.h"

#include "DocScene.h"
#include "DocView.h"
#include "foundation/CApp.h"
#include "qovlink/qovDoc.h"
#include "ui_DocPreviewWidget.h"
#include "widgets/QObjectBlockSignal.h"

#include <QEvent>

// Shows a document of its own in a view with the mouse switched off and keeps a chosen rectangle
// fitted to it. Each fit goes through fitRect(), which remembers the rectangle and margin so that
// eventFilter() can repeat it. The check box holds the visible state. A click on it only emits
// signal_previewSwitched; the view appears or disappears when setPreviewVisible() is called.
DocPreviewWidget::DocPreviewWidget(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::DocPreviewWidget>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp* app = CApp::instance())
        connect(app, &CApp::signalLanguageChanage, this, &DocPreviewWidget::onNotifyLanguage);
    ui->view->setAnchorsUnderMouse(true);
    ui->view->delLineWidget();
    // A preview is looked at, not zoomed.
    if (QWidget* zoomBar = ui->view->floatToolBar())
        zoomBar->hide();
    ui->view->installEventFilter(this);
    // A private document: nothing shown here reaches the operator's documents.
    m_scene = new DocScene(std::make_shared<QovDoc>(), ui->view, nullptr);
    m_scene->m_bMouseEnabled = false;
    ui->view->setScene(m_scene);
    ui->view->setViewElementVisible(EN_View_Element(0), false);
    ui->view->setViewElementVisible(EN_View_Element(2), false);
    {
        const bool blocked = ui->check_previewEnable->blockSignals(true);
        ui->check_previewEnable->setChecked(false);
        ui->check_previewEnable->blockSignals(blocked);
    }
    ui->view->hide();
    fitRect(m_zoomArea, 10);
}

DocPreviewWidget::~DocPreviewWidget()
{
    // The scene was made without a parent, so it is deleted here, after the view has let go of it.
    ui->view->setScene(nullptr);
    delete m_scene;
}

DocView* DocPreviewWidget::view() { return ui->view; }

void DocPreviewWidget::notifyLanguage() { ui->retranslateUi(this); }

void DocPreviewWidget::setPreviewVisible(bool visible)
{
    // The earlier blocking state is put back afterwards, so a caller that had already blocked the
    // box keeps it blocked.
    const bool blocked = ui->check_previewEnable->blockSignals(true);
    ui->check_previewEnable->setChecked(visible);
    ui->check_previewEnable->blockSignals(blocked);
    ui->view->setVisible(visible);
    zoomArea(10);
}

bool DocPreviewWidget::isPreviewVisible() const { return ui->check_previewEnable->isChecked(); }

void DocPreviewWidget::setZoomArea(QRectF area)
{
    m_zoomArea = area;
    zoomArea(20);
}

void DocPreviewWidget::zoomArea(int margin) { fitRect(m_zoomArea, margin); }

void DocPreviewWidget::fitRect(QRectF rect, int margin)
{
    // A direct call leaves m_zoomArea alone, so the next zoomArea() returns to the stored area.
    m_fitRect = rect;
    m_fitMargin = margin;
    ui->view->zoomRect(rect, margin);
}

bool DocPreviewWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The view learns its size only when the dialog is laid out.
    if (watched == ui->view && (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        ui->view->zoomRect(m_fitRect, m_fitMargin);
    return CWidget::eventFilter(watched, event);
}

// setupUi() connects this slot by its name, so the box and the slot must be renamed together.
void DocPreviewWidget::on_check_previewEnable_stateChanged(int state) { emit signal_previewSwitched(state != 0); }
