// Work-shift source (kind 5): the name of the shift in effect at the time of day, from a
// list of shift start times.
#pragma once

#include "datafeed/datafeedEntity.h"

#include <string>
#include <vector>

struct TimeShiftItem {
    uint16_t startHour = 0;  // 0..23
    uint16_t startMin = 0;   // 0..59
    std::string shiftStr;    // UTF-8
};

class TimeShiftDataParam : public DatafeedParam {
public:
    TimeShiftDataParam() : DatafeedParam(kDatafeedTimeShift) {}

    static bool IsValid(const TimeShiftItem& item);
    // Every item in range and strictly increasing by start time (the empty list is valid).
    static bool IsValid(const std::vector<TimeShiftItem>& items);
    static bool IsValid(const TimeShiftDataParam& param) { return IsValid(param.m_items); }
    bool isValid() const { return IsValid(m_items); }
    static bool LT(const TimeShiftItem& a, const TimeShiftItem& b);
    // Sorts in place, then tells whether the list is valid (false when duplicates remain).
    static bool ValidateParam(std::vector<TimeShiftItem>& items);
    static bool ValidateParam(TimeShiftDataParam& param) { return ValidateParam(param.m_items); }

    bool add(const TimeShiftItem& item);
    bool add(TimeShiftItem&& item);
    bool del(const TimeShiftItem& item);
    bool del(size_t index);
    bool get(size_t index, TimeShiftItem& out) const;
    bool modify(size_t index, const TimeShiftItem& item);
    const std::vector<TimeShiftItem>& items() const { return m_items; }

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;

    // Kept valid by the operations above; a list set directly is checked where it is taken.
    std::vector<TimeShiftItem> m_items;
};

struct InnerTimeShiftItem {
    uint16_t startHour = 0;
    uint16_t startMin = 0;
    std::string shiftStr;
    int64_t startSecond = 0;  // second of the day
};

// The run-time list: the start of each shift as a second of the day, so that the per-mark
// update compares numbers only.
class InnerTimeShiftDataParam {
public:
    InnerTimeShiftDataParam() = default;
    // Requires a valid list; std::logic_error "Invalid initial argument" otherwise.
    explicit InnerTimeShiftDataParam(const TimeShiftDataParam& param);
    std::vector<InnerTimeShiftItem> items;
};

class TimeShiftDataEntity : public DatafeedEntity {
public:
    static constexpr size_t kNoShift = 1440;

    TimeShiftDataEntity() : DatafeedEntity(kDatafeedTimeShift) {}

    SdkError initialize() override;
    bool markStart(const markContext& ctx, SdkError& error) override;
    bool markLoopBegin(const markContext& ctx, SdkError& error) override;
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    void markOnceEnd(const markContext& ctx, SdkError& error) override;
    bool markLoopEnd(const markContext& ctx, SdkError& error) override;
    void markFinished(const markContext& ctx) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

    void resetCurrShift();
    // Shows the shift in effect now (local time of day of the library clock).
    void updateCurrShift();
    void updateCurrShift(long long secondOfDay);
    static std::wstring GetDefaultOutput() { return std::wstring(); }

private:
    void showShift(size_t index);

    TimeShiftDataParam m_param;
    InnerTimeShiftDataParam m_inner;
    size_t m_currShift = kNoShift;
};
