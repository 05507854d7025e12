// Fixed source (kind 1): a constant text or a line break between variable parts.
#pragma once

#include "datafeed/datafeedEntity.h"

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

class FixedDataEntity : public DatafeedEntity {
public:
    FixedDataEntity() : DatafeedEntity(kDatafeedFixed) {}

    using DatafeedEntity::operator=;
    // Another kind leaves this source unchanged.
    DatafeedEntity& operator=(const DatafeedEntity& other) override;
    DatafeedEntity& operator=(DatafeedEntity&& other) override;

    SdkError initialize() override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

private:
    FixedDataParam m_param;
};
