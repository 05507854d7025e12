// Fixed source (kind 1): a constant text or a line break between variable parts.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <string>

class FixedDataParam : public DatafeedParam {
public:
    FixedDataParam() : DatafeedParam(kDatafeedFixed) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    std::wstring content = L"TEXT";
    uint8_t fixedType = 0;  // 1: the value is a line break; otherwise content
};

class FixedDataEntity : public SameKindAssignment<FixedDataEntity> {
public:
    FixedDataEntity() : SameKindAssignment(kDatafeedFixed) {}

    using SameKindAssignment::operator=;

    SdkError initialize() override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param); }

    FixedDataParam m_param;
};
