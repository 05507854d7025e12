// The pencil tool.
#include "PencilTool.h"

#include "SmoothCurveGenerator.h"
#include "canvas/PictureObject.h"
#include "canvas/handles/VertexCollisionItem.h"
#include "doc/actionGroupGuard.h"
#include "editor/CanvasView.h"
#include "editor/DocScene.h"
#include "editor/DrawToolInteractive.h"
#include "editor/PencilHooks.h"
#include "editor/Scene.h"
#include "qovlink/qovDoc.h"
#include "shape/imageEntity.h"
#include "utils/image.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Collects freehand strokes in m_dsPencil and turns them into one picture when the tool is left. A
// press starts a stroke, moves extend it and a release ends it. The constructor registers this
// pointer, the history hook and the PencilHooks callbacks, through which the rest of the editor
// undoes, previews, saves or discards strokes. quit renders the strokes, adds the image to the
// document and fits it over the place where they were drawn; m_finished tells it whether there is
// still something to save.
PencilTool* g_pencilTool = nullptr;

// Finds the tool through the global pointer and reports false when there is none or when it has no
// stroke to move.
bool takeStroke(bool redo)
{
    return g_pencilTool != nullptr && (redo ? g_pencilTool->reDo() : g_pencilTool->unDo());
}

// A stroke's width in millimetres for its line width.
constexpr double kWidthPerStep = 0.3;

// Copies the picture pixel by pixel; the result is null when the image cannot be allocated, and
// quit then adds nothing.
std::shared_ptr<utils::Image> toImage(const QImage& picture)
{
    // This format fixes the byte order as red, green, blue, alpha on every platform, which the
    // indexing below relies on.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGBA8888);
    auto image = utils::Image::makeImage(uint32_t(rgb.width()), uint32_t(rgb.height()), utils::Color::Transparent);
    if (!image)
        return image;
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* row = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // Four bytes per pixel: x = 3 starts at byte 12 of the row.
            const uchar* p = row + 4 * x;
            image->setPixel(uint32_t(x), uint32_t(y), utils::rgba_t{p[0], p[1], p[2], p[3]});
        }
    }
    return image;
}

}  // namespace

PencilTool::PencilTool() : DrawTool(Tool_Pencil)
{
    m_dsPencil.fixedDpi = 1;
    m_dsPencil.flag4 = false;
    m_dsPencil.dpiX = m_dsPencil.dpiY = 200;
    m_dsPencil.dotTime = 100;
    m_downHandle = new VertexCollisionItem(nullptr, -1, 6, 6);
    m_currentHandle = new VertexCollisionItem(nullptr, -1, 6, 6);
    for (VertexCollisionItem* h : {m_downHandle, m_currentHandle}) {
        h->setColorA(QColor(155, 155, 255));
        h->setColorB(QColor(155, 155, 255));
    }
    g_pencilTool = this;
    DocScene::setPencilHistoryHook(&takeStroke);
    PencilHooks hooks;
    hooks.setLineWidthIndex = [this](int index) { setLineWidthIndex(index); };
    hooks.saveClose = [this] { saveClose(); };
    hooks.noSaveClose = [this] { noSaveClose(); };
    // Builds the preview from the live strokes at each call, with the same width factor and
    // smoothing settings as renderDrawing, so that the preview and the saved picture agree.
    hooks.strokes = [this] {
        std::vector<PencilStrokePreview> out;
        out.reserve(m_dsPencil.lines.size());
        for (const DS_PencilLine& line : m_dsPencil.lines) {
            QList<QPointF> points;
            points.reserve(int(line.points.size()));
            for (const PointF2d& p : line.points)
                points.append(QPointF(float(p.x), float(p.y)));
            // A line width of 1 gives 0.3 mm, a line width of 5 gives 1.5 mm.
            out.push_back({line.lineWidth * kWidthPerStep, SmoothCurveGenerator::generateSmoothCurve(points, false, 0.5, 2)});
        }
        return out;
    };
    PencilHooks::set(std::move(hooks));
}

PencilTool::~PencilTool()
{
    // Only the registered tool clears the hooks: a tool constructed later has replaced them with
    // its own, and these must survive. The callbacks capture this, so they may not outlive the
    // object they point to.
    if (g_pencilTool == this) {
        g_pencilTool = nullptr;
        DocScene::setPencilHistoryHook(nullptr);
        PencilHooks::set({});
    }
    // The items are taken out of the scene before the handles that own them are deleted.
    removeItem(m_downHandle->item());
    removeItem(m_currentHandle->item());
    delete m_downHandle;
    delete m_currentHandle;
}

bool PencilTool::mousePressEvent(QGraphicsSceneMouseEvent* event, Scene* scene)
{
    if (event->button() != Qt::LeftButton)
        return true;
    DS_PencilLine line;
    line.marker = -1;
    // The index counts from 0 but the width from 1, so index 0 still draws a visible 0.3 mm line.
    line.lineWidth = m_lineWidthIndex + 1;
    line.points.type = 1;
    // The stroke starts with the press point, so a stroke that was really dragged has at least two
    // points.
    line.push(mouseDownPosition2d());
    m_dsPencil.push(line);
    setProp(&m_pencilObject, false);
    m_scene = scene;
    m_drawing = true;
    // From here on quit has strokes to save, until they are saved or discarded.
    m_finished = false;
    return true;
}

bool PencilTool::mouseMoveEvent(QGraphicsSceneMouseEvent*, Scene*)
{
    // Only a stroke begun by a left press grows; moves without a press leave the last stroke
    // alone.
    if (!m_dsPencil.lines.empty() && m_drawing)
        m_dsPencil.lines.back().push(mouseCurrentPosition2d());
    return true;
}

bool PencilTool::mouseReleaseEvent(QGraphicsSceneMouseEvent*, Scene*)
{
    // A click draws nothing.
    if (!m_dsPencil.lines.empty() && m_drawing && m_dsPencil.lines.back().points.size() < 2)
        m_dsPencil.lines.pop_back();
    m_drawing = false;
    return true;
}

void PencilTool::setProp(PencilObject* object, bool)
{
    if (s_snapGrid) {
        m_currentHandle->move(mouseCurrentPosition().x(), mouseCurrentPosition().y(), true);
        m_downHandle->move(mouseDownPosition().x(), mouseDownPosition().y(), true);
    }
    PencilObject::setProp(std::dynamic_pointer_cast<ImageEntity>(object->sdk_shape()), m_dsPencil);
    object->forceRedraw(true);
}

bool PencilTool::unDo()
{
    if (m_dsPencil.lines.empty())
        return false;
    // The newest stroke moves to the end of redoLines, so reDo returns strokes in reverse order of
    // their removal: after undoing C and then B, the first redo brings back B.
    m_dsPencil.redoLines.push_back(m_dsPencil.lines.back());
    m_dsPencil.lines.pop_back();
    return true;
}

bool PencilTool::reDo()
{
    if (m_dsPencil.redoLines.empty())
        return false;
    m_dsPencil.lines.push_back(m_dsPencil.redoLines.back());
    m_dsPencil.redoLines.pop_back();
    return true;
}

// Saving is simply leaving the tool, because quit stores unfinished work itself.
void PencilTool::saveClose() { quit(); }

void PencilTool::noSaveClose()
{
    // Set so that a later quit finds nothing to save and only removes the items from the scene.
    m_finished = true;
    m_drawing = false;
    m_dsPencil.lines.clear();
    m_dsPencil.redoLines.clear();
    if (m_scene != nullptr && m_scene->view() != nullptr)
        m_scene->view()->viewport()->update();
}

QRectF PencilTool::drawingBounds(const DS_Pencil& pencil)
{
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() is needed here because min() of a float is the smallest positive value, which would
    // spoil the maximum of negative coordinates.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    bool any = false;
    for (const DS_PencilLine& line : pencil.lines)
        for (const PointF2d& p : line.points) {
            any = true;
            minX = std::min(minX, float(p.x));
            minY = std::min(minY, float(p.y));
            maxX = std::max(maxX, float(p.x));
            maxY = std::max(maxY, float(p.y));
        }
    if (!any)
        return QRectF();
    // The margin gives even a single point an area: (10, 20) yields a box from (5, 15) to (15,
    // 25), so the box is empty only when there are no points.
    return QRectF(QPointF(minX - kMarginMm, minY - kMarginMm), QPointF(maxX + kMarginMm, maxY + kMarginMm));
}

QImage PencilTool::renderDrawing(const DS_Pencil& pencil)
{
    const QRectF box = drawingBounds(pencil);
    if (box.isEmpty())
        return QImage();
    // 10 pixels per millimetre, less for a drawing that would not fit a picture.
    double scale = kPixelsPerMm;
    const double side = std::max(box.width(), box.height()) * scale;
    // The longer side is brought down to the limit first, then the total pixel count is checked
    // with the reduced scale.
    if (side > utils::Image::kMaxSide)
        scale *= utils::Image::kMaxSide / side;
    const double pixels = box.width() * scale * box.height() * scale;
    // The pixel count grows with the square of the scale, hence the root: four times too many
    // pixels halve the scale.
    if (pixels > double(utils::Image::kMaxPixels))
        scale *= std::sqrt(double(utils::Image::kMaxPixels) / pixels);
    // Rounding down could give 0 for a very narrow drawing, and a QImage without width or height
    // is null.
    const int w = std::max(1, int(box.width() * scale));
    const int h = std::max(1, int(box.height() * scale));
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    for (const DS_PencilLine& line : pencil.lines) {
        // The pen width follows the scale, so strokes keep their proportion in a reduced picture;
        // at 10 pixels per millimetre a line width of 1 is 3 pixels.
        QPen pen(QBrush(Qt::black), line.lineWidth * kWidthPerStep * scale, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        QList<QPointF> points;
        points.reserve(int(line.points.size()));
        // Image rows run downwards while the drawing's y runs upwards, so y is subtracted from the
        // height: a point 5 mm above box.top() lands 50 pixels above the lower edge at full scale.
        for (const PointF2d& p : line.points)
            points.append(QPointF(float((p.x - box.left()) * scale), float(h - (p.y - box.top()) * scale)));
        // Each stroke is smoothed and drawn once: the cost follows the number of points.
        painter.drawPath(SmoothCurveGenerator::generateSmoothCurve(points, false, 0.5, 2));
    }
    painter.end();
    return picture;
}

void PencilTool::quit()
{
    // A null or different kind of scene gives a null document, and then no picture is created.
    auto* docScene = dynamic_cast<DocScene*>(m_scene.data());
    std::shared_ptr<QovDoc> doc = docScene != nullptr ? docScene->m_doc : nullptr;
    // Strokes of a scene that has closed meanwhile are dropped.
    if (!m_finished && m_scene.isNull())
        noSaveClose();
    if (!m_finished && m_scene != nullptr) {
        const QRectF box = drawingBounds(m_dsPencil);
        const QImage picture = renderDrawing(m_dsPencil);
        std::shared_ptr<utils::Image> image = picture.isNull() ? nullptr : toImage(picture);
        if (doc && image) {
            ShapeList added;
            {
                // The new picture, its settings and its place are one step.
                ActionGroupGuard group(doc);
                std::shared_ptr<ShapeEntity> shape = doc->createShapeFromImage(image, PointF2d(0, 0));
                auto entity = std::dynamic_pointer_cast<ImageEntity>(shape);
                if (entity) {
                    // Works on a copy, so the defaults shared with the picture tool stay
                    // unchanged.
                    DS_Picture settings = PictureObject::ds_picture;
                    settings.filePath.clear();
                    settings.dpiX = settings.dpiY = 400;
                    settings.fixedDpi = 1;
                    settings.flag4 = true;
                    settings.segmentParam.method = kSegmentNone;
                    PictureObject::setProp(entity, settings);
                    added = ShapeList{shape};
                    doc->editShape(added, entity, DatafeedEntityList());
                    // The picture covers the strokes where they were drawn.
                    const RectF2d r = entity->range;
                    // The range is a divisor below, so a picture without extent is left where it
                    // is.
                    if (r.width > 0 && r.height > 0) {
                        // One factor for both directions keeps the aspect ratio: a box 50 wide
                        // over a picture 25 wide scales by 2.
                        const float f = float(box.width() / r.width);
                        doc->scale(added, f, f, PointF2d(r.x + r.width / 2, r.y + r.height / 2));
                        // Scaling has changed the range, so it is read again before its centre is
                        // moved to the centre of the box.
                        const RectF2d s = entity->range;
                        doc->translateTo(added, float(box.center().x()), float(box.center().y()),
                                         PointF2d(s.x + s.width / 2, s.y + s.height / 2));
                    }
                }
            }
            // Runs after the group's block has closed; the list is empty when no picture came
            // about.
            if (!added.empty()) {
                doc->selectShape(added);
                emit docScene->signal_shapeAdded(true);
            }
        }
        // Marks the work as done, so a second quit does not add the picture again.
        m_finished = true;
        m_drawing = false;
        m_dsPencil.lines.clear();
        m_dsPencil.redoLines.clear();
        if (m_scene->view() != nullptr)
            m_scene->view()->viewport()->update();
    }
    // The helper items leave the scene on every quit, whether or not there was anything to save.
    removeItem(&m_pencilObject);
    removeItem(m_downHandle->item());
    removeItem(m_currentHandle->item());
}
