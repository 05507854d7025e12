// The dual-light record: the settings of the two light sources that share one scanner (the
// galvo calibration and laser settings of each), the output that selects the active source and
// the settling delay after a switch. The pen-switch hook and the dual-light marker read it at
// every pen change whose light id differs from the current pen's.
#pragma once

#include "param/boardParam.h"
#include "param/extParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"

#include <cstddef>
#include <cstdint>

class QovTolmParam;

class QovCivilCtrlData : public ExtParam {
public:
    static constexpr size_t kLights = 2;

    GpoPar dualLightGpo;                // source selection: on for light 0, off for light 1
    GalvoParam dualGalvoPar[kLights];   // galvo record of light 0 and of light 1
    LaserParam dualLaserPar[kLights];   // laser settings of each light; never stored
    int32_t switchDelay = 0;            // settling delay after a switch, in controller delay units

    QovCivilCtrlData() = default;
    QovCivilCtrlData(const QovCivilCtrlData&) = default;
    QovCivilCtrlData& operator=(const QovCivilCtrlData&) = default;

    // The record of a job from the entries "default" of parameter sets 0 and 1: set 0 holds the
    // selection output and light 1, set 1 light 0. A red-light preview traces both sources with
    // set 1's galvo record. The delay is the output's own delay value.
    static QovCivilCtrlData fromParamSets(const QovTolmParam& set0, const QovTolmParam& set1, bool redLight);

    // The entry of a light id: 0 or 1, any other id counts as light 0.
    static size_t lightIndex(int32_t lightId) { return lightId == 1 ? 1 : 0; }
    // switchDelay as the controller's delay command takes it; a negative delay waits nothing.
    uint32_t settlingDelay() const { return switchDelay > 0 ? uint32_t(switchDelay) : 0; }

    QovCivilCtrlData* clone() const override { return new QovCivilCtrlData(*this); }
    // "dualLightGpo", "dualGalvoPar" (at most two elements read; missing ones keep their values)
    // and "switchDelay"; each failing key goes to the error handler, which may abort.
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};
