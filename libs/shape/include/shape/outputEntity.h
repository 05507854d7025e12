// Set output ports: one port to a level or a pulse, or all ports by mask and value.
#pragma once

#include "shape/portActionEntity.h"

struct OutputParam {
    static constexpr int32_t kModeMask = 1;  // set all outputs by mask and value

    int32_t index = 0;
    bool level = true;
    bool pulse = false;  // a pulse of pulseTime instead of a level
    int32_t pulseTime = 0;
    int32_t mode = 0;
    uint32_t mask = 0;
    uint32_t value = 0;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

class OutputEntity : public PortActionEntity {
public:
    explicit OutputEntity(const std::string& shapeName = std::string()) : PortActionEntity(kShapeOutput, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    const OutputParam& param() const { return m_param; }
    void setParam(const OutputParam& p);

protected:
    SdkError loadData(const SeriObject& obj) override { return obj.getStruct("output", m_param); }
    SdkError saveData(SeriObject& obj) const override { return obj.setStruct("output", m_param); }

private:
    OutputParam m_param;
};
