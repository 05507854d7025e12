// Wait for input ports: the inputs and levels to wait for, and an optional message.
#pragma once

#include "param/boardParam.h"
#include "shape/portActionEntity.h"

struct InputParam {
    std::vector<GpiPar> inputs;
    int32_t showMessage = 0;  // non-zero: the message accompanies the waiting state
    std::string message;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};

class InputEntity : public PortActionEntity {
public:
    explicit InputEntity(const std::string& shapeName = std::string()) : PortActionEntity(kShapeInput, shapeName) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    const InputParam& param() const { return m_param; }
    void setParam(const InputParam& p);

protected:
    SdkError loadData(const SeriObject& obj) override { return obj.getStruct("input", m_param); }
    SdkError saveData(SeriObject& obj) const override { return obj.setStruct("input", m_param); }

private:
    InputParam m_param;
};
