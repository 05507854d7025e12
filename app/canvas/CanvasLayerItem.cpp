// The canvas objects' layer.
#include "CanvasLayerItem.h"

#include "InteractiveObject.h"

#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <QSet>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace {

// The layer's pixmap is about the size of the view; Qt's default pixmap cache (10 MB) would
// hold barely two of them, so every tab switch would paint all objects anew.
constexpr int kPixmapCacheKb = 64 * 1024;

// How far from the origin the layer reaches, in millimetres: far beyond any work area and any
// scroll of a view, and small enough that the layer's device rectangle stays within integer
// pixels at every zoom. An object reaching further (a drawing imported at a huge size) is
// painted only inside this reach, so the layer's cache still holds the other objects.
constexpr double kReach = 1e5;
const QRectF kReachRect(-kReach, -kReach, 2 * kReach, 2 * kReach);

// The part of rect within reach; empty when it lies wholly outside or has no finite value.
QRectF withinReach(const QRectF& rect)
{
    if (!std::isfinite(rect.x()) || !std::isfinite(rect.y()) || !std::isfinite(rect.width()) ||
        !std::isfinite(rect.height()))
        return QRectF();
    const QRectF n = rect.normalized();
    const double left = std::max(n.left(), kReachRect.left());
    const double top = std::max(n.top(), kReachRect.top());
    const double right = std::min(n.right(), kReachRect.right());
    const double bottom = std::min(n.bottom(), kReachRect.bottom());
    if (left > right || top > bottom)
        return QRectF();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Whether two rectangles share a point; unlike QRectF::intersects this holds for the
// zero-width or zero-height bounds of a straight line.
bool overlaps(const QRectF& a, const QRectF& b)
{
    return a.left() <= b.right() && b.left() <= a.right() && a.top() <= b.bottom() && b.top() <= a.bottom();
}

}  // namespace

CanvasLayerItem::CanvasLayerItem()
{
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption, true);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    // Beneath every handle, preview and marker of the scene.
    setZValue(-1);
    if (QPixmapCache::cacheLimit() < kPixmapCacheKb)
        QPixmapCache::setCacheLimit(kPixmapCacheKb);
}

CanvasLayerItem::~CanvasLayerItem()
{
    for (auto& o : m_objects)
        if (o && o->layer() == this)
            o->setLayer(nullptr);
}

void CanvasLayerItem::setObjects(const std::vector<QSharedPointer<InteractiveObject>>& objects)
{
    if (objects == m_objects)
        return;
    QSet<InteractiveObject*> before;
    QSet<InteractiveObject*> after;
    before.reserve(int(m_objects.size()));
    after.reserve(int(objects.size()));
    for (const auto& o : m_objects)
        before.insert(o.data());
    for (const auto& o : objects)
        after.insert(o.data());
    // Objects that keep their order among each other only need the areas of the ones that
    // came or went repainted; any other change of order repaints everything.
    std::vector<InteractiveObject*> keptBefore;
    std::vector<InteractiveObject*> keptAfter;
    for (const auto& o : m_objects)
        if (after.contains(o.data()))
            keptBefore.push_back(o.data());
    for (const auto& o : objects)
        if (before.contains(o.data()))
            keptAfter.push_back(o.data());
    const bool reordered = keptBefore != keptAfter;

    for (const auto& o : m_objects) {
        if (!o || after.contains(o.data()))
            continue;
        if (!reordered)
            objectChanged(o->sceneBoundingRect());
        if (o->layer() == this)
            o->setLayer(nullptr);
    }
    m_objects = objects;
    for (const auto& o : m_objects) {
        if (!o || before.contains(o.data()))
            continue;
        o->setLayer(this);
        if (!reordered)
            objectChanged(o->sceneBoundingRect());
    }
    if (reordered)
        invalidateAll();
}

void CanvasLayerItem::invalidateAll() { update(); }

void CanvasLayerItem::objectChanged(const QRectF& changed)
{
    const QRectF rect = withinReach(changed);
    if (rect.isNull())
        return;
    growBounds(rect);
    // A little beyond the geometry, for the anti-aliased edge of a line on it.
    const double w = std::max(rect.width(), rect.height());
    const double pad = std::max(w * 0.01, 1e-3);
    update(rect.adjusted(-pad, -pad, pad, pad));
}

void CanvasLayerItem::growBounds(const QRectF& rect)
{
    if (m_bounds.contains(rect))
        return;
    prepareGeometryChange();
    // With room to spare, so that an object drawn or dragged outwards moves the corner (and drops
    // the cache, below) a few times, not at every step.
    const QRectF united = m_bounds.isNull() ? rect : m_bounds.united(rect);
    const double slack = std::max(10.0, 0.25 * std::max(united.width(), united.height()));
    m_bounds = withinReach(united.adjusted(-slack, -slack, slack, slack));
    // The cached pixmap is laid out from the old bounds' corner. While the layer reaches past
    // the view, Qt keeps only the view's part of it and, when that corner moves, shifts the old
    // pixels as for a scroll and repaints only the strip it thinks uncovered, even when the whole
    // item is marked for repaint: an object stayed drawn where the corner had moved from (beside
    // the original of an array) until a zoom rebuilt the cache. The cache is dropped instead and
    // painted anew; the bounds only grow, with room to spare, so this is rare.
    setCacheMode(QGraphicsItem::NoCache);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    update();
}

// Every object's bounds, with room for the anti-aliased edge of a line on them at any zoom the
// views allow (two pixels are under 5 mm down to 0.4 pixels per millimetre).
QRectF CanvasLayerItem::boundingRect() const
{
    if (m_bounds.isNull())
        return QRectF();
    const double pad = 5 + 0.01 * std::max(m_bounds.width(), m_bounds.height());
    return m_bounds.adjusted(-pad, -pad, pad, pad);
}

void CanvasLayerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    const QTransform base = painter->worldTransform();
    // Two device pixels in scene units, so that an object whose anti-aliased edge reaches into
    // the exposed area is painted.
    const double scale = std::max(std::hypot(base.m11(), base.m12()), 1e-9);
    const double pad = 2.0 / scale;
    const QRectF exposed = option->exposedRect.adjusted(-pad, -pad, pad, pad);
    for (const auto& o : m_objects) {
        if (!o || o->scene() != scene() || !o->isVisible())
            continue;
        if (!overlaps(o->sceneBoundingRect(), exposed))
            continue;
        paintObject(painter, o.data(), option, widget);
    }
    painter->setWorldTransform(base);
}

void CanvasLayerItem::paintObject(QPainter* painter, InteractiveObject* object, const QStyleOptionGraphicsItem* option,
                                  QWidget* widget)
{
    const QTransform base = painter->worldTransform();
    const QTransform toDevice = object->sceneTransform().isIdentity() ? base : object->sceneTransform() * base;
    const qreal opacity = object->effectiveOpacity();
    if (!object->paintsOnOwnSurface()) {
        painter->setWorldTransform(toDevice);
        if (opacity < 1)
            painter->setOpacity(opacity);
        object->paint(painter, option, widget);
        if (opacity < 1)
            painter->setOpacity(1);
        painter->setWorldTransform(base);
        return;
    }
    // The object composes its pixels onto a clear surface of its own (as a cache of its own
    // would), which is then laid over the objects beneath it.
    QRect device = toDevice.mapRect(object->boundingRect()).toAlignedRect().adjusted(-1, -1, 1, 1);
    if (painter->device() != nullptr)
        device &= QRect(0, 0, painter->device()->width(), painter->device()->height());
    if (painter->hasClipping())
        device &= base.mapRect(painter->clipBoundingRect()).toAlignedRect();
    if (device.isEmpty())
        return;
    QImage surface(device.size(), QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    {
        QPainter own(&surface);
        own.setRenderHints(painter->renderHints());
        own.setWorldTransform(toDevice * QTransform::fromTranslate(-device.x(), -device.y()));
        object->paint(&own, option, widget);
    }
    painter->setWorldTransform(QTransform());
    if (opacity < 1)
        painter->setOpacity(opacity);
    painter->drawImage(device.topLeft(), surface);
    if (opacity < 1)
        painter->setOpacity(1);
    painter->setWorldTransform(base);
}
