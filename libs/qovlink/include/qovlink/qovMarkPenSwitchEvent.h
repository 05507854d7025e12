// The SDK's pen-switch hook: installed on a device's controller for each job the front end
// starts, it switches the light source when the marker changes to a pen of the other light.
#pragma once

#include "mark/markEvents.h"
#include "param/extParam.h"
#include "param/penParam.h"

#include <mutex>

class QovMarkPenSwitchEvent : public MarkPenSwitchEvent {
public:
    // Keeps a copy of the job's record (a QovCivilCtrlData for dual-light switching). The front
    // end replaces it on its own thread while a controller may read it on its marking thread.
    void setExtParam(const ExtParamProxy& param) override;
    // A copy of the record last given.
    ExtParamProxy extParam() const;

    // Before the marker takes newPen: when the pen is enabled, is another pen than the current
    // one and marks with the other light, and the record held by the hook installed on the
    // controller enables switching, it queues the selection output, loads the light's galvo and
    // laser settings into the controller, sends them with the no-leak state and waits the
    // settling delay. Never cancels the change: always 0.
    SdkError onPenSwitch(MarkControl* control, const PenParam& lastPen, const PenParam& newPen) override;

private:
    mutable std::mutex m_mutex;
    ExtParamProxy m_extParam;
};

// The light id of a pen, from its QovPenExtParam; false when the pen carries none.
bool penLightId(const PenParam& pen, int32_t& lightId);
