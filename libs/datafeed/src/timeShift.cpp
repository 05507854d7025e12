// Work-shift source: list editing that keeps the list sorted, and the shift selection.
#include "datafeed/timeShift.h"

#include "timeText.h"
#include "utils/codec.h"
#include "utils/logger.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Keeps a list of work shifts ordered by start time and shows the text of the shift in effect at
// the clock's time of day. TimeShiftDataParam edits and stores the list; InnerTimeShiftDataParam
// is a copy of it with the starts worked out in seconds. The entity selects from that copy and
// remembers the chosen index in m_currShift, so the text is set only when the shift changes.
// Whoever replaces the list must therefore rebuild m_inner and reset m_currShift before the next
// selection.
constexpr const char* kModule = "datafeed";
constexpr long long kSecondsPerDay = 86400;

bool sameStart(const TimeShiftItem& a, const TimeShiftItem& b) {
    return a.startHour == b.startHour && a.startMin == b.startMin;
}

}  // namespace

bool TimeShiftDataParam::IsValid(const TimeShiftItem& item) { return item.startHour < 24 && item.startMin < 60; }

// Strict order by hour, then minute; the text plays no part. Two shifts with the same start are
// not less than each other either way, which is how duplicates are recognised.
bool TimeShiftDataParam::LT(const TimeShiftItem& a, const TimeShiftItem& b) {
    return a.startHour < b.startHour || (a.startHour == b.startHour && a.startMin < b.startMin);
}

// Requires strictly ascending starts, so 6:00 followed by 6:00 fails just like 14:00 followed by
// 6:00. An empty list is valid.
bool TimeShiftDataParam::IsValid(const std::vector<TimeShiftItem>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!IsValid(items[i])) return false;
        if (i > 0 && !LT(items[i - 1], items[i])) {
            utils::Logger(utils::kLogError, kModule).printf("input params has not been sorted ");
            return false;
        }
    }
    return true;
}

// Sorts the caller's vector in place, even when the result is false. Sorting puts equal starts
// next to each other, where IsValid refuses them.
bool TimeShiftDataParam::ValidateParam(std::vector<TimeShiftItem>& items) {
    std::stable_sort(items.begin(), items.end(), LT);
    return IsValid(items);
}

bool TimeShiftDataParam::add(const TimeShiftItem& item) { return add(TimeShiftItem(item)); }

bool TimeShiftDataParam::add(TimeShiftItem&& item) {
    if (!IsValid(item)) return false;
    // Finds the first shift that does not start before the new one. It is either the duplicate or
    // the place to insert: with 6:00 and 22:00 in the list, 14:00 goes in front of 22:00 and the
    // order holds without a sort.
    auto it = std::lower_bound(m_items.begin(), m_items.end(), item, LT);
    if (it != m_items.end() && sameStart(*it, item)) {
        utils::Logger(utils::kLogError, kModule)
            .printf("Item with hour = %hu, minute = %hu repetative", item.startHour, item.startMin);
        return false;
    }
    m_items.insert(it, std::move(item));
    return true;
}

// Matches by start time alone; the text of the given item is ignored.
bool TimeShiftDataParam::del(const TimeShiftItem& item) {
    auto it = std::find_if(m_items.begin(), m_items.end(), [&](const TimeShiftItem& x) { return sameStart(x, item); });
    if (it == m_items.end()) {
        utils::Logger(utils::kLogError, kModule).printf("No such item configured: %hu:%hu", item.startHour, item.startMin);
        return false;
    }
    m_items.erase(it);
    return true;
}

bool TimeShiftDataParam::del(size_t index) {
    if (index >= m_items.size()) {
        utils::Logger(utils::kLogError, kModule).printf("del: index out of range");
        return false;
    }
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

bool TimeShiftDataParam::get(size_t index, TimeShiftItem& out) const {
    if (index >= m_items.size()) {
        utils::Logger(utils::kLogError, kModule).printf("get: index out of range");
        return false;
    }
    out = m_items[index];
    return true;
}

bool TimeShiftDataParam::modify(size_t index, const TimeShiftItem& item) {
    if (index >= m_items.size()) {
        utils::Logger(utils::kLogError, kModule).printf("modify: index out of range");
        return false;
    }
    if (!IsValid(item)) return false;
    // An unchanged start needs only the new text. Going through add would refuse the item as a
    // duplicate of the very entry being modified.
    if (sameStart(m_items[index], item)) {
        m_items[index].shiftStr = item.shiftStr;
        return true;
    }
    // The comparison must come before add, because the insertion can move the old entry. A later
    // start is inserted behind it, so it stays at index; an earlier one pushes it to index + 1.
    // With 6:00, 14:00 and 22:00, changing index 2 to 1:00 gives four entries, and the old 22:00
    // is erased at 3.
    const bool later = LT(m_items[index], item);
    // The new entry is added before the old one is erased, so a clash with another shift leaves
    // the list untouched.
    if (!add(item)) return false;
    m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(later ? index : index + 1));
    return true;
}

SdkError TimeShiftDataParam::save(SeriObject& obj) const {
    // The split settings are written for an empty list too, and the list as an empty array,
    // so that a source saved before its shifts were entered loads back as it was.
    SeriArray arr(utils::JsonSave{});
    for (const TimeShiftItem& item : m_items) {
        SeriObject node(utils::JsonSave{});
        if (SdkError e = node.set("startHour", item.startHour)) return e;
        if (SdkError e = node.set("startMin", item.startMin)) return e;
        if (SdkError e = node.set("shiftStr", item.shiftStr)) return e;
        if (SdkError e = arr.addSeriObject(std::move(node))) return e;
    }
    if (SdkError e = DatafeedParam::save(obj)) return e;
    SERI_KEY(obj.setSeriArray("shifts", std::move(arr)));
    return 0;
}

SdkError TimeShiftDataParam::load(const SeriObject& obj) {
    if (SdkError e = DatafeedParam::load(obj)) return e;
    SeriArray arr(utils::JsonLoad{});
    if (SdkError e = obj.getSeriArray("shifts", arr)) return e;
    // The list is gathered here and moved into m_items only after it has passed the checks, so a
    // bad record does not replace the existing shifts.
    std::vector<TimeShiftItem> items;
    items.reserve(arr.size());
    for (size_t i = 0; i < arr.size(); ++i) {
        SeriObject node(utils::JsonLoad{});
        TimeShiftItem item;
        if (SdkError e = arr.getSeriObject(i, node)) return e;
        if (SdkError e = node.get("startHour", item.startHour)) return e;
        if (SdkError e = node.get("startMin", item.startMin)) return e;
        if (SdkError e = node.get("shiftStr", item.shiftStr)) return e;
        // Ranges are checked per item, before the order: hour 24 reports kOutOfRange, while valid
        // times in the wrong order report kIllegalParam below.
        if (!IsValid(item)) return err::kOutOfRange;
        items.push_back(std::move(item));
    }
    if (!IsValid(items)) return err::kIllegalParam;
    m_items = std::move(items);
    return 0;
}

// Throws for an invalid list, since the selection relies on ascending starts. A start of 18:30
// becomes 18 * 3600 + 30 * 60 = 66600 seconds.
InnerTimeShiftDataParam::InnerTimeShiftDataParam(const TimeShiftDataParam& param) {
    if (!param.isValid()) throw std::logic_error("Invalid initial argument");
    items.reserve(param.items().size());
    for (const TimeShiftItem& it : param.items()) {
        items.push_back({it.startHour, it.startMin, it.shiftStr, int64_t(it.startHour) * 3600 + int64_t(it.startMin) * 60});
    }
}

void TimeShiftDataEntity::resetCurrShift() {
    m_currShift = kNoShift;
    setData(GetDefaultOutput());
}

void TimeShiftDataEntity::updateCurrShift() {
    if (m_inner.items.empty()) {
        if (m_currShift != kNoShift) resetCurrShift();
        return;
    }
    const utils::TimeDate now = datafeed::clockNow();
    // Start times are times of the local day.
    long long t = (long long)now.hour() * 3600 + now.minute() * 60 + now.second();
    updateCurrShift(t % kSecondsPerDay);
}

// Selects the shift for t, the seconds since midnight. It first tries the cheap cases, staying in
// the current shift or stepping to the next, and otherwise searches the list. The last shift runs
// over midnight until the first one starts.
void TimeShiftDataEntity::updateCurrShift(long long t) {
    const auto& items = m_inner.items;
    const size_t n = items.size();
    if (n == 0) {
        if (m_currShift != kNoShift) resetCurrShift();
        return;
    }
    const size_t c = m_currShift;
    // kNoShift must not be below n, so that a state without a current shift goes straight to the
    // search.
    if (c < n) {
        const size_t next = (c + 1) % n;
        if (items[c].startSecond <= t) {
            if (next == 0 || items[next].startSecond > t) return;  // still in effect
            const size_t after = (next + 1) % n;
            // The next shift is taken only if the one after it has not begun as well. With starts
            // at 6:00, 14:00 and 22:00, a jump from 7:00 to 23:00 fails this test and is left to
            // the search.
            if (after == 0 || items[after].startSecond > t) {
                showShift(next);
                return;
            }
        } else if (next == 0 && t < items[0].startSecond) {
            utils::Logger(utils::kLogDebug, kModule).printf("another day before first slot");
            return;
        }
    }
    // The search gives the first shift starting after t, and the one before it is in effect. With
    // the same three starts, 15:00 finds 22:00 and shows 14:00, while 0:30 finds 6:00 at the front
    // and wraps to 22:00.
    auto it = std::upper_bound(items.begin(), items.end(), t,
                               [](long long v, const InnerTimeShiftItem& x) { return v < x.startSecond; });
    showShift(it == items.begin() ? n - 1 : static_cast<size_t>(it - items.begin()) - 1);
}

// The index is recorded even when the text is not valid UTF-8, so such a shift shows as empty and
// is not converted again while it lasts.
void TimeShiftDataEntity::showShift(size_t index) {
    std::wstring text;
    if (utils::codec::utf82Unicode(m_inner.items[index].shiftStr, text) != 0) text.clear();
    setData(text);
    m_currShift = index;
}

SdkError TimeShiftDataEntity::initialize() {
    updateCurrShift();
    return 0;
}

// This and the other hooks repeat the selection at each stage of marking, so a shift that begins
// during a run is picked up at the next stage. While the shift stays the same the call changes
// nothing.
bool TimeShiftDataEntity::markStart(const markContext&, SdkError&) {
    updateCurrShift();
    return true;
}

bool TimeShiftDataEntity::markLoopBegin(const markContext&, SdkError&) {
    updateCurrShift();
    return true;
}

bool TimeShiftDataEntity::markOnceBegin(const markContext&, SdkError&) {
    updateCurrShift();
    return true;
}

void TimeShiftDataEntity::markOnceEnd(const markContext&, SdkError&) { updateCurrShift(); }

bool TimeShiftDataEntity::markLoopEnd(const markContext&, SdkError&) {
    updateCurrShift();
    return true;
}

void TimeShiftDataEntity::markFinished(const markContext&) { updateCurrShift(); }

void TimeShiftDataEntity::changeParam(const DatafeedParam& param) {
    auto* other = dynamic_cast<const TimeShiftDataParam*>(&param);
    if (!other) {
        utils::Logger(utils::kLogError, kModule)
            .printf("Failed to convert DatafeedParam into TimeShiftDataParam: %s", "std::bad_cast");
        return;
    }
    // Sorting and checking work on a copy, so a list with duplicates is refused with the current
    // parameters and text still in place.
    std::vector<TimeShiftItem> items = other->m_items;
    if (!TimeShiftDataParam::ValidateParam(items)) return;
    // The split settings travel with the list: an editor that changes both expects both.
    static_cast<DatafeedParam&>(m_param) = static_cast<const DatafeedParam&>(*other);
    m_param.m_items = std::move(items);
    m_inner = InnerTimeShiftDataParam(m_param);
    // The old index may name a different shift in the new list, or none. Resetting it also puts
    // the default output in place, which is what remains when the new list is empty.
    resetCurrShift();
    updateCurrShift();
}

SdkError TimeShiftDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError TimeShiftDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    m_inner = InnerTimeShiftDataParam(m_param);
    // The remembered index belonged to the previous list; without this a matching index could keep
    // the old text.
    m_currShift = kNoShift;
    return finishLoad();
}
