// A move of an extension axis: which axis, absolute or relative, homing, unit and distance.
#pragma once

#include "shape/portActionEntity.h"

struct AxisEntityParam {
    static constexpr uint8_t kUnitMillimetre = 0;
    static constexpr uint8_t kUnitPulse = 1;  // any other unit is degrees

    int32_t axisId = 0;
    bool relative = false;  // move by the distance rather than to it
    bool homing = false;
    uint8_t unit = kUnitMillimetre;
    float distance = 0.0f;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

class AxisEntity : public PortActionEntity {
public:
    explicit AxisEntity(const std::string& shapeName = std::string()) : PortActionEntity(kShapeAxis, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    const AxisEntityParam& param() const { return m_param; }
    void setParam(const AxisEntityParam& p);

protected:
    SdkError loadData(const SeriObject& obj) override { return obj.getStruct("axis", m_param); }
    SdkError saveData(SeriObject& obj) const override { return obj.setStruct("axis", m_param); }

private:
    AxisEntityParam m_param;
};
