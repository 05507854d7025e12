// The card's state as the executor caches it: the base state (run state, flags, free cache,
// ports, mark count), the extended state (axis and laser bits) and per-axis states.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct DevBaseState {
    uint32_t boardState = 1;  // 6 = paused
    bool offlineMode = false;  // the card runs a stored (stand-alone) job
    bool flashBusy = false;    // stand-alone memory busy
    bool status2 = true;
    bool status3 = true;
    bool status4 = false;
    bool status5 = true;
    bool status6 = true;
    uint8_t statusByte = 0;
    uint16_t statusWord = 0;
    bool readyFlag = true;  // the job has ended
    bool linkFlag = false;
    uint32_t cacheFreeKB = 4095;
    uint32_t inPorts = 0;
    uint32_t outPorts = 0;
    uint16_t auxWord1 = 0;
    uint16_t auxWord2 = 0;
    uint32_t markCount = 0;
    uint16_t auxWord3 = 0;
    bool online = false;  // the last query was answered
    uint8_t reserved[3] = {0, 0, 0};
};

struct DevExtState {
    uint32_t extValue1 = 0;
    uint32_t extValue2 = 0;
    uint32_t extValue3 = 0;
    uint32_t axisPos[4] = {0, 0, 0, 0};
    uint32_t extValue4 = 0;
    uint32_t extValue5 = 0;
    uint32_t extValue6 = 0;
    uint8_t axisStatus[4] = {0, 0, 0, 0};  // bit 0: the axis moves
    uint8_t laserState = 0;  // the laser's status inputs
    uint8_t extBits = 0;
    uint8_t extByte = 0;
};
#pragma pack(pop)

struct AxisState {
    uint32_t axisId = 0;
    bool state0 = false;
    bool state1 = false;
    bool limitA = false;
    bool limitB = false;
    uint16_t valid = 1;
    uint32_t rawPos = 0x40000000;
    int32_t pos = 0;
};
