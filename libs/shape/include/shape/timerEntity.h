// A delay in the marking sequence, in milliseconds.
#pragma once

#include "shape/portActionEntity.h"

// Only the delay belongs to this class; kind code and name go to the base.
class TimerEntity : public PortActionEntity {
public:
    explicit TimerEntity(const std::string& shapeName = std::string()) : PortActionEntity(kShapeTimer, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    uint32_t delay() const { return m_delayMs; }
    // An unchanged value returns early and raises no mark. A new one raises markChanged, not the
    // markPathChanged used for geometry, since a delay draws no outline.
    void setDelay(uint32_t ms) {
        if (ms == m_delayMs) return;
        markChanged(true);
        m_delayMs = ms;
    }

protected:
    SdkError loadData(const SeriObject& obj) override { return utils::passOrAbort(obj.get("delay", m_delayMs)); }
    SdkError saveData(SeriObject& obj) const override { return utils::passOrAbort(obj.set("delay", m_delayMs)); }

private:
    // Milliseconds, so a new timer waits one second.
    uint32_t m_delayMs = 1000;
};
