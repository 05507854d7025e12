// Random-code source (kind 13): a code made from a pattern whose placeholders take random
// characters of a class (digit, upper, lower, any), less the excluded characters; new
// after every mark, once a day, or only when the pattern or exclusions change.
//
// Two rules depart on purpose from the behaviour first described for this source:
// - The daily mode (randType 0) makes a new code when none was made yet or the last one is of an
//   earlier day, and load marks the value dirty by the same test. Read literally, the description
//   renews the code while the last one is of the *same* day and keeps it once the day has
//   changed: a new code on every mark of the first day, then the same code for ever, the
//   opposite of a code of the day. The test is therefore the other way round.
// - A placeholder takes a random character of its class, not the class's first character,
//   which would give every code of a pattern the same value and make the source no random code.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <string>
#include <vector>

class RandCodeParam : public DatafeedParam {
public:
    RandCodeParam() : DatafeedParam(kDatafeedRandCode) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    bool enableEscape = false;  // a backslash makes the next pattern character literal
    // "?" digit, "#" upper-case letter, "@" lower-case letter, "*" any of them.
    std::wstring format;
    std::vector<wchar_t> filters;  // excluded from every class
    // 1: a new code after every mark; 0: a new code on the first mark of each day; other: never.
    uint8_t randType = 1;
    std::string lastUpdataTime;  // ISO text of the last generation; empty before the first
};

class RandCodeEntity : public SameKindAssignment<RandCodeEntity> {
public:
    RandCodeEntity() : SameKindAssignment(kDatafeedRandCode) {}

    using SameKindAssignment::operator=;

    SdkError initialize() override;
    DataStatus isDataReady(const markContext& ctx, SdkError& error) override;
    void markOnceEnd(const markContext& ctx, SdkError& error) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    // Marks the value dirty when the pattern or the set of excluded characters changes.
    void changeParam(const DatafeedParam& param) override;

    // A new code; 0x250000 for a placeholder whose class is empty, 0x210001 for a
    // trailing escape; on failure nothing changes.
    SdkError generateData();
    bool contentDirty() const { return m_contentDirty; }

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param, s.m_contentDirty); }

    // The daily code is due when none was made yet or the last one is of an earlier day.
    bool dailyCodeDue() const;

    RandCodeParam m_param;
    bool m_contentDirty = true;
};
