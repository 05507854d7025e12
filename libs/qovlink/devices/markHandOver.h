// What a document job hands to a marking controller: the document's visible shapes (all, or
// the selected ones), renumbered so that each marked shape has a pen slot of its own that
// carries the shape's power, times, light and speed, and the pen table of those slots.
//
// Invariants: prepare() reads and checks only, so a refused job leaves the document as it
// was; apply() writes each shape's pen into its "penid" (and the fills of a rotary-move job)
// but never renumbers a shape: the slots go to the controller beside the shapes, so that no
// slot outlives the job and the next job reads the shapes' own pens again; restore() puts
// every applied shape back as it was before apply(), for a job the controller did not take.
//
// Slots: the table starts as the document's pen table. Marked shape i takes slot i while the
// table has one. Further shapes get slots appended to the table, one per distinct setting
// (the document pen and the shape's own values), so that no shape is marked with another
// shape's values; shapes with equal settings share a slot. Pen numbers are one byte, so a
// job needing more slots than that is refused.
#pragma once

#include "param/penParam.h"
#include "qovlink/qovMarkCtrlData.h"
#include "shape/shapeList.h"
#include "utils/sdkError.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QovDoc;

class MarkHandOver {
public:
    // Slot numbers a shape's one-byte pen number can name.
    static constexpr size_t kMaxSlots = 256;
    // The values a shape takes when its properties lack them.
    static constexpr int32_t kDefaultPower = 10;
    static constexpr int32_t kDefaultTimes = 1;
    static constexpr int32_t kDefaultLightId = 1;
    static constexpr float kDefaultSpeed = 100.0f;

    // Whether the mark type's geometry is drawn in the scanner's field: plain, laser-on,
    // red-light focus and dual-light jobs (the rotary modes unroll theirs around an axis).
    static bool inFieldTerms(int32_t markType);
    // kOutOfField when r leaves the square field of side galvoSize around the origin (the edge
    // counts as inside) or has no finite place, else 0. Every entry that hands geometry to a
    // controller checks it so: a point beyond the field would be sent clamped to its edge.
    static SdkError checkField(const RectF2d& r, double galvoSize);

    // Checks the job and works out shapes and slots, changing nothing: kNoShapeToMark when no
    // visible shape is left or a shape names a pen the document does not have, kOutOfField
    // when the shapes leave the field (mark types in field terms), kPenTableFull when the shapes
    // need more slots than pen numbers exist.
    SdkError prepare(const QovDoc& doc, const QovMarkCtrlData& ctrl, double galvoSize);
    // Writes "penid" and the fill rewrite of mark type 16 into the shapes.
    void apply();
    // Puts the shapes back as they were before apply().
    void restore();

    // The marked shapes (the document's own objects) and the pen table of the job.
    const ShapeList& shapes() const { return m_shapes; }
    const PenArray& pens() const { return m_pens; }
    // The slot of marked shape i, and of every marked shape in order.
    uint8_t slotOf(size_t i) const { return m_slots[i]; }
    const std::vector<uint8_t>& slots() const { return m_slots; }

private:
    ShapeList m_shapes;
    PenArray m_pens;
    std::vector<uint8_t> m_slots;    // per marked shape
    std::vector<int32_t> m_formerPens;  // per marked shape: its pen before the renumbering
    int32_t m_markType = 1;
    int32_t m_projectType = 0;
    // What apply() replaced in one shape. A group's pen number reaches its members, so the
    // members' own pens are kept too, parents before their members.
    struct Former {
        std::vector<std::pair<ShapeEntity*, uint8_t>> memberPens;
        uint8_t pen = 0;
        bool hadPenid = false;
        int32_t penid = 0;
        FillParam fill;
        uint8_t imageOptions = 0;
    };
    std::vector<Former> m_saved;  // per applied shape
};
