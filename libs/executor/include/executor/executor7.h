// The command generator of protocol V7 cards: data-form motion commands with 24-bit
// coordinates, 0xAAxx state and run-control queries, and the V7 EEPROM chunk commands.
#pragma once

#include "executor/executor.h"

#include "param/galvoParam.h"

#include <array>

struct FlyParam;
struct GalvoParam;
struct GalvoEquiScale;

// Step programmes of the analog, PWM and power outputs.
struct DASISDPara {
    // These values have 16 bits and those of PWMSISDPara 32; sendSisd takes both as uint32_t, with
    // a width to tell the two forms apart.
    uint16_t value1 = 0, value2 = 0, value3 = 0;
    bool bOn = false;
};
using PowerSISDPara = DASISDPara;
struct PWMSISDPara {
    uint32_t value1 = 0, value2 = 0, value3 = 0;
    bool bOn = false;
};

// Motion-axis records.
struct AxisMoveParam {
    int32_t value = 0;
    bool on = false;
};
// Setting on does not by itself ask for homing, because mode keeps its own default of 0.
struct AxisMoveZeroParam {
    int32_t value = 0;
    bool on = false;
    int32_t mode = 0;  // 1 homes the axis
};
struct AxisLinkageParam {
    float time = 0;
    bool flags[3] = {false, false, false};
    uint16_t value1 = 0, value2 = 0;
};
struct AxisStopParam {
    uint16_t values[8] = {};
};
// A flag has no state for "unchanged", so a caller who wants to alter one of the 32 must fill in
// the other 31 with their wanted values as well.
struct AxisConfigParam {
    bool groups[4][8] = {};
};
struct AxisEnableParam {
    bool groups[2][8] = {};
};
struct AxisClearParam {
    bool axes[8] = {};
};

// Equal-scale tables held within the field of the given size: points beyond an edge are
// replaced by the point on the edge, and the walk of each pair of lists stops at the far edge.
void CheckEquiscaleData(GalvoEquiScale& scale, double size);
// Negates the Y lists (y set) or the X lists.
void RevertEquiscaleData(GalvoEquiScale& scale, bool y);

// Turns the calls of Executor into V7 commands and adds V7 functions for fly marking, motion axes,
// linkage and accessories. The additions are not virtual and not known to the base, so they need
// an Executor7 object at hand. Queue, transport, waits and caches are inherited; the class itself
// keeps just the scale in units per mm and the last follow power. sendPortPara, sendSpiPower,
// setSPIMode and the re-mark pair stay with the base, which returns true and queues nothing.
class Executor7 : public Executor {
public:
    // At this scale a distance of 100 mm is 54600 units.
    static constexpr double kDefaultUnitsPerMm = 546.0;
    // Half the number of Executor5, so code written for either protocol must expect false for axes
    // 2 and 3 here.
    static constexpr int kMoveAxes = 2;       // extension axes one pulse command addresses
    static constexpr int kMotionAxes = 8;     // motion axes of the status query
    static constexpr size_t kMaxTransmit = 251;

    Executor7() : Executor(7) {}

    int sendMoveToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    // p is an offset and may be negative. This class declares no step limit like kMaxStep of
    // Executor5, and the offset goes on as plain int to sendMotion.
    int sendMoveToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    int sendLineToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    int sendLineToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    bool sendDelayTime(uint32_t t) override;

    bool getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB& sub, DevSysInfo& info) override;
    uint32_t getBoardMode() override;
    bool setBootMode() override;
    bool setAppMode() override;
    bool getDevHeartState(uint16_t& counter, bool& ok) override;
    bool getDevState(DevBaseState& out, bool query) override;
    bool getDevExtState(DevExtState& out, bool query) override;
    bool getAxisStates(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) override;
    bool setLedStatus(uint8_t status);

    bool setResetCount() override;
    bool sendCountOnce() override;
    bool setClearCache() override;
    bool setReset() override;
    bool setReady() override;
    bool setRun() override;
    // A simulated card has no board to stop, so its pause lives in m_virtualPaused and shows as
    // board state 6 until a resume or a reset ends it.
    bool setPauseMark() override;
    bool setResumeMark() override;
    bool setDevOffline() override;
    bool setDevOnline() override;
    bool sendHardwareBlock(uint32_t bit, bool on) override;
    bool setSoftTiggerMark() override;

    // Waits inside a job: for a travelled distance (mm) or a time (ms).
    bool sendDelayDistanceClear();
    // The wait is part of the job and runs on the card, unlike waitForFinish, which holds up the
    // calling thread.
    bool sendDelayDistanceWait(float a, float b);
    bool sendDelayTimeClear();
    // t is in milliseconds, while the delays of the motion calls are in microseconds: 5 here lasts
    // as long as a delay of 5000 there.
    bool sendDelayTimeWait(uint32_t t);
    // ---- laser and lens ----
    bool sendRedSignal(bool on) override;
    // On V5 the same call is an empty success, so only here can it have an effect on the card.
    bool setRedSignal(bool on) override;
    bool sendLenPara(const TolmParam& tolm, bool red, int32_t markType) override;
    bool sendPreionFPS(const LaserParam& laser) override;
    bool sendLightOnDelay(const PenParam& pen) override;
    bool sendMOSignal(bool on, uint16_t value) override;
    bool sendAPSignal(bool on) override;
    bool sendPRRSignal(int32_t kind, float freq, double factor) override;
    bool sendFiberPower(int32_t kind, double freq, double width, uint16_t power, uint16_t value) override;
    bool sendPWMSignal(const LaserParam& laser, double freq, double width, bool fps, bool flag) override;
    bool sendPWM2Signal(const LaserParam& laser, double freq, double width, bool b1, bool flag) override;
    bool sendDASignal(double percent, bool b1, bool b2) override;
    // A second analog output exists only in this class; on a V5 card the call falls to the base
    // and does nothing.
    bool sendDA2Signal(double percent, bool b1, bool b2) override;
    bool sendMOPALaser(uint16_t value) override;
    bool sendLaserEffectTime(uint16_t t) override;
    bool sendDA1SISD(DASISDPara p);
    bool sendDA2SISD(DASISDPara p);
    bool sendPWM1SISD(PWMSISDPara p);
    bool sendPWM2SISD(PWMSISDPara p);
    // PowerSISDPara is an alias of DASISDPara, so the compiler does not notice a record meant for
    // an analog output being passed here.
    bool sendPowerSISD(PowerSISDPara p);

    // ---- extension-axis pulse moves (axes 0 and 1) ----
    bool sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                       uint16_t rampMs) override;
    bool sendAxisMovePulse(const ExtAxisPar& axis, double distance, bool direction) override;
    bool sendAxisMovePulse(const ExtAxisParArray& axes, std::vector<double> distances,
                           std::vector<bool> directions) override;
    // One command covers both axes, so the arrays always need two entries, even when a single axis
    // is to move. Unlike the V5 pair moves it has no home flag.
    bool sendAxis_03A0(const std::array<ExtAxisPar, 2>& pair, const std::array<double, 2>& distances,
                       const std::array<bool, 2>& directions);

    // ---- fly marking, watchdog, galvo box, equal scale, bitmap ----
    bool sendStartFlyMark(bool on);
    bool sendBoundaryLength(uint32_t n);
    bool sendEncoderParam(const FlyParam& fly);
    bool sendTriggerParam(const FlyParam& fly);
    bool setWatchDog(bool on, uint16_t t);
    bool sendGalvoBoxParam(const GalvoParam& galvo);
    bool sendGalvoEquiScaleParam(const GalvoParam& galvo);
    bool sendBitmapMode(bool on);
    // The pointer carries no length of its own: levels must lead to at least n readable bytes, one
    // for each level.
    bool sendBitmapLight(const uint8_t* levels, size_t n);

    // ---- motion axes, linkage and follow ----
    bool sendMotionAxisSetPar(const AxisSetting& setting);
    bool sendMotionAxisJoinMove(const AxisSetting& setting, int32_t d, uint32_t u1, uint32_t u2, uint32_t u3,
                                uint32_t u4, bool neg);
    bool sendMotionAxisAloneMove(const AxisSetting& setting, int32_t d, uint32_t u1, uint32_t u2, uint32_t u3,
                                 uint32_t u4, bool neg);
    bool sendMotionAxisRcvFlag(bool on);
    bool sendMotionAxisJoinEnergy(uint32_t a, uint32_t b, uint32_t c, uint8_t d, uint32_t e);
    bool sendMotionAxisRunFlag(uint8_t a, bool b, uint32_t n);
    // The records are told apart by position only. An axis that takes no part must still be
    // passed, as a default record, whose on is false.
    bool sendAxisLinkageXYZR(AxisMoveParam p0, AxisMoveParam p1, AxisMoveParam p2, AxisMoveParam p3);
    bool sendAxisLinkageABCD(AxisMoveParam p0, AxisMoveParam p1, AxisMoveParam p2, AxisMoveParam p3);
    bool sendAxisLinkageParam(AxisLinkageParam p);
    bool getAxisStatesEx(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos);
    bool setClearAxisPulse(AxisClearParam p);
    bool setHandwheelParam(bool on, uint32_t n);
    // Each record needs both on and mode set: with mode left at 0 the axis is not homed.
    bool sendAxisLinkageXYZRToZero(AxisMoveZeroParam z0, AxisMoveZeroParam z1, AxisMoveZeroParam z2,
                                   AxisMoveZeroParam z3);
    bool sendAxisLinkageABCDToZero(AxisMoveZeroParam z0, AxisMoveZeroParam z1, AxisMoveZeroParam z2,
                                   AxisMoveZeroParam z3);
    bool sendAxisLinkageToZeroTime(float t);
    bool setAxisLinkageStopParam(AxisStopParam p);
    // Takes no values itself; they travel separately through setAxisLinkageStopParam and have to
    // be sent beforehand to count for this stop.
    bool setAxisLinkageStop();
    bool setAxisConfig(AxisConfigParam p);
    bool setEnableAxis(AxisEnableParam p);
    bool sendEnableAxis(AxisEnableParam p);
    bool setSwitchSweepChannel(bool on);
    // Raw exchange with an accessory behind the card: the reply's length, or −1.
    int setDataTransmit(const uint8_t* data, size_t n, bool flag, uint8_t* reply, size_t max);
    // Galvo-and-axis follow command, with the power value when it changed.
    bool sendAxis_03B1(int nibble, uint32_t count, bool low, bool useX, bool power, Point2dConcept<int> point,
                       uint32_t steps, bool powerOn, float scale, const PenParam& pen, const LaserParam& laser);

    // ---- ports ----
    bool sendMarkInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) override;
    bool setGpoPar(const GpoPar& gpo) override;
    bool sendGpoPar(const GpoPar& gpo) override;
    bool setOutPortStateAll(uint32_t mask, uint32_t levels) override;
    bool sendOutPortStateAll(uint32_t mask, uint32_t levels) override;
    bool setOutPortState(uint32_t port, bool level, uint32_t outTime) override;
    bool sendOutPortState(uint32_t port, bool level, uint32_t outTime) override;
    bool setOutPortBuzzer(uint32_t port, bool on);
    bool setGpiFilter(uint32_t input, uint32_t filterTime);

    // ---- stand-alone memory ----
    bool getOfflineRamSize(uint32_t& size) override;
    bool sendOfflineParam(std::vector<OfflineParam> table) override;
    bool sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) override;
    // Replaces a base version that does nothing, so stop inputs given for a stand-alone job have
    // no effect on V5 although the call succeeds there.
    bool sendOfflineStopIo(uint32_t first, uint32_t second) override;
    bool sendOfflineWarnIo(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;
    bool sendSramBack() override;
    bool setOfflineClearFile(uint32_t addr) override;
    // docStarts holds the offsets collected while the list was built. The table comes before the
    // documents, so its entries can be filled in only afterwards, by changing cmd in place.
    void modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) override;
    // The card reads kV7JobTail bytes of FF past the job, so the tail counts towards the pages:
    // 1010 bytes plus 24 make 1034, which is more than four pages of 256 and needs a fifth.
    bool setOfflineWriteOnePage(uint16_t pageCount, uint16_t pageNo, uint32_t addr, const uint8_t* data,
                                uint16_t len) override;
    bool getOfflineCmdSize(uint32_t& size) override;

    // Stored as given, so the caller must pass a finite, positive factor. Commands already queued
    // keep the scale they were encoded with.
    void setUnitsPerMm(double k) { m_unitsPerMm = k; }
    double unitsPerMm() const { return m_unitsPerMm; }

protected:
    ChunkReply writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) override;
    std::unique_ptr<QovCmd> makeChunkCmd() override;
    // Has to report kReady before fetchChunk can deliver; kBusy means the card needs more time,
    // not that the read failed.
    PrepReply prepareRead(uint16_t addr, uint16_t len) override;
    int fetchChunk(Reply& reply, const uint8_t*& data) override;
    // User data of 10000 bytes is thus read as 4096, 4096 and 1808. A reply holds at most 256
    // bytes, so a full part takes at least 16 fetches.
    uint32_t readSplit() const override { return 4096; }

private:
    // Serves moves and lines, absolute and relative alike; the opcode alone tells the four apart,
    // so p is a position or an offset depending on it.
    int sendMotion(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay);
    // Immediate exchange whose reply data byte 0 must be 0.
    bool accepted(const QovCmd& cmd, Reply& reply);
    bool runControl(uint16_t step);
    bool sendSisd(uint16_t opcode, uint32_t v1, uint32_t v2, uint32_t v3, bool on, size_t width);
    bool sendDA(uint16_t opcode, double percent, bool b1, bool b2);
    bool sendMotionAxisMove(uint16_t opcode, const AxisSetting& setting, int32_t d, uint32_t u1, uint32_t u2,
                            uint32_t u3, uint32_t u4, bool neg);
    // set and actual are parallel lists in which entries with the same index form one point, so
    // both must keep the same length and order.
    bool sendEquiScaleLists(uint16_t opcode, const std::vector<double>& set, const std::vector<double>& actual,
                            const GalvoParam& galvo);

    double m_unitsPerMm = kDefaultUnitsPerMm;
    // Lets a follow command leave out an unchanged power: 500 after 500 is not repeated, 600 after
    // 500 is sent. It must therefore match what the card last received.
    uint32_t m_lastFollowPower = 0;  // power value the last follow command carried, per card
};
