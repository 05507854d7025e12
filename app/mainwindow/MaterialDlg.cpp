// The material library panel.
#include "MaterialDlg.h"
#include "ui_MaterialDlg.h"

#include "SidePanelSupport.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/MaterialTool.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/SplitWidget.h"

#include "qovlink/qovDirMgr.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Given to CWidget and also used to look up the kept width, so both have to use the same name.
const char kConfigName[] = "MaterialDlg";

void ensureFolderExists(const QString& folder)
{
    // mkpath creates missing parent folders too, so the default library path can be made in one
    // call.
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
}

}  // namespace

// A stored location wins and is returned as it stands, without being created; only the default
// folder is made here. on_btnAddFile_clicked therefore checks the folder again before copying.
QString MaterialDlg::materialLibraryPath()
{
    const QString stored = QString::fromStdString(UiParamMgr::instance()->get().storeLocation);
    if (!stored.isEmpty())
        return stored;
    // The library is the user's own: the program's folder is not his to write in.
    const QString folder = QString::fromStdString(QovDirMgr::userPath().getPathA()) + "/Material";
    qDebug() << "material library:" << folder;
    ensureFolderExists(folder);
    return folder;
}

MaterialDlg::MaterialDlg(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), kConfigName)
    , ui(std::make_unique<Ui::MaterialDlg>())
{
    ui->setupUi(this);
    setupLanguage();
    side_panel::paintOwnBackground(this);
    if (CApp* app = CApp::instance())
        connect(app, &CApp::signalLanguageChanage, this, &MaterialDlg::onNotifyLanguage);

    connect(ui->lvwImages, &ImageListView::imagePressed, this,
            [this](ImageListView::Image& img, Qt::MouseButton, QModelIndex&) { pickImage(img); });
    // Dragging a picture switches to the pick tool, while pressing one needs the material tool to
    // be current, as pickImage shows.
    connect(ui->lvwImages, &ImageListView::imagedragEnter, this,
            [] { DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick); });
    connect(ui->lvwImages, &ImageListView::imageReleased, this, &MaterialDlg::slot_rightKey_clicked);
    connect(ui->vsplit, &SplitWidget::signal_mousemove, this, &MaterialDlg::onSplitMousePos);

    // The width is given in ems to follow the font size: 12 ems of 16 pixels make 192. Text that
    // is not a number converts to 0.
    const double ems = ternvale::OEMIni_Get("UI", "MaterialViewInitSize", "12").toDouble();
    setFixedWidth(int(ems * ternvale::CalcOneEmSize()));
    side_panel::keepWhole(this);

    loadMaterials();
}

// Defined here because destroying the owned Ui::MaterialDlg needs its complete type, which
// ui_MaterialDlg.h provides.
MaterialDlg::~MaterialDlg() = default;

// Runs at construction and after the location changes. It looks the folder up again and keeps it
// in m_folder, which the tool tip and added files use. Pictures are 3 ems square, so 48 by 48
// pixels for an em of 16.
void MaterialDlg::loadMaterials()
{
    const int em = ternvale::CalcOneEmSize();
    ui->lvwImages->setFlag(ImageListView::ShowName, false);
    ui->lvwImages->setImageSize(QSize(3 * em, 3 * em));
    m_folder = materialLibraryPath();
    ui->btnLocation->setToolTip(m_folder);
    ui->lvwImages->loadDirectory(m_folder, false);
}

void MaterialDlg::notifyLanguage()
{
    ui->retranslateUi(this);
    // retranslateUi may write the form's own tool tip over the path, so the path is put back after
    // it.
    ui->btnLocation->setToolTip(m_folder);
    side_panel::keepWhole(this);
}

void MaterialDlg::onNotifyLanguage()
{
    notifyLanguage();
}

void MaterialDlg::loadUiConfig()
{
    // The width is fixed, so the kept width is applied as a fixed width.
    if (const int width = side_panel::savedWidth(this, kConfigName); width > 0)
        setFixedWidth(width);
    side_panel::keepWhole(this);
}

void MaterialDlg::onSplitMousePos(int flag, QPoint pt)
{
    // The width is saved once, when the splitter is released, and not on every step of the drag.
    if (flag == SplitWidget::Released) {
        saveUiConfig();
    } else if (flag == SplitWidget::Dragged) {
        if (const int width = side_panel::draggedWidth(this, ui->vsplit, pt); width > 0)
            setFixedWidth(width);
    }
}

// setupUi connects this slot by its name, so renaming the slot or the button breaks the link.
void MaterialDlg::on_btnAddFile_clicked()
{
    const QString chosen = FileDialogProxy::getOpenFileName(
        this, QObject::tr("Select files to add to the material library"), QString(),
        QStringLiteral("Images (*.png *.bmp *.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return;
    // The folder may be a stored location that has been removed since it was loaded.
    ensureFolderExists(m_folder);
    const QString target = m_folder + QDir::separator() + QFileInfo(chosen).fileName();
    // QFile::copy never replaces a picture already in the library.
    if (QFile::copy(chosen, target))
        ui->lvwImages->addFile(target);
}

void MaterialDlg::on_btnLocation_clicked()
{
    const QString chosen = FileDialogProxy::getExistingDirectory(
        this, QObject::tr("Specify the storage directory for the material library"), materialLibraryPath());
    // An empty result means the user cancelled, and the present library stays.
    if (chosen.isEmpty())
        return;
    UiParam param = UiParamMgr::instance()->get();
    param.storeLocation = chosen.toUtf8().toStdString();
    UiParamMgr::instance()->set(param);
    UiParamMgr::instance()->save();
    // Has to follow the store above: loadMaterials asks materialLibraryPath, which reads the
    // location back from UiParamMgr.
    loadMaterials();
}

void MaterialDlg::pickImage(const ImageListView::Image& img)
{
    DrawToolInteractive* tools = DrawToolInteractive::instance();
    auto* tool = dynamic_cast<MaterialTool*>(tools->currentTool());
    // A press counts only while the material tool is current; with any other tool, or none, it is
    // ignored.
    if (tool == nullptr)
        return;
    // The path is set before the tool is selected again, so the selection already finds the new
    // picture.
    tool->setFilePath(img.path);
    tools->setCurrentToolType(Tool_Material);
}

void MaterialDlg::slot_rightKey_clicked(ImageListView::Image& img, Qt::MouseButton button, QModelIndex& index)
{
    // The mouse button is not tested here; it is passed on with the picture and its index.
    side_panel::offerDelete(this, ui->lvwImages, img, button, index, tr("delete"));
}
