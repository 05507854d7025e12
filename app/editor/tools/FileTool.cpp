// The vector file tool and the placing of chosen files.
#include "FileTool.h"

#include "PictureTool.h"
#include "editor/CanvasView.h"
#include "editor/DocScene.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "qovlink/qovDoc.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>

#include <algorithm>
#include <typeinfo>

// Brings files into a document through a file dialog, a click on the canvas or a path chosen
// elsewhere. Vector files from these routes meet in openVectorFile, where a worker reads the file
// into a scratch document and the resulting shape is added to the real one afterwards. The callers
// then rebuild the scene with readDocumentObject. A PDF read this way yields no shape: it goes to
// the scene's openPdf and sets m_isPdf, from which start picks the next tool.
bool FileTool::m_isPdf = false;

namespace {

QWidget* parentOf(Scene* scene) { return scene != nullptr ? scene->view() : nullptr; }

// A drawing larger than the work area keeps its size unless the operator asks to shrink it
// into the work area (uniformly, about its centre).
void fitAsAsked(ShapeEntity& shape)
{
    const UiParam ui = UiParamMgr::instance()->get();
    const double w = shape.range.width, h = shape.range.height;
    const double areaW = ui.viewAreaWidth, areaH = ui.viewAreaHeight;
    // No question is asked when the work area has no size or the drawing fits it in both
    // directions.
    if (areaW <= 0 || areaH <= 0 || (w <= areaW && h <= areaH))
        return;
    if (PictureTool::TipsDialog(nullptr, int(w), int(h)) != 1)
        return;
    // Starting at 1 means the drawing is never enlarged, and the smaller ratio wins: 300 x 100 in
    // an area of 150 x 100 gives min(1, 0.5, 1) = 0.5, so 150 x 50.
    double s = 1.0;
    if (w > 0)
        s = std::min(s, areaW / w);
    if (h > 0)
        s = std::min(s, areaH / h);
    shape.scale(shape.range.x + w / 2, shape.range.y + h / 2, s, s);
    shape.generateLogicPath();
}

}  // namespace

FileTool::FileTool() : DrawTool(Tool_File) { m_isPdf = false; }

ToolType FileTool::start(Scene* scene)
{
    doOpenFile(scene);
    // Leaving the tool on the way (nothing chosen) already made another one current.
    ToolType next = DrawToolInteractive::instance()->currentToolType();
    // If the file tool is still current, an import was attempted and the kind of file decides what
    // follows; a tool made current on the way is kept.
    if (next == Tool_File)
        next = m_isPdf ? Tool_Pdf : Tool_Pick;
    if (CanvasView* view = scene->view())
        view->setToolType(next);
    return next;
}

bool FileTool::isDroppableVectorSuffix(const QString& s)
{
    return s == "dxf" || s == "plt" || s == "ai" || s == "svg" || s == "pdf";
}

bool FileTool::isPlacingVectorSuffix(const QString& s) { return s == "svg" || s == "dxf" || s == "plt" || s == "ai"; }

QString FileTool::fileFilter() { return QStringLiteral("VectorFile (*.dxf *.plt *.ai *.svg)"); }

FileTool::ReadResult FileTool::readVectorFile(QString path, DocScene* scene, std::shared_ptr<QovDoc> scratch,
                                              PointF2d position)
{
    ReadResult result;
    // The scene converts a PDF itself, so scratch stays unused and the shape stays null.
    if (QFileInfo(path).suffix().toLower() == "pdf") {
        result.pdf = true;
        result.ok = scene != nullptr && scene->openPdf(path);
        return result;
    }
    if (!scratch)
        return result;
    // Kept in a variable because the call below takes a raw pointer into it.
    const std::wstring file = path.toStdWString();
    result.shape = scratch->createVectorGraph(file.c_str(), nullptr, nullptr, &position);
    result.ok = result.shape != nullptr;
    return result;
}

bool FileTool::openVectorFile(QString path, DocScene* scene, PointF2d position, int)
{
    if (scene == nullptr || !scene->m_doc)
        return false;
    // This copy keeps the document alive until the shape is added, even if the scene's own pointer
    // changes meanwhile.
    std::shared_ptr<QovDoc> doc = scene->m_doc;
    // The file is read into a document of its own with this document's pens.
    auto scratch = std::make_shared<QovDoc>();
    scratch->setQovPenArray(doc->getQovPenArray());
    scratch->setDefaultPenId(doc->getDefaultPenId());
    Worker<ReadResult, QString, DocScene*, std::shared_ptr<QovDoc>, PointF2d> worker(&FileTool::readVectorFile, path,
                                                                                      scene, scratch, position);
    WaitingDialog::show(&worker, QCoreApplication::translate("FileTool", "Opening file, please wait for a minute"),
                        WaitingDialog::WaitingTitle(), parentOf(scene));
    // Read as soon as show returns, so this relies on show not returning before the worker has
    // finished.
    const ReadResult& read = worker.result();
    if (read.pdf) {
        m_isPdf = true;
        return read.ok;
    }
    if (!read.shape)
        return false;
    // Done after the worker's part because it may ask the operator, and before addShape so that
    // the shape enters the document at its final size.
    fitAsAsked(*read.shape);
    // addShape reports success as 0.
    return doc->addShape(ShapeList{read.shape}) == 0;
}

bool FileTool::waitOpenVectorFile(QString path, DocScene* scene, PointF2d position)
{
    // True means there was no document to import into; once an import has been tried the result is
    // false, whether or not it worked.
    if (scene == nullptr || !scene->m_doc)
        return true;
    const bool ok = openVectorFile(path, scene, position, 1);
    if (!ok)
        CMessageBox::showMes(parentOf(scene), Translate::failString(), CMessageBox::MSG_STRING_TIP(), 8);
    scene->blockSignals(false);
    scene->readDocumentObject({});
    // Taking the last object as the new one relies on the rebuilt list ending with the newest
    // shape. A PDF is left out because its import adds no shape here.
    if (ok && QFileInfo(path).suffix().toLower() != "pdf" && !scene->objList().empty()) {
        scene->setItemsSelected({scene->objList().back()}, true);
        emit scene->signal_shapeAdded(true);
    }
    return false;
}

// The result depends on the suffix alone, not on whether the import worked: false for a PDF, which
// keeps mouseReleaseEvent from leaving the tool.
bool FileTool::importChosen(const QString& path, Scene* scene, PointF2d position)
{
    waitOpenVectorFile(path, dynamic_cast<DocScene*>(scene), position);
    return QFileInfo(path).suffix().toLower() != "pdf";
}

bool FileTool::doOpenFile(Scene* scene)
{
    m_isPdf = false;
    const QString path = FileDialogProxy::getOpenFileName(parentOf(scene), QObject::tr("Open File"), QString(),
                                                          fileFilter());
    auto* docScene = dynamic_cast<DocScene*>(scene);
    if (path.isEmpty() || docScene == nullptr || !docScene->m_doc) {
        leaveCurrentTool();
        return true;
    }
    // There is no press point when the import starts from the toolbar, so the origin is used.
    return importChosen(path, scene, PointF2d(0, 0));
}

bool FileTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::LeftButton) {
        leaveCurrentTool();
        return false;
    }
    const QString path = FileDialogProxy::getOpenFileName(parentOf(scene), QObject::tr("Open File"), QString(),
                                                          fileFilter());
    auto* docScene = dynamic_cast<DocScene*>(scene);
    if (path.isEmpty() || docScene == nullptr || !docScene->m_doc) {
        leaveCurrentTool();
        return true;
    }
    if (importChosen(path, scene, mouseDownPosition2d()))
        leaveCurrentTool();
    return false;
}

bool FileTool::placeFile(DrawTool* tool, QString& path, Scene* scene, const QString& missingText,
                         QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        tool->leaveCurrentTool();
        return false;
    }
    DrawTool* current = DrawToolInteractive::instance()->currentTool();
    // typeid compares the actual classes, so a release that arrives after another kind of tool has
    // become current places nothing.
    if (current == nullptr || typeid(*current) != typeid(*tool))
        return true;
    if (path.isEmpty()) {
        tool->leaveCurrentTool();
        return true;
    }
    const QString file = QString::fromUtf8(path.toUtf8());
    if (!QFile::exists(file)) {
        // The tool stays, with its path, so the operator sees the warning again.
        CMessageBox::showMes(nullptr, missingText, CMessageBox::MSG_STRING_WARN(), 1);
        return true;
    }
    const bool vector = isPlacingVectorSuffix(QFileInfo(file).suffix().toLower());
    auto* docScene = dynamic_cast<DocScene*>(scene);
    if (docScene == nullptr || !docScene->m_doc)
        return true;
    // Signals stay blocked while the document changes and are let through again before the
    // rebuild; a return added in between would leave the scene silent.
    docScene->blockSignals(true);
    const PointF2d position = mouseDownPosition2d();
    bool ok = false;
    if (vector) {
        ok = openVectorFile(file, docScene, position, 1);
        if (!ok)
            CMessageBox::showMes(parentOf(scene), Translate::failString(), CMessageBox::MSG_STRING_TIP(), 8);
    } else {
        ok = PictureTool::openImageFile(file, docScene, position, true);
    }
    docScene->blockSignals(false);
    docScene->readDocumentObject({});
    if (ok)
        emit docScene->signal_shapeAdded(true);
    // path refers to the caller's own string, so emptying it keeps a later release from placing
    // the same file twice. This happens after a failed import too.
    path.clear();
    tool->leaveCurrentTool();
    return false;
}
