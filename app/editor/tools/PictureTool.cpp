// The picture tool and the tracing of pictures.
#include "PictureTool.h"

#include "canvas/PictureObject.h"
#include "doc/actionGroupGuard.h"
#include "editor/CanvasView.h"
#include "editor/DocScene.h"
#include "editor/PictureConversions.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDoc.h"
#include "shape/imageEntity.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/ImportTipsDialog.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Places picture files in the document and traces existing pictures into vector shapes. Both ways
// of placing, the dialog opened by start and the click handled by mouseReleaseEvent, end in
// openImageFile, which creates the shape, applies the settings and selects it. Tracing is split in
// three: convertImages2Vectors gathers the images, a Worker runs convertToVectors on a scratch
// document, and the results then replace the pictures in the real one. The two lists are matched
// by index, so a failed item keeps its slot.
QWidget* dialogParent(Scene* scene) { return scene != nullptr ? scene->view() : nullptr; }

void reportFailure(QWidget* parent, const QString& text)
{
    CMessageBox::showMes(parent, text, CMessageBox::MSG_STRING_TIP(), 8);
}

}  // namespace

// Writes into the static PictureObject::ds_picture, so these values become the defaults for every
// later copy of it, including the one openImageFile takes.
PictureTool::PictureTool() : DrawTool(Tool_Picture)
{
    DS_Picture& d = PictureObject::ds_picture;
    d.segmentParam.method = kSegmentNone;
    d.dualDirection = true;
    d.fixedDpi = 1;
    d.dpiX = d.dpiY = 400;
    d.dotTime = 200;
}

// Asks for the file at once and hands over to the pick tool whatever the outcome, so no click in
// the scene is needed.
ToolType PictureTool::start(Scene* scene)
{
    doOpenFile(scene);
    return Tool_Pick;
}

// Compares exactly, so the caller must lower the case first: "PNG" is refused.
bool PictureTool::isPictureSuffix(const QString& lowerSuffix)
{
    return lowerSuffix == "png" || lowerSuffix == "bmp" || lowerSuffix == "jpg" || lowerSuffix == "jpeg";
}

QString PictureTool::fileFilter() { return QStringLiteral("Images (*.png *.bmp *.jpg *.jpeg)"); }

// Serves as the document's oversizePrompt. A remembered answer other than 0 is returned without a
// dialog; otherwise accepting gives 1 and anything else 2.
int PictureTool::TipsDialog(void*, int, int)
{
    const int remembered = UiParamMgr::instance()->get().IsTips;
    if (remembered != 0)
        return remembered;
    ImportTipsDialog dialog(nullptr);
    return dialog.exec() == QDialog::Accepted ? 1 : 2;
}

bool PictureTool::openImageFile(QString path, DocScene* scene, PointF2d position, bool skipListUpdate)
{
    if (scene == nullptr || !scene->m_doc)
        return false;
    std::shared_ptr<QovDoc> doc = scene->m_doc;
    // Installed before createImage, so that the prompt is in place while the picture is being
    // created.
    doc->oversizePrompt = &PictureTool::TipsDialog;
    // A named string keeps the buffer behind c_str() alive during the call.
    const std::wstring file = path.toStdWString();
    std::shared_ptr<ShapeEntity> shape = doc->createImage(file.c_str(), nullptr, position);
    // A failed creation and a shape of another kind both end as null here and are reported as
    // false.
    auto picture = std::dynamic_pointer_cast<ImageEntity>(shape);
    if (!picture)
        return false;
    // A copy, so the path and resolution of this picture do not leak into the shared defaults.
    DS_Picture settings = PictureObject::ds_picture;
    settings.dpiX = settings.dpiY = 400;
    settings.fixedDpi = 1;
    settings.flag4 = true;
    // Stored as UTF-8; convertImages2Vectors decodes it the same way for its failure message.
    settings.filePath = path.toUtf8().toStdString();
    PictureObject::setProp(picture, settings);
    const ShapeList list{shape};
    doc->editShape(list, shape, DatafeedEntityList());
    doc->selectShape(list);
    if (!skipListUpdate)
        emit scene->signal_shapeAdded(true);
    return true;
}

// Returns true when nothing was opened for lack of a path or document, and false once opening was
// attempted, even if that failed and was reported.
bool PictureTool::doOpenFile(Scene* scene)
{
    leaveCurrentTool();
    const QString path = FileDialogProxy::getOpenFileName(dialogParent(scene), QObject::tr("Open File"), QString(),
                                                          fileFilter());
    auto* docScene = dynamic_cast<DocScene*>(scene);
    if (path.isEmpty() || docScene == nullptr || !docScene->m_doc) {
        leaveCurrentTool();
        return true;
    }
    if (!openImageFile(path, docScene, PointF2d(0, 0), false))
        reportFailure(dialogParent(scene), Translate::failString());
    return false;
}

bool PictureTool::mouseReleaseEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    // Any button other than the left one leaves the tool without asking for a file.
    if (event->button() != Qt::LeftButton) {
        leaveCurrentTool();
        return false;
    }
    QString path = FileDialogProxy::getOpenFileName(dialogParent(scene), QObject::tr("Open File"), QString(),
                                                    fileFilter());
    auto* docScene = dynamic_cast<DocScene*>(scene);
    if (path.isEmpty() || docScene == nullptr || !docScene->m_doc) {
        leaveCurrentTool();
        return true;
    }
    const PointF2d position = mouseDownPosition2d();
    // A picture wider or higher than 100 m at its own resolution is reduced to that first.
    QImage picture(path);
    // A file that QImage cannot read skips the reduction and goes to openImageFile unchanged.
    if (!picture.isNull()) {
        // Dots per metre times 100 is the pixel limit: 3780 dots per metre allow 378000 pixels, so
        // a picture of 400000 x 1000 shrinks to 378000 x 945.
        const int lx = int(float(picture.dotsPerMeterX()) * 100.0f);
        const int ly = int(float(picture.dotsPerMeterY()) * 100.0f);
        // The limits must be positive, as a picture with a resolution of 0 would otherwise be
        // scaled to nothing.
        if (lx > 0 && ly > 0 && (picture.width() > lx || picture.height() > ly)) {
            const QString suffix = QFileInfo(path).suffix();
            const QString copy = QString::fromStdString(
                                     QovDirMgr::filePath(QovDirMgr::systemPath(), L"temp").getPathA())
                                 + "." + suffix;
            // The path changes only after the copy was written; if saving fails, the original file
            // is used.
            if (picture.scaled(lx, ly, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(copy))
                path = copy;
        }
    }
    if (!openImageFile(path, docScene, position, false))
        reportFailure(dialogParent(scene), Translate::failString());
    leaveCurrentTool();
    return false;
}

// Writes the picture to a temporary bitmap, has it traced and returns the path of the SVG, which
// the caller must delete. An empty string means failure: no picture, folder or converter, a failed
// save or a failed trace.
QString PictureTool::convertToVectorFile(const QImage& picture, const QString& folder)
{
    std::shared_ptr<PictureConversions> conversions = PictureConversions::installed();
    if (picture.isNull() || folder.isEmpty() || !conversions)
        return QString();
    if (!QFileInfo::exists(folder))
        QDir(QDir::tempPath()).mkpath(folder);
    const QString bmp = QDir(folder).filePath(QString("%1.bmp").arg(QDateTime::currentMSecsSinceEpoch()));
    bool saved = false;
    if (picture.hasAlphaChannel()) {
        // The tracer sees transparent parts as white.
        QImage flat(picture.size(), picture.format());
        flat.fill(QColor(Qt::white).rgb());
        QPainter painter(&flat);
        painter.drawImage(0, 0, picture);
        painter.end();
        saved = flat.save(bmp, "bmp");
    } else {
        saved = picture.save(bmp, "bmp");
    }
    if (!saved)
        return QString();
    const QFileInfo info(bmp);
    const QString base = QDir::toNativeSeparators(info.absolutePath()) + QDir::separator() + info.completeBaseName();
    QString svg = base + ".svg";
    // Looks for a free name: base.svg, then base1.svg, base2.svg and so on.
    for (int n = 1; QFileInfo::exists(svg); ++n)
        svg = base + QString::number(n) + ".svg";
    const int result = conversions->img2svg(bmp, svg);
    qDebug() << "img2svg ret:" << result;
    if (result != 0) {
        // A failed trace may leave a partial file behind, so it is removed along with the result.
        QFile::remove(svg);
        svg.clear();
    }
    QFile::remove(bmp);
    return svg;
}

// Runs in the worker and touches only its own copies and the scratch document, never the document
// being edited.
std::vector<PictureTool::Traced> PictureTool::convertToVectors(std::vector<PictureToTrace> pictures,
                                                               std::shared_ptr<QovDoc> scratch)
{
    qDebug() << "PictureTool::convertToVectors";
    // One slot per input from the start; skipped pictures keep a null vector and the indices stay
    // aligned.
    std::vector<Traced> out(pictures.size());
    // A folder of this job's own; it goes with everything in it when the job ends.
    QTemporaryDir folder(QDir::tempPath() + "/trace-XXXXXX");
    if (!folder.isValid() || !scratch)
        return out;
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QString svg = convertToVectorFile(pictures[i].picture, folder.path());
        if (svg.isEmpty())
            continue;
        qDebug() << svg;
        const std::wstring file = svg.toStdWString();
        const PointF2d origin(0, 0);
        out[i].vector = scratch->createVectorGraph(file.c_str(), nullptr, nullptr, &origin);
        // The shape has been read by now, so the file need not wait for the folder to be removed.
        QFile::remove(svg);
    }
    return out;
}

void PictureTool::convertImages2Vectors(DocScene* scene, InteractiveObjectList objects)
{
    if (scene == nullptr || !scene->m_doc || !scene->mayEditDoc())
        return;
    std::shared_ptr<QovDoc> doc = scene->m_doc;
    // Everything the job needs is read here, on the GUI thread.
    std::vector<PictureToTrace> pictures;
    std::vector<PictureObject*> sources;
    for (const auto& o : objects) {
        auto* p = dynamic_cast<PictureObject*>(o.data());
        // Objects that are not pictures are kept as null with an empty image, so that sources and
        // results have the same indices.
        sources.push_back(p);
        pictures.push_back({p != nullptr ? p->getOriginalImage() : QImage()});
    }
    auto scratch = std::make_shared<QovDoc>();
    // The scratch document gets the same pens and default pen, so traced shapes refer to pens the
    // target document knows.
    scratch->setQovPenArray(doc->getQovPenArray());
    scratch->setDefaultPenId(doc->getDefaultPenId());
    Worker<std::vector<Traced>, std::vector<PictureToTrace>, std::shared_ptr<QovDoc>> worker(
        &PictureTool::convertToVectors, pictures, scratch);
    WaitingDialog::show(&worker,
                        QCoreApplication::translate("PictureTool", "Converting file, please wait for a minute"),
                        WaitingDialog::WaitingTitle(), dialogParent(scene));
    // Read only after the waiting dialog has returned; the reference is valid as long as the
    // worker lives.
    const std::vector<Traced>& traced = worker.result();
    for (size_t i = 0; i < sources.size(); ++i) {
        PictureObject* p = sources[i];
        std::shared_ptr<ShapeEntity> vector = i < traced.size() ? traced[i].vector : nullptr;
        // A failure is reported for its own item, and the loop goes on with the others.
        if (p == nullptr || !vector) {
            const QString name = p != nullptr ? QString::fromUtf8(p->prop().filePath.c_str()) : QString();
            reportFailure(dialogParent(scene), QString("%1 : %2").arg(name, Translate::failString()));
            continue;
        }
        // The vector shape takes the picture's place and width; undone as one step.
        ActionGroupGuard group(doc);
        ShapeList list{vector};
        if (doc->addShape(list) != 0)
            continue;
        const QRectF r = p->range();
        const RectF2d g = vector->range;
        // A picture 50 wide over a vector 200 wide gives 0.25. The same factor is used for the
        // height, and a vector without width keeps its size.
        const float f = g.width != 0 ? float(r.width() / g.width) : 1.0f;
        const QPointF c = r.center();
        // The move comes first: scaling about the picture's centre then leaves the already centred
        // shape in place.
        doc->translateTo(list, float(c.x()), float(c.y()), PointF2d(g.x + g.width / 2, g.y + g.height / 2));
        doc->scale(list, f, f, PointF2d(c.x(), c.y()));
        // The picture goes last, after its range has been used and the vector stands in its place;
        // inside the group, one undo brings it back.
        doc->delShape(ShapeList{p->sdk_shape()});
    }
    // Sent once after the loop rather than for each picture.
    emit scene->signal_shapeAddedOrRemoved();
}
