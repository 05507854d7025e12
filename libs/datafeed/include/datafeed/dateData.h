// Date source (kind 3): today's date, optionally shifted, assembled from numbered or named
// elements in the Gregorian or Hijri calendar.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <string>
#include <vector>

struct DateElement {
    enum Kind : uint8_t {
        kYear = 1,
        kYear2 = 2,
        kMonth = 10,
        kMonthName = 11,
        kDay = 21,
        kDayName = 22,
        kWeekday = 31,
        kWeekdayName = 32,
        kDayOfYear = 41,
        kDayOfYearName = 42,
        kWeekOfYear = 51,
        kWeekOfYearName = 52,
    };
    uint8_t type = 0;
    std::string prefixText;
    std::string suffixText;

    SdkError save(SeriObject& obj) const;
    SdkError load(const SeriObject& obj);
};

// One byte in files under "flags"; the reserved bits are kept as read.
struct DateDataParamFlags {
    static constexpr uint8_t kCalendarGregorian = 1;
    static constexpr uint8_t kCalendarHijri = 2;

    uint8_t leadingZero : 1;
    uint8_t enableShift : 1;
    uint8_t calendar : 3;
    uint8_t reserved : 3;

    DateDataParamFlags() : leadingZero(1), enableShift(0), calendar(kCalendarGregorian), reserved(0) {}
    uint8_t toByte() const;
    void fromByte(uint8_t b);
};

class DateDataParam : public DatafeedParam {
public:
    DateDataParam();

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    DateDataParamFlags flags;
    std::vector<DateElement> elements;
    int32_t dateShifts[3] = {0, 0, 0};  // years, months, days
    std::string weekdayStr[7];          // Sunday first
    std::string monthStr[12];
    std::string dayOfMonthStr[31];
    std::string dayOfYearStr[366];
    std::string weekOfYearStr[53];
};

class DateDataEntity : public SameKindAssignment<DateDataEntity> {
public:
    DateDataEntity() : SameKindAssignment(kDatafeedDate) {}

    using SameKindAssignment::operator=;

    SdkError initialize() override;
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    void markFinished(const markContext& ctx) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

    // The text for the current moment of the library clock; changes nothing.
    std::wstring generaterData() const;

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param); }

    DateDataParam m_param;
};
