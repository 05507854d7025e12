// Sequence source (kind 2): serial numbers from a start toward an end value by an
// increment, each used for a set number of marks, in a chosen number system, padded and
// suffixed; it can wrap, skip filtered values and restart at times of day.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <cstdint>
#include <string>
#include <vector>

// One restart time: seconds after midnight (hour * 3600 + minute * 60 + second).
struct TimeSet {
    bool enable = false;
    uint32_t time = 0;

    SdkError save(SeriObject& obj) const;
    SdkError load(const SeriObject& obj);
    template <class Io>
    SdkError fields(Io& io);
};

class SequenceDataParam : public DatafeedParam {
public:
    // Longest padded value: a stored length beyond it is refused rather than allocated.
    static constexpr uint64_t kMaxSerialLength = 1024;

    SequenceDataParam();

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);
    // 0x250000 for a user number system with fewer than two digits; 0x220000 for a range
    // against the increment's direction or a length beyond kMaxSerialLength.
    SdkError validate() const override;

    int64_t startValue = 0;
    int64_t endValue = 100;
    int64_t increment = 1;  // its sign gives the direction; 0 is refused
    int64_t count = 1;      // marks per value
    int64_t currentValue = 0;
    int64_t currentCount = 0;  // marks already made with currentValue
    uint64_t serialLenght = 3;
    std::wstring leadingText = L"0";
    std::wstring suffixText;
    bool loop = false;
    bool enableLeadingChar = true;
    bool enableFilter = false;
    std::vector<std::wstring> filterMap;
    // 1 octal, 3 hex lower, 4 hex upper, 5 base 64, 255 userNumberMap, anything else decimal.
    uint8_t numberSystem = 2;
    std::vector<std::wstring> userNumberMap;  // lowest digit first; a digit may be several characters
    std::vector<TimeSet> timeReset;
    std::string lastMarkTime;  // ISO text of the last mark's start
};

// Writes one value in the digits of a number system.
class SequenceGenerator {
public:
    SequenceGenerator() = default;

    void setNumberSystem(uint8_t numberSystem, const std::vector<std::wstring>& userDigits);
    // The digits of value (a minus sign in front of a negative one); digitCount gets the
    // number of digits, the sign not counted.
    std::wstring getData(size_t* digitCount = nullptr) const;
    size_t base() const { return m_ownsTable ? m_owned.size() : m_base; }

    int64_t value = 0;

private:
    const std::wstring* m_table = nullptr;  // built-in table; nullptr: decimal
    size_t m_base = 10;
    std::vector<std::wstring> m_owned;  // the user's digits
    bool m_ownsTable = false;
};

class SequenceDataEntity : public SameKindAssignment<SequenceDataEntity> {
public:
    SequenceDataEntity() : SameKindAssignment(kDatafeedSequence) {}

    using SameKindAssignment::operator=;

    SdkError validate() const override { return m_param.validate(); }
    // Orders the range, settles the value for the next mark and writes it; 0x210001 for
    // increment 0, 0x300051 when the run is over, 0x220000 when a value would overflow.
    SdkError initialize() override;
    bool markStart(const markContext& ctx, SdkError& error) override;
    DataStatus isDataReady(const markContext& ctx, SdkError& error) override;
    // Restart at a time of day, then skip filtered values.
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    void markOnceEnd(const markContext& ctx, SdkError& error) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    // Copies every setting, the position included; the digits follow at the next initialize.
    void changeParam(const DatafeedParam& param) override;

    static void initGenerator(const SequenceDataParam& param, SequenceGenerator* generator);
    SdkError generateData();
    SdkError generatorStepNext();
    SdkError generatorStepPrevious();
    // Manual steps: as the generator steps, then past filtered values.
    SdkError sequenceStepNext();
    SdkError sequenceStepPrevious();
    SdkError sequenceReset();

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param, s.m_generator); }

    using StepFunction = SdkError (SequenceDataEntity::*)();
    SdkError applyFilter(StepFunction step);
    bool filterOn() const { return m_param.enableFilter && !m_param.filterMap.empty(); }
    void moveTo(int64_t value, int64_t countUsed);

    SequenceDataParam m_param;
    SequenceGenerator m_generator;
};
