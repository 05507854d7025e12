// Picture objects.
#include "PictureObject.h"

#include "GeometricObjectSupport.h"
#include "ImageAbstractObject.h"
#include "PictureWork.h"
#include "Utils.h"
#include "foundation/Translate.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneWheelEvent>
#include <QPainter>
#include <QtMath>

// Draws an image entity from a cached, turned copy of its pixels and moves settings between
// entities and DS_Picture records. buildPath fills m_display from m_processed, or from the
// original image when that is null, and paint only draws this cache. Applying a record changes a
// clone that goes to applyToDoc, not the held entity. For a mouse transform,
// tellBeignTransformDrawing creates m_preview, the scale, rotate and translate handlers adjust it,
// and tellResetTransformDrawing removes it.
DS_Picture PictureObject::ds_picture;

namespace {

// Raises the path mark and the picture mark together, for settings whose change affects both.
void notifySecondAndPicture(ImageEntity& entity)
{
    entity.markPathChanged(true);
    entity.pictureChanged(true);
}

QImage greyToImage(const GreyImage& grey)
{
    if (grey.empty())
        return QImage();
    QImage image(int(grey.width), int(grey.height), QImage::Format_Grayscale8);
    // Rows are copied one at a time because QImage pads each line to a multiple of four bytes,
    // while the grey rows are packed. A picture 5 pixels wide has 8-byte lines in the QImage.
    for (uint32_t y = 0; y < grey.height; ++y)
        std::memcpy(image.scanLine(int(y)), grey.pixels.data() + size_t(y) * grey.width, grey.width);
    return image;
}

// The shape's turn, from its matrix, in degrees.
double rotationOf(const ShapeEntity& entity)
{
    // The first matrix row shows where the x axis ends up, so its angle is the turn: m11 = 0 and
    // m12 = 1 give 90 degrees.
    const Matrix2d m = entity.getMatrix();
    return qRadiansToDegrees(std::atan2(m.m12, m.m11));
}

}  // namespace

// Clearing 0xF000 takes bits 12 to 15 out of the collision mask and leaves the others as the base
// class set them.
PictureObject::PictureObject(QGraphicsItem* parent) : InteractiveObject(parent)
{
    // Scale and rotation handles, no shear handles.
    setCollisionMask(collisionMask() & ~0xF000);
    const QString name = Translate::shapeTypeString(kShapeImage);
    m_entity = std::make_shared<ImageEntity>(name.toStdString());
    setObjectName(name);
}

PictureObject::~PictureObject() { clearDrawing(); }

void PictureObject::sdk_setShape(std::shared_ptr<ShapeEntity> shape)
{
    auto image = std::dynamic_pointer_cast<ImageEntity>(shape);
    if (!image)
        return;
    image->generateLogicPath();
    m_entity = image;
    appendDirty(4);
    doRedraw(true);
}

// Each group of settings is compared with the entity before its setter overwrites the old value;
// comparing afterwards would never find a difference. Unchanged settings therefore raise no path
// mark, while the picture mark is raised near the end in every case.
void PictureObject::writeSettings(ImageEntity& e, const DS_Picture& r, bool fixedDpiFromRecord)
{
    if (!r.segmentParam.isSameEffect(e.segmentParam()))
        notifySecondAndPicture(e);
    e.setSegmentParam(r.segmentParam);
    if ((r.grayScale != 0) != e.grayScale())
        notifySecondAndPicture(e);
    e.setGrayScale(r.grayScale != 0);
    if (r.brightness != e.brightness() || r.contrast != e.contrast() || r.gamma != e.gamma())
        notifySecondAndPicture(e);
    e.setAdjust(r.brightness, r.contrast, r.gamma);

    uint8_t flags = e.optionFlags();
    // Collects the option bits in the local flags and raises the marks only for a bit that really
    // flips. The entity receives the finished byte once, after the last call.
    auto putBit = [&](uint8_t bit, bool on) {
        const uint8_t next = on ? uint8_t(flags | bit) : uint8_t(flags & ~bit);
        if (next != flags)
            notifySecondAndPicture(e);
        flags = next;
    };
    putBit(ImageEntity::kOptAutoAdjust, r.autoAdjust);
    putBit(ImageEntity::kOptReverse, r.reverse);
    putBit(ImageEntity::kOptBidirectional, r.dualDirection);
    putBit(ImageEntity::kOptFixedDpi, fixedDpiFromRecord ? r.fixedDpi != 0 : true);
    putBit(ImageEntity::kOptPowerMap, r.flag4);
    e.setOptionFlags(flags);

    // A resolution above the largest is not stored; the other one still is.
    if (r.dpiX != e.dpiX() || r.dpiY != e.dpiY())
        notifySecondAndPicture(e);
    // Zero also counts as not given, separately for each axis: a record of 0 by 300 on an entity
    // at 200 by 200 gives 200 by 300, provided 300 is within kMaxDpi.
    const uint16_t x = r.dpiX <= ImageEntity::kMaxDpi && r.dpiX > 0 ? r.dpiX : e.dpiX();
    const uint16_t y = r.dpiY <= ImageEntity::kMaxDpi && r.dpiY > 0 ? r.dpiY : e.dpiY();
    e.setDpi(x, y);
    e.setDotTime(r.dotTime);
    e.setPointPowerMap(r.powerMap);
    e.pictureChanged(true);
    e.setFilePath(r.filePath);
}

DS_Picture PictureObject::readSettings(const ImageEntity& e)
{
    DS_Picture r;
    r.segmentParam = e.segmentParam();
    r.grayScale = e.grayScale() ? 1 : 0;
    r.brightness = e.brightness();
    r.contrast = e.contrast();
    r.gamma = e.gamma();
    const uint8_t flags = e.optionFlags();
    r.autoAdjust = (flags & ImageEntity::kOptAutoAdjust) != 0;
    r.reverse = (flags & ImageEntity::kOptReverse) != 0;
    r.dualDirection = (flags & ImageEntity::kOptBidirectional) != 0;
    r.flag4 = (flags & ImageEntity::kOptPowerMap) != 0;
    // The value is fixed and does not reflect the entity's flag; PencilObject::prop replaces it
    // with an index derived from dpiX.
    r.fixedDpi = 1;
    r.dpiX = e.dpiX();
    r.dpiY = e.dpiY();
    r.dotTime = e.dotTime();
    r.powerMap = e.pointPowerMap();
    r.filePath = e.filePath();
    return r;
}

void PictureObject::setProp(std::shared_ptr<ImageEntity> entity, DS_Picture record)
{
    if (entity)
        writeSettings(*entity, record, false);
}

DS_Picture PictureObject::prop() const { return readSettings(*m_entity); }

void PictureObject::setPropertyApplyToDoc(DS_Picture record)
{
    if (!sdk_doc())
        return;
    // The settings go into a copy, so m_entity keeps its old content until the edit is applied.
    // The processed picture is refreshed before the redraw is requested, because buildPath prefers
    // it to the original.
    auto copy = std::dynamic_pointer_cast<ImageEntity>(m_entity->clone(false));
    setProp(copy, record);
    ds_picture = record;
    // The sketch method shows the processed picture; every other one the original.
    m_processed = record.segmentParam.method == 20 ? Utils::getSketchImg(getOriginalImage(), false) : QImage();
    // One undoable edit for one apply.
    geometric_object::applyToDoc(*this, copy);
    doRedraw(true);
}

QImage PictureObject::getOriginalImage() const { return greyToImage(m_entity->originalImage()); }

QImage PictureObject::rotateImage(QImage& picture) const
{
    // Qt applies the operation added last to the points first, so the picture is flipped
    // vertically and then turned. The result grows to hold the turned corners: 100 by 100 pixels
    // at 45 degrees become about 141 by 141.
    QTransform t;
    t.rotate(rotationOf(*m_entity));
    t.scale(1, -1);
    return picture.transformed(t, Qt::FastTransformation);
}

void PictureObject::buildPath()
{
    clearPainterPath();
    m_entity->generateLogicPath();
    QImage source = m_processed.isNull() ? getOriginalImage() : m_processed;
    // Without a source image the display stays null and paint draws no picture, but the frame path
    // below is still built.
    m_display = source.isNull() ? QImage() : rotateImage(source);
    const RectF2d& r = m_entity->range;
    QPainterPath path;
    path.addRect(QRectF(r.x, r.y, r.width, r.height));
    pushPath(path, 0, PathConceptType(1));
    generatePainterPath();
    setUnDirty();
}

void PictureObject::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    QPen pen = painter->pen();
    pen.setStyle(Qt::PenStyle(m_penAttribute.style));
    pen.setColor(m_penAttribute.color);
    pen.setWidth(m_penAttribute.width);
    painter->setPen(pen);
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setRenderHint(QPainter::Antialiasing, !s_drawAliasing);
    // The whole cached image is stretched over the bounding rectangle of the path, so its pixel
    // size does not affect the size on the canvas.
    if (!m_display.isNull())
        painter->drawImage(painterPath().boundingRect(), m_display, QRectF(0, 0, m_display.width(), m_display.height()));
    painter->restore();
}

void PictureObject::setRotate(float)
{
    // The picture editor turns by quarter turns.
    m_display = m_display.transformed(QTransform().rotate(90), Qt::FastTransformation);
    doRedraw(true);
}

void PictureObject::applyDotFilter()
{
    // A picture that is neither grey nor colour, or no picture module, leaves the display as it is.
    PictureWorkModule* work = PictureWorkModule::instance();
    const QImage dots = work != nullptr ? work->greyDotEffect(m_display) : QImage();
    if (dots.isNull())
        return;
    m_display = dots;
    doRedraw(true);
}

// removeItem hands ownership back to the caller, which is why the item is deleted here. Resetting
// the pointer makes repeated calls harmless and tells the transform handlers that there is no
// preview.
void PictureObject::clearDrawing()
{
    if (m_preview == nullptr)
        return;
    if (m_preview->scene() != nullptr)
        m_preview->scene()->removeItem(m_preview);
    delete m_preview;
    m_preview = nullptr;
}

// Removes any earlier preview, then builds a new one only when the object is in a scene and both
// drawing switches are on. It returns 1 either way, so the result does not tell whether a preview
// exists.
int PictureObject::tellBeignTransformDrawing()
{
    clearDrawing();
    if (scene() == nullptr || !s_matrixDrawing || !isMouseActDrawing())
        return 1;
    const QRectF r = painterPath().boundingRect();
    m_preview = new QGraphicsPixmapItem();
    m_preview->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    m_preview->setTransformationMode(Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(m_display).scaled(int(r.width()), int(r.height()), Qt::IgnoreAspectRatio,
                                                          Qt::SmoothTransformation);
    // The pixmap is null when there is no display image or when a side of the rectangle is shorter
    // than 1 and truncates to 0. A painter cannot be opened on it then.
    if (!pixmap.isNull()) {
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(), QColor(155, 155, 255, 60));
    }
    m_preview->setPixmap(pixmap);
    // Placing the item at the top left corner makes that corner its local origin, which the pivot
    // calculations in tellScale and tellRotate rely on.
    m_preview->setPos(r.topLeft());
    m_preview->setZValue(9999);
    scene()->addItem(m_preview);
    return 1;
}

int PictureObject::tellResetTransformDrawing()
{
    clearDrawing();
    return 1;
}

// Returns 0 when the preview took the change and 1 when there is none to adjust, as do tellRotate
// and tellTranslate.
int PictureObject::tellScale(QPointF p, float sx, float sy)
{
    if (!s_matrixDrawing || m_preview == nullptr)
        return 1;
    // Dropping the previous transform makes the factors count from the start of the drag instead
    // of piling up with each call.
    m_preview->resetTransform();
    const QPointF c = p - painterPath().boundingRect().topLeft();
    // The pivot is moved to the origin, the scaling applied and the pivot moved back, so it stays
    // in place. With a local pivot at x = 10 and sx = 2, a point at x = 30 lands at 50.
    m_preview->setTransform(QTransform().translate(c.x(), c.y()).scale(sx, sy).translate(-c.x(), -c.y()));
    return 0;
}

int PictureObject::tellRotate(QPointF p, float angle)
{
    if (!s_matrixDrawing || m_preview == nullptr)
        return 1;
    m_preview->resetTransform();
    m_preview->setTransformOriginPoint(p - painterPath().boundingRect().topLeft());
    // setRotation takes an absolute angle, so repeated calls do not add up. An object already
    // turned by 30 degrees and an angle of 15 give 45.
    m_preview->setRotation(rotation() + angle);
    return 0;
}

int PictureObject::tellTranslate(QPointF from, QPointF to)
{
    if (!s_matrixDrawing || m_preview == nullptr)
        return 1;
    m_preview->resetTransform();
    // The offset is always the full way from the start point: from (10,10) to (25,5) shifts the
    // preview by (15,-5).
    m_preview->setTransform(QTransform::fromTranslate(to.x() - from.x(), to.y() - from.y()));
    return 0;
}

void PictureObject::wheelEvent(QGraphicsSceneWheelEvent* event)
{
    qDebug("PictureObject::wheelEvent");
    InteractiveObject::wheelEvent(event);
}

// Callers should test the result with isNull before using it, as applyDotFilter does with its own
// effect.
QImage applyDotEffect(const QImage& picture)
{
    PictureWorkModule* work = PictureWorkModule::instance();
    return work != nullptr ? work->dotEffect(picture) : QImage();
}
