// The PDF pages panel.
#include "PdfDlg.h"
#include "ui_PdfDlg.h"

#include "SidePanelSupport.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/PdfTool.h"
#include "foundation/CApp.h"
#include "widgets/SplitWidget.h"

namespace {
// Shows a folder of page pictures as thumbnails and hands the path of a pressed one to the PDF
// tool. The constructor wires the list, the split handle and the language signal to their
// handlers; UpdateFiles then fills the list. A drag of the handle fixes the width at once, its
// release saves it, and loadUiConfig applies the kept width under the same config name.
const char kPdfConfigName[] = "PdfDlg";
}

PdfDlg::PdfDlg(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), kPdfConfigName)
    , ui(std::make_unique<Ui::PdfDlg>())
{
    // Creates the child widgets, so it has to run before anything below reaches through ui.
    ui->setupUi(this);
    setupLanguage();
    side_panel::paintOwnBackground(this);
    if (CApp* app = CApp::instance())
        connect(app, &CApp::signalLanguageChanage, this, &PdfDlg::onNotifyLanguage);

    connect(ui->lvwImages, &ImageListView::imagePressed, this,
            [this](ImageListView::Image& img, Qt::MouseButton, QModelIndex&) { pickPage(img); });
    connect(ui->lvwImages, &ImageListView::imageReleased, this, &PdfDlg::slot_rightKey_clicked);
    connect(ui->vsplit, &SplitWidget::signal_mousemove, this, &PdfDlg::onSplitMousePos);

    ui->btnAddFile->hide();
    ui->lvwImages->setFlag(ImageListView::ShowName, true);
}

PdfDlg::~PdfDlg() = default;

void PdfDlg::UpdateFiles(int pageCount, QString folder)
{
    m_folder = folder;
    ui->lvwImages->loadDirectory(folder, false);
    // The count is the number the caller passes, not one taken from the folder's pictures.
    ui->lbPageCount->setText(tr("页总数: %1").arg(pageCount));
}

void PdfDlg::notifyLanguage()
{
    ui->retranslateUi(this);
}

void PdfDlg::onNotifyLanguage()
{
    notifyLanguage();
}

void PdfDlg::loadUiConfig()
{
    // A width set by the handle is a fixed width, and so is the kept one.
    if (const int width = side_panel::savedWidth(this, kPdfConfigName); width > 0)
        setFixedWidth(width);
}

void PdfDlg::onSplitMousePos(int flag, QPoint pt)
{
    if (flag == SplitWidget::Released) {
        saveUiConfig();
    } else if (flag == SplitWidget::Dragged) {
        // A result of zero or less leaves the present width alone.
        if (const int width = side_panel::draggedWidth(this, ui->vsplit, pt); width > 0)
            setFixedWidth(width);
    }
}

void PdfDlg::pickPage(const ImageListView::Image& img)
{
    // The cast gives null when another tool or none is current, and the press then sets no path.
    if (auto* tool = dynamic_cast<PdfTool*>(DrawToolInteractive::instance()->currentTool()))
        tool->setFilePath(img.path);
}

void PdfDlg::slot_rightKey_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index)
{
    side_panel::offerDelete(this, ui->lvwImages, img, button, index, tr("delete"));
}
