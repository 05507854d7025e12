// The shapes and pen table of a document job.
#include "markHandOver.h"

#include "qovLog.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovError.h"
#include "qovlink/qovPenParam.h"

#include "shape/groupEntity.h"
#include "shape/imageEntity.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

// Turns a document job into shapes, a pen table and one slot number per shape. The calls go in
// order: prepare() checks the job and works out the slots without touching the document, apply()
// saves each shape's state and then writes the job's values into it, and restore() writes the
// saved state back. The former pens, slots and saved states run parallel to the list of marked
// shapes, so index i means the same shape in all of them.
constexpr int32_t kRotMoveType = 16;
constexpr uint8_t kRotMoveFillType = 2;

// What a shape brings to its pen slot: the document pen and the shape's own values.
struct SlotSetting {
    size_t sourcePen;
    int32_t power;
    int32_t times;
    int32_t lightId;
    float speed;
    // The order makes the setting a map key: two shapes count as equal only when the document pen
    // and all four values agree.
    bool operator<(const SlotSetting& o) const {
        return std::tie(sourcePen, power, times, lightId, speed) <
               std::tie(o.sourcePen, o.power, o.times, o.lightId, o.speed);
    }
};

template <class T>
T propertyOr(const ShapeEntity& shape, const char* key, T fallback) {
    T value = fallback;
    shape.property.get(key, value);
    return value;
}

bool isVisible(const ShapeEntity& shape) { return propertyOr(shape, "Visible", true); }

SlotSetting settingOf(const ShapeEntity& shape, int32_t markType) {
    SlotSetting s;
    s.sourcePen = shape.penNo;
    s.power = propertyOr(shape, "Power", MarkHandOver::kDefaultPower);
    s.times = propertyOr(shape, "Times", MarkHandOver::kDefaultTimes);
    s.lightId = propertyOr(shape, "LightId", MarkHandOver::kDefaultLightId);
    // Mark type 1 reads its speed from another property than the other types, so a shape holding
    // only "SpeedPer" gets the default speed in a type 1 job.
    s.speed = propertyOr(shape, markType == 1 ? "Speed" : "SpeedPer", MarkHandOver::kDefaultSpeed);
    return s;
}

// The slot pen: the document pen with the shape's values, under the slot's own id.
PenParam slotPen(const PenParam& source, int32_t slotId, const SlotSetting& s) {
    PenParam pen = source;
    pen.penId = slotId;
    pen.laserPower = s.power;
    pen.markCount = s.times;
    pen.runSpeed = s.speed;
    // The light id reaches only pens whose extension is a QovPenExtParam; other pens drop it
    // without an error.
    if (auto* ext = dynamic_cast<QovPenExtParam*>(pen.extParam.get())) ext->LightId = s.lightId;
    return pen;
}

// The pens of a group's members and of their members, each parent before its members.
void collectMemberPens(const ShapeEntity& shape, std::vector<std::pair<ShapeEntity*, uint8_t>>& out) {
    // A shape that is not a group adds nothing, which ends the recursion. The shape's own pen is
    // not in the list; apply() saves it separately.
    const auto* group = dynamic_cast<const GroupEntity*>(&shape);
    if (group == nullptr) return;
    for (const auto& member : group->getShapes()) {
        if (!member) continue;
        out.emplace_back(member.get(), member->penNo);
        collectMemberPens(*member, out);
    }
}

}  // namespace

bool MarkHandOver::inFieldTerms(int32_t markType) {
    constexpr int32_t kFieldTypes[] = {1, 3, 4, 101};
    return std::find(std::begin(kFieldTypes), std::end(kFieldTypes), markType) != std::end(kFieldTypes);
}

SdkError MarkHandOver::checkField(const RectF2d& r, double galvoSize) {
    const double half = 0.5 * galvoSize;
    // With a field of 100 the half is 50: x = -50 with width 100 ends at 50 and passes, while x =
    // -49 with the same width ends at 51 and is refused. Comparisons with NaN are false, so such a
    // rectangle is refused too.
    const bool inside = r.x >= -half && r.x + r.width <= half && r.y >= -half && r.y + r.height <= half;
    if (inside) return 0;  // also false for a rectangle or field without a finite value
    QOV_LOG(utils::kLogError).printf("shapes (%g, %g, %g x %g) leave the field of %g", r.x, r.y, r.width, r.height,
                                     galvoSize);
    return qovlink::kOutOfField;
}

SdkError MarkHandOver::prepare(const QovDoc& doc, const QovMarkCtrlData& ctrl, double galvoSize) {
    m_markType = ctrl.markType;
    m_projectType = 0;
    if (const auto* rot = dynamic_cast<const AxRotMoveCtrlData*>(ctrl.extParam.get())) m_projectType = rot->nProjectType;

    const ShapeList candidates = ctrl.bSelectMark ? doc.getSelectedShapes() : doc.getShapeList();
    ShapeList shapes;
    shapes.reserve(candidates.size());
    for (const auto& shape : candidates) {
        if (shape && isVisible(*shape)) shapes.push_back(shape);
    }
    if (shapes.empty()) {
        QOV_LOG(utils::kLogError).printf("no shape in marking");
        return qovlink::kNoShapeToMark;
    }

    const PenArray source = doc.getQovPenArray().toPenArray();
    for (const auto& shape : shapes) {
        // Pen numbers index the table from 0, so a document with 8 pens accepts 0 to 7. Checking
        // every shape here lets the slot loop below index source without a test.
        if (shape->penNo >= source.size()) {
            QOV_LOG(utils::kLogError).printf("shape %s uses pen %d, the document has %zu pens", shape->name.c_str(),
                                             int(shape->penNo), source.size());
            return qovlink::kNoShapeToMark;
        }
    }

    if (inFieldTerms(ctrl.markType)) {
        if (SdkError e = checkField(shapes.getRange(), galvoSize)) return e;
    }

    // Slot i belongs to marked shape i while the document's table lasts (and a pen number can
    // name it); beyond it one slot per distinct setting is appended.
    const size_t ownSlots = std::min(source.size(), kMaxSlots);
    PenArray pens = source;
    std::vector<uint8_t> slots(shapes.size());
    std::map<SlotSetting, size_t> appended;
    for (size_t i = 0; i < shapes.size(); ++i) {
        const SlotSetting s = settingOf(*shapes[i], ctrl.markType);
        size_t slot = i;
        if (i < ownSlots) {
            // The values come from source, not from pens, whose earlier slots are already
            // rewritten: if shape 1 uses document pen 0, pens[0] by now holds shape 0's values.
            // The slot keeps the id the document gave it.
            pens[i] = slotPen(source[s.sourcePen], source[i].penId, s);
        } else {
            // With 2 document pens and 4 shapes, shapes 0 and 1 take slots 0 and 1, and shape 2
            // gets the new slot 2. Shape 3 shares slot 2 if its setting equals that of shape 2,
            // else it gets slot 3.
            auto found = appended.find(s);
            if (found != appended.end()) {
                slot = found->second;
            } else {
                slot = pens.size();
                // The last usable slot is 255, so the narrowing to one byte further down loses
                // nothing.
                if (slot >= kMaxSlots) {
                    QOV_LOG(utils::kLogError).printf("the shapes need more than %zu pens", kMaxSlots);
                    return qovlink::kPenTableFull;
                }
                pens.push_back(slotPen(source[s.sourcePen], int32_t(slot), s));
                appended.emplace(s, slot);
            }
        }
        slots[i] = uint8_t(slot);
    }

    // The job's lists are replaced only now, after the last check, so a refused job leaves those
    // of the job before in place.
    m_formerPens.resize(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) m_formerPens[i] = shapes[i]->penNo;
    m_shapes = std::move(shapes);
    m_pens = std::move(pens);
    m_slots = std::move(slots);
    m_saved.clear();
    return 0;
}

void MarkHandOver::apply() {
    m_saved.clear();
    m_saved.reserve(m_shapes.size());
    for (size_t i = 0; i < m_shapes.size(); ++i) {
        ShapeEntity& shape = *m_shapes[i];
        auto* image = dynamic_cast<ImageEntity*>(&shape);
        Former former;
        // The list holds plain pointers to the members, so the groups must keep their members
        // until restore() has run.
        collectMemberPens(shape, former.memberPens);
        former.pen = shape.penNo;
        // A return of 0 means the property was there; restore() needs this to tell a stored value
        // from a missing one.
        former.hadPenid = shape.property.get("penid", former.penid) == 0;
        former.fill = shape.getFillParam();
        if (image != nullptr) former.imageOptions = image->optionFlags();
        m_saved.push_back(std::move(former));

        // The slot goes to the controller beside the shape (slots()); the shape keeps its pen.
        shape.property.set("penid", m_formerPens[i]);

        // The flag is cleared before the picture is marked changed and its halftone refreshed, so
        // the refresh already runs without auto adjust.
        if (image != nullptr && image->segmentMethod() == 0 && (image->optionFlags() & ImageEntity::kOptAutoAdjust)) {
            image->setOptionFlags(uint8_t(image->optionFlags() & ~ImageEntity::kOptAutoAdjust));
            image->pictureChanged(true);
            image->refreshHalftone();
        }

        FillParam fill = shape.getFillParam();
        // Only mark type 16 changes fills, and images are left out. Disabled layers keep their
        // settings, and enabled ones lose their outline and are filled at 90 degrees for a nonzero
        // project type, else at 0.
        const bool rewrite = m_markType == kRotMoveType && image == nullptr && fill.isFillEnabled();
        for (FillLayerParam& layer : fill.layer) {
            if (!layer.enabled) continue;
            if (rewrite) {
                layer.enableOutline = false;
                layer.fillAngle = m_projectType != 0 ? 90.0 : 0.0;
                layer.fillType = kRotMoveFillType;
                QOV_LOG(utils::kLogDebug).printf("nProjectType %d   fillAngle:%f", m_projectType, layer.fillAngle);
            }
        }
        shape.setFillParam(fill);
    }
}

void MarkHandOver::restore() {
    for (size_t i = 0; i < m_saved.size(); ++i) {
        ShapeEntity& shape = *m_shapes[i];
        const Former& former = m_saved[i];
        // The shape comes first because a group's pen number reaches its members; set afterwards,
        // it would overwrite the pens put back on the next line.
        shape.setPenNo(former.pen);
        for (const auto& member : former.memberPens) member.first->setPenNo(member.second);
        if (former.hadPenid) shape.property.set("penid", former.penid);
        else shape.property.remove("penid");
        shape.setFillParam(former.fill);
        if (auto* image = dynamic_cast<ImageEntity*>(&shape)) image->setOptionFlags(former.imageOptions);
    }
    // With nothing saved any more, a second restore() does nothing and cannot undo later edits.
    m_saved.clear();
}
