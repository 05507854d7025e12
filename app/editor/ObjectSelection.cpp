/*
 * Answers selection questions and reorders runs for an object list handed in by the caller,
 * keeping no state of its own. Selection is read from and written to the shapes, so two lists
 * sharing a shape agree on it. Click and rectangle picks return objects without selecting them;
 * the caller passes the result to select. Reordering takes two steps: canMove checks the run and
 * its room, then move rotates the list in place without checking again.
 */
#include "ObjectSelection.h"

#include <algorithm>
#include <iterator>

namespace object_selection {

bool pickable(const Object& o) { return o && o->isItemVisible() && !o->isLock(); }

bool isSelected(const Object& o)
{
    std::shared_ptr<ShapeEntity> s = o ? o->sdk_shape() : nullptr;
    return s && s->isSelected();
}

// Compared by hand because QRectF::contains refuses a rectangle without width or height, and a
// straight line has such a range. The object must not be null.
bool hits(const Object& o, QPointF p)
{
    const QRectF r = o->range();
    return p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom();
}

InteractiveObjectList selected(const InteractiveObjectList& all, bool withLocked)
{
    InteractiveObjectList out;
    for (const auto& o : all)
        if (isSelected(o) && (withLocked || !o->isLock()))
            out.push_back(o);
    return out;
}

bool anySelected(const InteractiveObjectList& all) { return std::any_of(all.begin(), all.end(), isSelected); }

ShapeList shapes(const InteractiveObjectList& objs)
{
    ShapeList out;
    for (const auto& o : objs)
        if (auto s = o->sdk_shape())
            out.push_back(s);
    return out;
}

// Compares the distance between the two ends with the count, so objs must be in list order and
// without duplicates. In A B C D, {B, D} spans 3 places for 2 objects and fails. A single object
// is accepted without being looked up.
bool isContiguous(const InteractiveObjectList& all, const InteractiveObjectList& objs)
{
    if (objs.empty())
        return false;
    if (objs.size() == 1)
        return true;
    auto first = std::find(all.begin(), all.end(), objs.front());
    auto last = std::find(all.begin(), all.end(), objs.back());
    if (first == all.end() || last == all.end())
        return false;
    return size_t(std::distance(first, last) + 1) == objs.size();
}

void select(const InteractiveObjectList& all, const InteractiveObjectList& objs, bool clearOthers)
{
    // Clearing comes first, so an object in both lists ends up selected.
    if (clearOthers)
        for (const auto& o : all)
            o->setShapeSelected(false);
    setSelectState(objs, true);
}

void setSelectState(const InteractiveObjectList& objs, bool selected)
{
    for (const auto& o : objs)
        if (o)
            o->setShapeSelected(selected);
}

InteractiveObjectList inRect(const InteractiveObjectList& all, QRectF rect)
{
    InteractiveObjectList taken;
    for (const auto& o : all) {
        if (!pickable(o))
            continue;
        const QRectF b = o->range();
        if (rect.contains(b)) {
            taken.push_back(o);
        } else if (b.width() <= 1e-5 || b.height() <= 1e-5) {
            // A horizontal or vertical line has no area for QRectF::contains to accept.
            if (rect.contains(b.topLeft()) && rect.contains(b.topLeft() + QPointF(b.width(), b.height())))
                taken.push_back(o);
        }
    }
    return taken;
}

Object nextInStack(const InteractiveObjectList& hitList)
{
    if (hitList.empty())
        return nullptr;
    int k = -1;
    for (size_t i = 0; i < hitList.size(); ++i)
        if (isSelected(hitList[i]))
            k = int(i);
    return (k >= 0 && size_t(k) + 1 < hitList.size()) ? hitList[size_t(k) + 1] : hitList.front();
}

// Has no pickable test of its own, unlike the picks by rectangle and point.
InteractiveObjectList firstOnPath(const InteractiveObjectList& all, QPointF point)
{
    for (const auto& o : all)
        if (o->isOnPath(point, 3))
            return {o};
    return {};
}

// ok may be null. Qt's union skips a rectangle with neither width nor height, so a range that is a
// mere point adds nothing.
QRectF boundary(const InteractiveObjectList& objs, bool* ok)
{
    if (ok)
        *ok = !objs.empty();
    if (objs.empty())
        return QRectF(0, 0, 0, 0);
    QRectF r = objs.front()->range();
    for (size_t i = 1; i < objs.size(); ++i)
        r = r | objs[i]->range();
    return r;
}

namespace {

// Needs a non-empty selection taken from the list; an object not found yields the list's size.
size_t runStart(const InteractiveObjectList& all, const InteractiveObjectList& selection)
{
    return size_t(std::find(all.begin(), all.end(), selection.front()) - all.begin());
}

}  // namespace

bool canMove(const InteractiveObjectList& all, const InteractiveObjectList& selection, Move how)
{
    if (selection.empty() || !isContiguous(all, selection))
        return false;
    const size_t first = runStart(all, selection);
    const size_t last = first + selection.size() - 1;
    if ((how == Move::Up || how == Move::Top) && first == 0)
        return false;
    if ((how == Move::Down || how == Move::Bottom) && last + 1 == all.size())
        return false;
    return true;
}

// Rotation keeps the order inside the run and among the others. With A B C D E F and the run C D,
// Up gives A C D B E F, Down A B E C D F, Top C D A B E F and Bottom A B E F C D. Up and Down
// reach one place beyond the run, which canMove has to have confirmed.
void move(InteractiveObjectList& all, const InteractiveObjectList& selection, Move how)
{
    const size_t first = runStart(all, selection);
    auto runBegin = all.begin() + long(first);
    auto runEnd = runBegin + long(selection.size());
    switch (how) {
    case Move::Up: std::rotate(runBegin - 1, runBegin, runEnd); break;
    case Move::Down: std::rotate(runBegin, runEnd, runEnd + 1); break;
    case Move::Top: std::rotate(all.begin(), runBegin, runEnd); break;
    case Move::Bottom: std::rotate(runBegin, runEnd, all.end()); break;
    }
}

}  // namespace object_selection
