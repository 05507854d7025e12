// Sequence source: position, steps, digits and the per-mark restart and filter rules.
#include "datafeed/sequenceData.h"

#include "patternMatch.h"
#include "timeText.h"
#include "utils/logger.h"

#include <cassert>
#include <limits>

namespace {

// Produces a running number as text. The position, currentValue and currentCount, lives in the
// settings; the generator writes the number in the chosen base, and generateData adds padding and
// suffix. markStart runs initialize, which orders the range and prepares the generator, so it
// belongs before the marks. markOnceBegin then applies restart times and filters, and markOnceEnd
// steps on. The generator holds its own copy of the value, which moveTo keeps equal to
// currentValue.
const char* const kModule = "datafeed";
// More filtered values in a row than this means the settings filter (nearly) everything.
constexpr int kMaxFilteredSteps = 101;

// Digits of base 64; their first 8, 10 and 16 serve octal, decimal and lower-case hex.
const std::wstring map_char_64[64] = {
    L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"a", L"b", L"c", L"d", L"e", L"f",
    L"g", L"h", L"i", L"j", L"k", L"l", L"m", L"n", L"o", L"p", L"q", L"r", L"s", L"t", L"u", L"v",
    L"w", L"x", L"y", L"z", L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"H", L"I", L"J", L"K", L"L",
    L"M", L"N", L"O", L"P", L"Q", L"R", L"S", L"T", L"U", L"V", L"W", L"X", L"Y", L"Z", L"+", L"/"};
const std::wstring map_char_16H[16] = {L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7",
                                       L"8", L"9", L"A", L"B", L"C", L"D", L"E", L"F"};

// True means the result does not fit in 64 bits; out then holds the wrapped value and must not be
// used.
bool addOverflows(int64_t a, int64_t b, int64_t& out) { return __builtin_add_overflow(a, b, &out); }
bool subOverflows(int64_t a, int64_t b, int64_t& out) { return __builtin_sub_overflow(a, b, &out); }

SdkError overflow() {
    utils::Logger(utils::kLogError, kModule).printf("SequenceData, value out of the 64-bit range.");
    return err::kOutOfRange;
}

}  // namespace

template <class Io>
SdkError TimeSet::fields(Io& io) {
    SERI_KEY(io.value("enable", enable));
    SERI_KEY(io.value("time", time));
    return 0;
}

SdkError TimeSet::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError TimeSet::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// Starting lastMarkTime at the present keeps restart times already past from firing: settings made
// at 10:00 ignore an 08:00 entry that day.
SequenceDataParam::SequenceDataParam()
    : DatafeedParam(kDatafeedSequence), lastMarkTime(datafeed::toIsoText(datafeed::Clock::now())) {}

template <class Io>
SdkError SequenceDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("startValue", startValue));
    SERI_KEY(io.value("endValue", endValue));
    SERI_KEY(io.value("increment", increment));
    SERI_KEY(io.value("count", count));
    SERI_KEY(io.value("currentValue", currentValue));
    SERI_KEY(io.value("currentCount", currentCount));
    SERI_KEY(io.value("serialLenght", serialLenght));
    SERI_KEY(io.value("leadingText", leadingText));
    SERI_KEY(io.value("suffixText", suffixText));
    SERI_KEY(io.value("loop", loop));
    SERI_KEY(io.value("enableLeadingChar", enableLeadingChar));
    SERI_KEY(io.value("enableFilter", enableFilter));
    SERI_KEY(io.container("filterMap", filterMap));
    SERI_KEY(io.value("numberSystem", numberSystem));
    SERI_KEY(io.container("userNumberMap", userNumberMap));
    SERI_KEY(io.container("timeReset", timeReset));
    SERI_KEY(io.value("lastMarkTime", lastMarkTime));
    return 0;
}

SdkError SequenceDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError SequenceDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

SdkError SequenceDataParam::validate() const {
    // System 255 takes its digits from the user. At least two are needed, because with a single
    // digit every value would be written alike.
    if (numberSystem == 255 && userNumberMap.size() < 2) return err::kTooFewItems;
    // The range has to run in the increment's direction; equal start and end pass, giving a range
    // of one value.
    if (increment > 0 && endValue < startValue) return err::kOutOfRange;
    if (increment < 0 && startValue < endValue) return err::kOutOfRange;
    if (serialLenght > kMaxSerialLength) return err::kOutOfRange;
    return 0;
}

// ---- generator --------------------------------------------------------------

void SequenceGenerator::setNumberSystem(uint8_t numberSystem, const std::vector<std::wstring>& userDigits) {
    // Back to the shared table first, so that nothing of earlier user digits survives a change of
    // system.
    m_ownsTable = false;
    m_owned.clear();
    m_table = map_char_64;
    switch (numberSystem) {
    case 1: m_base = 8; break;
    case 3: m_base = 16; break;
    case 4:
        m_table = map_char_16H;
        m_base = 16;
        break;
    case 5: m_base = 64; break;
    case 255:
        // The digits are copied, so the generator does not depend on the settings' list staying
        // alive or unchanged.
        m_owned = userDigits;
        m_ownsTable = true;
        break;
    default: m_base = 10; break;
    }
}

std::wstring SequenceGenerator::getData(size_t* digitCount) const {
    // The owned table is looked up on each call instead of being kept in m_table, so a copied
    // generator never points into another one's digits.
    const std::wstring* digits = m_ownsTable ? m_owned.data() : (m_table ? m_table : map_char_64);
    const uint64_t b = base();
    std::wstring text;
    size_t n = 0;
    if (b == 0) {
        // No digits at all: nothing can be written.
    } else if (value == 0 || b == 1) {
        // Zero would leave the loop below without a digit, and in base 1 that loop would never
        // end, as dividing by 1 does not shrink the number.
        text = digits[0];
        n = 1;
    } else {
        // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in the
        // signed type.
        uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        while (magnitude > 0) {
            // Digits come out lowest first and go in front: 26 in base 16 gives "a", then "1a".
            text.insert(0, digits[magnitude % b]);
            ++n;
            magnitude /= b;
        }
        if (value < 0) text.insert(0, 1, L'-');
    }
    // Counts digits, not characters: the minus sign is left out, and a user digit of several
    // characters counts once.
    if (digitCount) *digitCount = n;
    return text;
}

// ---- entity -----------------------------------------------------------------

void SequenceDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

void SequenceDataEntity::initGenerator(const SequenceDataParam& param, SequenceGenerator* generator) {
    generator->setNumberSystem(param.numberSystem, param.userNumberMap);
}

SdkError SequenceDataEntity::initialize() {
    SequenceDataParam& p = m_param;
    // Without a direction the range checks below would have no meaning, and the number would never
    // move.
    if (p.increment == 0) {
        utils::Logger(utils::kLogError, kModule).printf("SequenceData, increment can not be 0.");
        return err::kIllegalParam;
    }
    // The range runs from start toward end in the increment's direction.
    if ((p.increment > 0) == (p.startValue > p.endValue)) std::swap(p.startValue, p.endValue);

    // Worked out in local copies, so an overflow or the end of the range leaves the stored
    // position as it was.
    int64_t candidate = p.currentValue;
    int64_t countUsed = p.currentCount;
    // A value whose uses are spent moves on first: value 7 with count 2 and currentCount 2 becomes
    // 8 with 0 uses at increment 1.
    if (p.currentCount >= p.count) {
        if (addOverflows(p.currentValue, p.increment, candidate)) return overflow();
        countUsed = 0;
    }
    const bool up = p.increment > 0;
    // Past the end a looping sequence goes back to the start and any other one is finished. A
    // position before the start is lifted to the start.
    if (up ? candidate > p.endValue : candidate < p.endValue) {
        if (!p.loop) return datafeed::kNoFurtherValue;
        candidate = p.startValue;
    } else if (up ? candidate < p.startValue : candidate > p.startValue) {
        candidate = p.startValue;
    }
    p.currentValue = candidate;
    p.currentCount = countUsed;

    if (SdkError e = validate()) return e;
    initGenerator(p, &m_generator);
    // generateData writes the generator's value, not currentValue, so it must be copied over
    // before the call.
    m_generator.value = p.currentValue;
    return generateData();
}

SdkError SequenceDataEntity::generateData() {
    const SequenceDataParam& p = m_param;
    // Checked here as well: the manual steps may run on settings never validated.
    if (p.serialLenght > SequenceDataParam::kMaxSerialLength) return err::kOutOfRange;
    size_t n = 0;
    std::wstring digits = m_generator.getData(&n);
    std::wstring text;
    // The padding repeats leadingText from its first character until the digit count reaches
    // serialLenght: "ab" with 42 and length 5 gives "aba42". Longer numbers are not cut.
    if (p.enableLeadingChar && n < p.serialLenght && !p.leadingText.empty()) {
        const size_t pad = static_cast<size_t>(p.serialLenght) - n;
        text.reserve(pad + digits.size() + p.suffixText.size());
        for (size_t i = 0; i < pad; ++i) text += p.leadingText[i % p.leadingText.size()];
    }
    text += digits;
    text += p.suffixText;
    setData(text);
    return 0;
}

// Moves the settings and the generator together; the text stays the old one until generateData
// runs.
void SequenceDataEntity::moveTo(int64_t value, int64_t countUsed) {
    m_param.currentValue = value;
    m_param.currentCount = countUsed;
    m_generator.value = value;
}

// Counts one use and changes the value only when the uses are spent. With count 3, two calls raise
// currentCount to 1 and 2, and the third moves on and sets it to 0.
SdkError SequenceDataEntity::generatorStepNext() {
    SequenceDataParam& p = m_param;
    if (p.currentCount < std::numeric_limits<int64_t>::max()) ++p.currentCount;
    if (p.currentCount < p.count) return 0;
    int64_t next = 0;
    if (addOverflows(p.currentValue, p.increment, next)) return overflow();
    if (p.increment > 0 ? next > p.endValue : next < p.endValue) {
        // currentCount stays at its limit here, which isDataReady reads as exhausted when
        // currentValue is the end value.
        if (!p.loop) return datafeed::kNoFurtherValue;
        next = p.startValue;
    }
    moveTo(next, 0);
    return generateData();
}

// Undoes one use, and changes the value only when none was left to undo. With count 3, stepping
// back from the first use of 8 lands on 7 with currentCount 2, its last use.
SdkError SequenceDataEntity::generatorStepPrevious() {
    SequenceDataParam& p = m_param;
    const int64_t remembered = p.currentCount;
    if (p.currentCount > std::numeric_limits<int64_t>::min()) --p.currentCount;
    if (remembered > 0) return 0;
    int64_t prev = 0;
    if (subOverflows(p.currentValue, p.increment, prev)) {
        // Takes back the decrement above, so a failed step does not leave a negative count.
        p.currentCount = 0;
        return overflow();
    }
    if (p.increment > 0 ? prev < p.startValue : prev > p.startValue) {
        if (!p.loop) {
            p.currentCount = 0;
            return datafeed::kNoFurtherValue;
        }
        prev = p.endValue;
    }
    // The comparison guards the subtraction, which would overflow for the lowest 64-bit count.
    moveTo(prev, p.count > std::numeric_limits<int64_t>::min() ? p.count - 1 : p.count);
    return generateData();
}

SdkError SequenceDataEntity::sequenceStepNext() {
    if (SdkError e = generatorStepNext()) return e;
    return filterOn() ? applyFilter(&SequenceDataEntity::generatorStepNext) : 0;
}

SdkError SequenceDataEntity::sequenceStepPrevious() {
    if (SdkError e = generatorStepPrevious()) return e;
    // Filtered values are skipped in the direction of the step, here backwards.
    return filterOn() ? applyFilter(&SequenceDataEntity::generatorStepPrevious) : 0;
}

SdkError SequenceDataEntity::sequenceReset() {
    moveTo(m_param.startValue, 0);
    if (SdkError e = generateData()) return e;
    // The start value itself may be filtered, so the search goes forward from there.
    return filterOn() ? applyFilter(&SequenceDataEntity::generatorStepNext) : 0;
}

SdkError SequenceDataEntity::applyFilter(StepFunction step) {
    int steps = 0;
    for (;;) {
        // Patterns see the finished text with padding and suffix: for "0042" the pattern "42" does
        // not match, but "*42" does.
        const std::wstring value = getData();
        bool matched = false;
        for (const std::wstring& pattern : m_param.filterMap) {
            if (datafeed::patternMatch(pattern, value)) {
                matched = true;
                break;
            }
        }
        if (!matched) return 0;
        // A step may only count a use and keep the value, so with count 3 leaving a filtered value
        // takes three of the allowed steps.
        if (SdkError e = (this->*step)()) return e;
        if (++steps >= kMaxFilteredSteps) {
            utils::Logger(utils::kLogWarn, kModule)
                .printf("bypass sequence number count exceed. please change your sequenceData param.");
            return err::kOutOfRange;
        }
    }
}

bool SequenceDataEntity::markStart(const markContext&, SdkError& error) {
    error = initialize();
    return error == 0;
}

DataStatus SequenceDataEntity::isDataReady(const markContext&, SdkError& error) {
    error = 0;
    const SequenceDataParam& p = m_param;
    // Another value before the end, unused repeats of the present one, or looping each suffice to
    // go on.
    const bool ahead = p.increment > 0 ? p.currentValue < p.endValue : p.currentValue > p.endValue;
    return ahead || p.currentCount < p.count || p.loop ? DataStatus::Ready : DataStatus::Exhausted;
}

bool SequenceDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    // Read once, so the restart check and the stored time agree and no restart time can slip
    // between them.
    const datafeed::Clock::TimePoint now = datafeed::Clock::now();
    if (!m_param.timeReset.empty()) {
        // An unreadable last-mark time restarts nothing: a wrong restart repeats numbers.
        datafeed::Clock::TimePoint last;
        if (datafeed::fromIsoText(m_param.lastMarkTime, last)) {
            for (const TimeSet& entry : m_param.timeReset) {
                const datafeed::Clock::TimePoint at = datafeed::timeOfDayOn(now, entry.time);
                // Fires when the restart time lies between the last mark and now: for 08:00, a
                // last mark at 07:59 and a mark at 08:01 restart, and the mark at 08:02 does not.
                if (entry.enable && last < at && now >= at) {
                    error = sequenceReset();
                    if (error) return false;
                    break;
                }
            }
        }
    }
    // Needed even without a restart, because initialize sets a value without testing it against
    // the filters.
    if (filterOn()) {
        error = applyFilter(&SequenceDataEntity::generatorStepNext);
        if (error) return false;
    }
    // Stored only on success: after a failed restart the old time stays, and the restart is still
    // due at the next try.
    m_param.lastMarkTime = datafeed::toIsoText(now);
    return true;
}

// Stepping after the mark leaves the next value ready. After the last number error becomes
// kNoFurtherValue, although that mark is already done.
void SequenceDataEntity::markOnceEnd(const markContext&, SdkError& error) { error = sequenceStepNext(); }

SdkError SequenceDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError SequenceDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}
