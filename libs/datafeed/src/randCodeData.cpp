// Random-code source: classes, pattern walk, and when a new code is made.
#include "datafeed/randCodeData.h"

#include "timeText.h"

#include <algorithm>
#include <cassert>
#include <random>
#include <set>

namespace {

// Builds codes from a pattern and decides when a code is replaced. initialize makes one when
// m_contentDirty is set, isDataReady when randType is 0 and the day has changed, and markOnceEnd
// after a mark when randType is 1. These all go through generateData, which stamps lastUpdataTime
// and clears the flag.
const std::wstring kDigits = L"1234567890";
const std::wstring kUpper = L"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
const std::wstring kLower = L"abcdefghijklmnopqrstuvwxyz";

std::wstring without(const std::wstring& chars, const std::vector<wchar_t>& excluded) {
    std::wstring kept;
    for (wchar_t c : chars) {
        if (std::find(excluded.begin(), excluded.end(), c) == excluded.end()) kept += c;
    }
    return kept;
}

// One engine per thread, seeded from the system's random source.
std::mt19937_64& engine() {
    // Built on the first use in each thread, so threads share no engine state and need no lock.
    thread_local std::mt19937_64 e{[] {
        std::random_device rd;
        std::seed_seq seed{rd(), rd(), rd(), rd()};
        return std::mt19937_64(seed);
    }()};
    return e;
}

}  // namespace

template <class Io>
SdkError RandCodeParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("enableEscape", enableEscape));
    SERI_KEY(io.value("format", format));
    SERI_KEY(io.container("filters", filters));
    SERI_KEY(io.value("randType", randType));
    SERI_KEY(io.value("lastUpdataTime", lastUpdataTime));
    return 0;
}

SdkError RandCodeParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError RandCodeParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

void RandCodeEntity::changeParam(const DatafeedParam& param) {
    const auto* same = dynamic_cast<const RandCodeParam*>(&param);
    if (!same) {
        logWrongParam(param);
        return;
    }
    const auto& p = *same;
    const std::set<wchar_t> before(m_param.filters.begin(), m_param.filters.end());
    const std::set<wchar_t> after(p.filters.begin(), p.filters.end());
    // Compared as sets, because order and repeats in filters change nothing: "a, b, a" equals "b,
    // a". This must come before the assignment below, while m_param still holds the old settings.
    m_contentDirty = p.format != m_param.format || before != after;
    m_param = p;
}

SdkError RandCodeEntity::generateData() {
    // The filters thin out the classes only; a filtered character written literally in the pattern
    // still appears in the code.
    const std::wstring digits = without(kDigits, m_param.filters);
    const std::wstring upper = without(kUpper, m_param.filters);
    const std::wstring lower = without(kLower, m_param.filters);
    const std::wstring any = digits + upper + lower;

    std::mt19937_64& rng = engine();
    const std::wstring& pattern = m_param.format;
    std::wstring code;
    code.reserve(pattern.size());
    for (size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        const std::wstring* cls = nullptr;
        switch (c) {
        case L'?': cls = &digits; break;
        case L'#': cls = &upper; break;
        case L'@': cls = &lower; break;
        case L'*': cls = &any; break;
        default: break;
        }
        if (cls) {
            // An emptied class has to stop here, since size() - 1 would wrap around and the index
            // would leave the string. A class the pattern does not use may be empty.
            if (cls->empty()) return err::kTooFewItems;
            std::uniform_int_distribution<size_t> pick(0, cls->size() - 1);
            code += (*cls)[pick(rng)];
        } else if (c == L'\\' && m_param.enableEscape) {
            // The character after a backslash is taken literally: "\?#" gives "?" and one
            // upper-case letter. A backslash at the very end has nothing to escape.
            if (i + 1 == pattern.size()) return err::kIllegalParam;
            code += pattern[++i];
        } else {
            code += c;
        }
    }
    // Reached only when the whole pattern worked, so a failed run leaves the old code, time and
    // flag in place.
    m_param.lastUpdataTime = datafeed::toIsoText(datafeed::Clock::now());
    m_contentDirty = false;
    setData(code);
    return 0;
}

SdkError RandCodeEntity::initialize() { return m_contentDirty ? generateData() : 0; }

bool RandCodeEntity::dailyCodeDue() const {
    datafeed::Clock::TimePoint last;
    // A missing or unreadable time counts as due.
    if (m_param.lastUpdataTime.empty() || !datafeed::fromIsoText(m_param.lastUpdataTime, last)) return true;
    return !datafeed::isSameDay(last, datafeed::Clock::now());
}

DataStatus RandCodeEntity::isDataReady(const markContext&, SdkError& error) {
    if (m_param.randType != 0 || !dailyCodeDue()) return DataStatus::Ready;
    error = generateData();
    return error ? DataStatus::Failed : DataStatus::Ready;
}

void RandCodeEntity::markOnceEnd(const markContext&, SdkError& error) {
    error = m_param.randType == 1 ? generateData() : 0;
}

SdkError RandCodeEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.save(obj))) return e;
    SERI_KEY(obj.set("contentDirty", m_contentDirty));
    return 0;
}

SdkError RandCodeEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    SERI_KEY(obj.get("contentDirty", m_contentDirty));
    // A daily code saved on an earlier day is stale, so the flag is raised before finishLoad runs.
    if (m_param.randType == 0 && dailyCodeDue()) m_contentDirty = true;
    return finishLoad();
}
