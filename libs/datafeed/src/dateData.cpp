// Date source: element texts from the library clock through utils::TimeDate and HijriDate.
#include "datafeed/dateData.h"

#include "timeText.h"
#include "utils/codec.h"
#include "utils/hijriDate.h"
#include "utils/timeDate.h"

#include <cassert>
#include <cstdio>

namespace {

constexpr const char* kWeekdayNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string padded(long value, int width) {
    std::string s = std::to_string(value);
    if (static_cast<int>(s.size()) < width) s.insert(0, size_t(width - s.size()), '0');
    return s;
}

// Tables are indexed from the calendar value; a value outside the table gives nothing.
template <size_t N>
std::string entry(const std::string (&table)[N], long index) {
    return index >= 0 && static_cast<size_t>(index) < N ? table[index] : std::string();
}

}  // namespace

uint8_t DateDataParamFlags::toByte() const {
    return uint8_t(leadingZero | (enableShift << 1) | (calendar << 2) | (reserved << 5));
}

void DateDataParamFlags::fromByte(uint8_t b) {
    leadingZero = b & 1;
    enableShift = (b >> 1) & 1;
    calendar = (b >> 2) & 7;
    reserved = (b >> 5) & 7;
}

SdkError DateElement::save(SeriObject& obj) const {
    if (SdkError e = obj.set("type", type)) return e;
    if (SdkError e = obj.set("prefixText", prefixText)) return e;
    return obj.set("suffixText", suffixText);
}

SdkError DateElement::load(const SeriObject& obj) {
    if (SdkError e = obj.get("type", type)) return e;
    if (SdkError e = obj.get("prefixText", prefixText)) return e;
    return obj.get("suffixText", suffixText);
}

DateDataParam::DateDataParam() : DatafeedParam(kDatafeedDate) {
    for (int i = 0; i < 7; ++i) weekdayStr[i] = kWeekdayNames[i];
    for (int i = 0; i < 12; ++i) monthStr[i] = kMonthNames[i];
    for (int i = 0; i < 31; ++i) dayOfMonthStr[i] = padded(i + 1, 2);
    for (int i = 0; i < 366; ++i) dayOfYearStr[i] = padded(i + 1, 3);
    for (int i = 0; i < 53; ++i) weekOfYearStr[i] = padded(i + 1, 2);
}

namespace {

// The flags are one byte; they change only when the byte reads.
SdkError readFlags(const SeriObject& obj, const char* key, DateDataParamFlags& flags) {
    uint8_t byte = flags.toByte();
    SdkError e = obj.get(key, byte);
    if (e == 0) flags.fromByte(byte);
    return e;
}

SdkError writeFlags(SeriObject& obj, const char* key, const DateDataParamFlags& flags) {
    return obj.set(key, flags.toByte());
}

}  // namespace

template <class Io>
SdkError DateDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    // Saving stops before an element that fails; loading replaces the list only when every element reads.
    SERI_KEY(io.container("elements", elements));
    SERI_KEY(io.custom("flags", flags, readFlags, writeFlags));
    SERI_KEY(io.array("dateShifts", dateShifts));
    SERI_KEY(io.array("weekdayStr", weekdayStr));
    SERI_KEY(io.array("monthStr", monthStr));
    SERI_KEY(io.array("dayOfMonthStr", dayOfMonthStr));
    SERI_KEY(io.array("dayOfYearStr", dayOfYearStr));
    SERI_KEY(io.array("weekOfYearStr", weekOfYearStr));
    return 0;
}

SdkError DateDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }
SdkError DateDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }

std::wstring DateDataEntity::generaterData() const {
    utils::TimeDate now = datafeed::clockNow();
    if (m_param.flags.enableShift) {
        now.shiftByDay(m_param.dateShifts[2]);
        now.shiftByMonth(m_param.dateShifts[1]);
        now.shiftByYear(m_param.dateShifts[0]);
    }
    const bool hijri = m_param.flags.calendar == DateDataParamFlags::kCalendarHijri;
    const utils::HijriDate h = hijri ? now.toHijri() : utils::HijriDate();
    const int w2 = m_param.flags.leadingZero ? 2 : 0;
    const int w3 = m_param.flags.leadingZero ? 3 : 0;

    std::string text;
    for (const DateElement& el : m_param.elements) {
        text += el.prefixText;
        switch (el.type) {
        case DateElement::kYear: text += hijri ? padded(h.year(), w2) : now.format("%Y"); break;
        case DateElement::kYear2: text += hijri ? padded(h.year() % 100, w2) : now.format("%y"); break;
        case DateElement::kMonth: text += padded(hijri ? h.month() : now.month(), w2); break;
        case DateElement::kMonthName: text += entry(m_param.monthStr, (hijri ? h.month() : now.month()) - 1); break;
        case DateElement::kDay: text += padded(hijri ? h.day() : now.day(), w2); break;
        case DateElement::kDayName: text += entry(m_param.dayOfMonthStr, (hijri ? h.day() : now.day()) - 1); break;
        case DateElement::kWeekday: text += hijri ? std::to_string(h.getWeekDay() - 1) : now.format("%u"); break;
        case DateElement::kWeekdayName:
            text += entry(m_param.weekdayStr, hijri ? h.getDayOfWeek() : now.getDayOfWeek());
            break;
        case DateElement::kDayOfYear: text += padded(hijri ? h.dayOfYear() : now.dayOfYear(), w3); break;
        case DateElement::kDayOfYearName:
            text += entry(m_param.dayOfYearStr, (hijri ? h.dayOfYear() : now.dayOfYear()) - 1);
            break;
        case DateElement::kWeekOfYear: text += padded(hijri ? h.weekOfYear() : now.weekOfYear(), w2); break;
        case DateElement::kWeekOfYearName:
            text += entry(m_param.weekOfYearStr, (hijri ? h.weekOfYear() : now.weekOfYear()) - 1);
            break;
        default: break;  // an unknown kind contributes its prefix and suffix only
        }
        text += el.suffixText;
    }
    std::wstring out;
    if (utils::codec::utf82Unicode(text, out) != 0) out.clear();
    return out;
}

SdkError DateDataEntity::initialize() {
    if (SdkError e = validate()) return e;
    setData(generaterData());
    return 0;
}

bool DateDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    error = 0;
    setData(generaterData());
    return true;
}

void DateDataEntity::markFinished(const markContext&) { setData(generaterData()); }

SdkError DateDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError DateDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}

void DateDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}
