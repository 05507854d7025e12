// Time source (kind 4): the time of day, optionally shifted, assembled from hour, period,
// minute and second elements.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <string>
#include <vector>

struct TimeElement {
    enum Kind : uint8_t { kHour24 = 1, kHour12 = 2, kPeriod = 3, kMinute = 11, kSecond = 21 };
    uint8_t type = 0;
    std::string prefixText;
    std::string suffixText;

    SdkError save(SeriObject& obj) const;
    SdkError load(const SeriObject& obj);
};

// One byte in files under "flags"; the reserved bits are kept as read.
struct TimeDataParamFlags {
    uint8_t leadingZero : 1;
    uint8_t enableShift : 1;
    uint8_t reserved : 6;

    TimeDataParamFlags() : leadingZero(1), enableShift(0), reserved(0) {}
    uint8_t toByte() const { return uint8_t(leadingZero | (enableShift << 1) | (reserved << 2)); }
    void fromByte(uint8_t b) {
        leadingZero = b & 1;
        enableShift = (b >> 1) & 1;
        reserved = b >> 2;
    }
};

class TimeDataParam : public DatafeedParam {
public:
    TimeDataParam();

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;

    TimeDataParamFlags flags;
    std::vector<TimeElement> elements;
    int32_t timeShifts[3] = {0, 0, 0};  // hours, minutes, seconds
    std::string timeHourStr[24];        // period name of each hour
};

class TimeDataEntity : public SameKindAssignment<TimeDataEntity> {
public:
    TimeDataEntity() : SameKindAssignment(kDatafeedTime) {}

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

    TimeDataParam m_param;
};
