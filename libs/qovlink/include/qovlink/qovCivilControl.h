// A controller and data marker for dual-light jobs (mark type 101): the marker switches the
// light source itself at each pen change, from the record the job's control data carries,
// where the standard controller relies on the pen-switch hook. A device gets this controller
// only through a controller factory given at its initialisation.
#pragma once

#include "mark/marker/staticDataMarker.h"
#include "mark/staticControl.h"

class QovCivilControl : public StaticControl {
public:
    static constexpr int kDualLightMarkType = 101;

    // Mark type 101: a QovCivilMarker; any other type the standard marker.
    DataMarker* createMarker(int markType) override;

    // Makes galvo and laser the stored settings of the following commands, in place: the rest
    // of the board record stays as the job set it.
    void useLightSource(const GalvoParam& galvo, const LaserParam& laser);
};

class QovCivilMarker : public StaticDataMarker {
public:
    QovCivilMarker() : StaticDataMarker(QovCivilControl::kDualLightMarkType) {}

    // The marker's controller, or null when it is not a QovCivilControl.
    QovCivilControl* getControl() const override;
    // Switches the light source when the new pen marks with the other light and the job's
    // record (the first extension parameter of its control data) enables switching; then the
    // standard pen change, which also asks an installed pen-switch hook.
    SdkError sendPenParam(const PenParam& pen) override;
    using StaticDataMarker::sendPenParam;
};
