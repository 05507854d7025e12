// The clipboard shared by every document scene, files dropped on the view and the conversion
// of PDF pages.
#include "DocScene.h"

#include "BusyCursor.h"
#include "DrawToolInteractive.h"
#include "PictureConversions.h"
#include "qovlink/qovDoc.h"
#include "tools/FileTool.h"
#include "tools/MaterialTool.h"
#include "tools/PictureTool.h"
#include "widgets/CMessageBox.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <mutex>

// Holds one clipboard for all document scenes, imports dropped files by their suffix and converts
// PDF pages into files. The clipboard keeps the objects themselves, not copies: shared pointers
// let cut objects live on, and pasteObj() reads their shapes only when it runs. copyObj() also
// notes the source document and the centre from which later pastes step on.
InteractiveObjectList DocScene::s_pasteObjs;
QPointF DocScene::s_pastePositon(0, 0);
QPointF DocScene::s_pastePositionStep(5.0, 5.0);

namespace {

// The document the clipboard's objects came from: their copies keep its data sources.
std::weak_ptr<QovDoc> g_pasteSource;

// The folder of the last PDF conversion: its pages stay until they are placed, and the
// folder goes with the next conversion or at exit.
std::mutex g_pdfFolderLock;
// Guarded by the lock above because openPdf() may run on any thread.
std::unique_ptr<QTemporaryDir> g_pdfFolder;

}  // namespace

bool DocScene::isPasteable() { return !s_pasteObjs.empty(); }

void DocScene::setPastePositionStep(float x, float y) { s_pastePositionStep = QPointF(x, y); }

void DocScene::copyObj()
{
    BusyCursor busy(10, true);
    // Copying with nothing selected empties the clipboard.
    s_pasteObjs = selectedObjList(false);
    g_pasteSource = m_doc;
    bool ok = false;
    const QRectF box = itemsBoundray(s_pasteObjs, &ok);
    if (ok)
        s_pastePositon = box.center();
}

void DocScene::cutObj()
{
    // The right is asked for before copyObj(), so a refused cut leaves the clipboard as it was.
    if (m_doc && !selectedObjList(false).empty() && !mayEditDoc())
        return;
    copyObj();
    if (!m_doc || s_pasteObjs.empty())
        return;
    BusyCursor busy(10, true);
    ShapeList shapes;
    for (const auto& o : s_pasteObjs)
        if (o && o->sdk_shape())
            shapes.push_back(o->sdk_shape());
    m_doc->delShape(shapes);
    emit signal_shapeRemoved();
}

void DocScene::pasteObj(QPointF* point)
{
    if (s_pasteObjs.empty() || !m_doc || !mayEditDoc())
        return;
    BusyCursor busy(10, true);
    QPointF target;
    if (point != nullptr) {
        target = *point;
    } else {
        // From a centre of (20, 30) and a step of (5, 5), pastes land at (25, 35), then (30, 40).
        // A paste at a given point does not advance this position.
        target = s_pastePositon + s_pastePositionStep;
        s_pastePositon = target;
    }
    ShapeList shapes;
    for (const auto& o : s_pasteObjs)
        if (o && o->sdk_shape())
            shapes.push_back(o->sdk_shape());
    // The source is held weakly, so the clipboard does not keep a closed document alive; lock()
    // then gives null.
    const ShapeList copies = m_doc->copyShape(shapes, g_pasteSource.lock(), PointF2d(target.x(), target.y()));
    if (copies.empty())
        return;
    m_doc->selectShape(copies);
    emit signal_shapeAdded(true);
}

void DocScene::on_signal_dropFile(QString file, PointF2d p)
{
    if (!file.isEmpty()) {
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (PictureTool::isPictureSuffix(suffix)) {
            PictureTool::openImageFile(file, this, p, false);
        } else if (FileTool::isDroppableVectorSuffix(suffix)) {
            FileTool::waitOpenVectorFile(file, this, p);
        } else {
            CMessageBox::showMes(nullptr, tr("Unsupported file format"), CMessageBox::MSG_STRING_TIP(), 8);
        }
    }
    // The material tool is left after every drop, including a refused one.
    DrawToolInteractive* tools = DrawToolInteractive::instance();
    if (dynamic_cast<MaterialTool*>(tools->currentTool()) != nullptr)
        tools->currentTool()->leaveCurrentTool();
    updateCollision();
}

bool DocScene::openPdf(QString file)
{
    QString folder;
    {
        std::lock_guard<std::mutex> lock(g_pdfFolderLock);
        // The new folder is made first; the assignment then destroys the old QTemporaryDir, which
        // deletes its pages.
        g_pdfFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/pdfpages-XXXXXX");
        if (g_pdfFolder->isValid())
            folder = g_pdfFolder->path();
        else
            qDebug() << "openPdf: no folder for the pages";
    }
    int count = 0;
    std::shared_ptr<PictureConversions> conversions = PictureConversions::installed();
    if (!folder.isEmpty() && conversions)
        count = conversions->pdfToSvg(file, QDir(folder).filePath("pdf.svg"));
    // Sent on failure too, with a count of 0 and perhaps an empty folder, so receivers must check
    // the count.
    emit signal_pdf_open(count, folder);
    // The scene's items belong to the GUI thread.
    QMetaObject::invokeMethod(this, [this] { postDocChangedMsg(); }, Qt::QueuedConnection);
    return count > 0;
}
