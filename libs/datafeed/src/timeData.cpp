// Time source: element texts from the library clock through utils::TimeDate.
#include "datafeed/timeData.h"

#include "timeText.h"
#include "utils/codec.h"

#include <cassert>

namespace {

// Builds a time text by joining configured elements, each a prefix, a value and a suffix, from one
// reading of the library clock. generaterData takes the reading, applies the optional shift and
// formats the elements; initialize and the mark hooks store its result, so the text is renewed for
// each mark. The parameters hold the element list, the shifts and a name for each hour, and are
// saved and loaded with the entity. Numbers pass through padded, which widens 7 to "07" when
// leading zeros are on and leaves 12 alone.
std::string padded(int value, bool leadingZero) {
    std::string s = std::to_string(value);
    if (leadingZero && s.size() < 2) s.insert(0, 2 - s.size(), '0');
    return s;
}

}  // namespace

SdkError TimeElement::save(SeriObject& obj) const {
    if (SdkError e = obj.set("type", type)) return e;
    if (SdkError e = obj.set("prefixText", prefixText)) return e;
    return obj.set("suffixText", suffixText);
}

SdkError TimeElement::load(const SeriObject& obj) {
    if (SdkError e = obj.get("type", type)) return e;
    if (SdkError e = obj.get("prefixText", prefixText)) return e;
    return obj.get("suffixText", suffixText);
}

// Hours 0 to 11 start as AM and 12 to 23 as PM. Each hour has its own entry, so a single hour can
// be given another name.
TimeDataParam::TimeDataParam() : DatafeedParam(kDatafeedTime) {
    for (int h = 0; h < 24; ++h) timeHourStr[h] = h < 12 ? "AM" : "PM";
}

SdkError TimeDataParam::save(SeriObject& obj) const {
    if (SdkError e = DatafeedParam::save(obj)) return e;
    SERI_KEY(obj.set("flags", flags.toByte()));
    // An element that cannot be written leaves the whole list out.
    SeriArray arr(utils::JsonSave{});
    SdkError e = 0;
    for (const TimeElement& el : elements) {
        SeriObject node(utils::JsonSave{});
        e = el.save(node);
        if (e == 0) e = arr.addSeriObject(std::move(node));
        if (e) break;
    }
    if (e == 0) e = obj.setSeriArray("elements", std::move(arr));
    SERI_KEY(e);
    SERI_KEY(obj.setArray("timeShifts", timeShifts));
    SERI_KEY(obj.setArray("timeHourStr", timeHourStr));
    return 0;
}

SdkError TimeDataParam::load(const SeriObject& obj) {
    if (SdkError e = DatafeedParam::load(obj)) return e;
    // The byte starts from the present flags, and fromByte runs only after a successful read, so a
    // failed read keeps the flags as they were.
    uint8_t byte = flags.toByte();
    SdkError e = obj.get("flags", byte);
    if (e == 0) flags.fromByte(byte);
    SERI_KEY(e);
    SERI_KEY(obj.getContainer("elements", elements));
    SERI_KEY(obj.getArray("timeShifts", timeShifts));
    SERI_KEY(obj.getArray("timeHourStr", timeHourStr));
    return 0;
}

std::wstring TimeDataEntity::generaterData() const {
    utils::TimeDate now = datafeed::clockNow();
    // timeShifts holds hours, minutes and seconds in that order. The shift moves the whole moment,
    // so it carries: 23:59:00 with 61 seconds added becomes 00:00:01 of the next day. The hour
    // must be read after this block.
    if (m_param.flags.enableShift) {
        now.shiftBySecond(m_param.timeShifts[2]);
        now.shiftByMinute(m_param.timeShifts[1]);
        now.shiftByHour(m_param.timeShifts[0]);
    }
    const bool zero = m_param.flags.leadingZero;
    const int hour = now.hour();
    std::string text;
    for (const TimeElement& el : m_param.elements) {
        text += el.prefixText;
        switch (el.type) {
        case TimeElement::kHour24: text += padded(hour, zero); break;
        case TimeElement::kHour12: text += padded(hour % 12, zero); break;  // noon and midnight give 0
        case TimeElement::kPeriod: text += m_param.timeHourStr[hour]; break;
        case TimeElement::kMinute: text += padded(now.minute(), zero); break;
        case TimeElement::kSecond: text += padded(now.second(), zero); break;
        default: break;  // an unknown kind contributes its prefix and suffix only
        }
        text += el.suffixText;
    }
    std::wstring out;
    // A prefix, suffix or period name that is not valid UTF-8 empties the whole text, not just its
    // own element.
    if (utils::codec::utf82Unicode(text, out) != 0) out.clear();
    return out;
}

SdkError TimeDataEntity::initialize() {
    if (SdkError e = validate()) return e;
    setData(generaterData());
    return 0;
}

// Takes a new clock reading for each mark and does not stop marking: a failed text conversion
// shows up as an empty text, with error still 0.
bool TimeDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    error = 0;
    setData(generaterData());
    return true;
}

void TimeDataEntity::markFinished(const markContext&) { setData(generaterData()); }

SdkError TimeDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError TimeDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}

void TimeDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}
