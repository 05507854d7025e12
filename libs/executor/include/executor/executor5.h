// The command generator of protocol V5 cards: parameter-form motion commands with 16-bit
// coordinates, 0x01xx state and run-control queries, and the V5 EEPROM chunk commands.
#pragma once

#include "executor/executor.h"

#include <array>

// Turns the calls of Executor into V5 commands, while the transport, the command queue, the waits
// and the state caches stay in the base class. Motion calls narrow their points to 16-bit fields,
// and extension axes are driven in pairs whose passes end with a start. Calls such as
// sendAPSignal, sendPWMSignal, sendDA2Signal or sendOfflineStopIo are left to the base, which
// returns true without queuing anything, so their success says nothing about the card.
class Executor5 : public Executor {
public:
    // The value 65534 stands for 65535, the largest count 16 bits hold, so a longer delay needs
    // more than one pause command.
    static constexpr uint16_t kMaxDelayChunk = 65534;  // a pause command stands for its value + 1
    // A relative step of 40000 therefore takes at least two commands, for instance 32767 and then
    // 7233.
    static constexpr int32_t kMaxStep = 32767;         // largest relative step one command carries
    static constexpr int kMoveAxes = 4;                // two pairs of extension axes
    static constexpr uint8_t kSpiBoard = 11;           // the board sub-type that takes the SPI mode text

    Executor5() : Executor(5) {}

    int sendMoveToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    int sendMoveToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    int sendLineToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    int sendLineToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) override;
    bool sendDelayTime(uint32_t t) override;

    bool getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB& sub, DevSysInfo& info) override;
    uint32_t getBoardMode() override;
    bool setBootMode() override;
    // A card takes about 500 ms to leave boot mode, so getBoardMode has to be asked again before
    // relying on application mode.
    bool setAppMode() override;
    bool getDevHeartState(uint16_t& counter, bool& ok) override;
    bool getDevState(DevBaseState& out, bool query) override;
    bool getDevExtState(DevExtState& out, bool query) override;
    bool getAxisStates(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out, bool readPos) override;

    bool setResetCount() override;
    bool sendCountOnce() override;
    bool setClearCache() override;
    bool setReset() override;
    bool setReady() override;
    bool setRun() override;
    bool setPauseMark() override;
    bool setResumeMark() override;
    bool setDevOffline() override;
    bool setDevOnline() override;
    bool sendReMarkStart() override;
    bool sendReMarkEnd() override;
    bool sendHardwareBlock(uint32_t bit, bool on) override;
    bool setSoftTiggerMark() override;
    // The axis is ignored: the wait lasts until the whole card has finished, so axis 0 and axis 3
    // give the same wait.
    bool waitForMoveFinish(uint8_t axis) override { return waitForFinish(); }

    // ---- laser and lens ----
    bool sendRedSignal(bool) override { return true; }
    // Nothing is sent and the result is still true, so callers cannot take it as proof that the
    // red light changed.
    bool setRedSignal(bool) override { return true; }
    // sendMoveToCenter uses half the range of the last lens record, so the record has to go out
    // before a jump that relies on its centre.
    bool sendLenPara(const TolmParam& tolm, bool red, int32_t markType) override;
    bool sendPortPara(const IOParam& io) override;
    bool sendCO2PreionFPS(const LaserParam& laser, float freq, float power) override;
    bool sendPreionFPS(const LaserParam& laser) override;
    bool sendLightOnDelay(const PenParam& pen) override;
    bool sendMOSignal(bool on, uint16_t value) override;
    bool sendSpiPower(uint16_t a, uint16_t b, uint8_t c, uint8_t d, bool e) override;
    bool sendFiberPower(int32_t kind, double freq, double width, uint16_t power, uint16_t value) override;
    bool sendDASignal(double percent, bool b1, bool b2) override;
    bool sendMOPALaser(uint16_t value) override;
    // Works in steps with m_spiPauseMs between them, so it holds up the calling thread for those
    // pauses.
    bool setSPIMode(uint8_t mode) override;
    // Pause between the steps of the SPI mode sequence, in milliseconds (tests shorten it).
    void setSpiPause(unsigned ms) { m_spiPauseMs = ms; }

    // ---- extension-axis pulse moves (pairs 0-1 and 2-3) ----
    using Pair = std::array<ExtAxisPar, 2>;
    bool sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                       uint16_t rampMs) override;
    // The sign of distance and the direction flag combine: -100 with direction true moves the same
    // way as 100 with direction false.
    bool sendAxisMovePulse(const ExtAxisPar& axis, double distance, bool direction) override;
    bool sendAxisMovePulse(const ExtAxisParArray& axes, std::vector<double> distances,
                           std::vector<bool> directions) override;
    bool sendAxis_0230(const Pair& pair, const std::array<double, 2>& distances, const std::array<bool, 2>& directions,
                       bool home);
    bool sendAxis_0231(const Pair& pair, bool home);
    bool sendAxis_0232(const Pair& pair, bool home);
    bool sendAxis_0233();
    bool sendAxis_0234(const Pair& pair, const std::array<double, 2>& distances, const std::array<bool, 2>& directions,
                       bool home);
    bool sendAxis_0235(const Pair& pair, bool home);
    bool sendAxis_0236(bool on);

    // ---- ports ----
    bool sendMarkInport(uint32_t inputMask, uint32_t levelMask, uint16_t filterTime, bool flag) override;
    bool getOutPortState(unsigned& bits, bool query) override;
    bool setOutPortStateAll(uint32_t mask, uint32_t levels) override;
    bool sendOutPortStateAll(uint32_t mask, uint32_t levels) override;
    // Here port is a bit number and not a mask: output 5 is port 5, but bit 0x20 in the mask of
    // setOutPortStateAll.
    bool setOutPortState(uint32_t port, bool level, uint32_t outTime) override;
    bool sendOutPortState(uint32_t port, bool level, uint32_t outTime) override;

    // ---- stand-alone memory ----
    bool getOfflineRamSize(uint32_t& size) override;
    bool sendOfflineParam(std::vector<OfflineParam> table) override;
    bool sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) override;
    bool sendSramBack() override;
    bool setOfflineClearFile(uint32_t addr) override;
    // Changes cmd in place, since a document's start is known only once the list has grown to it,
    // as setOfflineDocIndex reports.
    void modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) override;
    bool setOfflineWriteOnePage(uint16_t pageCount, uint16_t pageNo, uint32_t addr, const uint8_t* data,
                                uint16_t len) override;
    bool getOfflineCmdSize(uint32_t& size) override;

protected:
    // kBusy is kept apart from kFailed so that a caller can offer the same chunk again rather than
    // give up the whole write.
    ChunkReply writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) override;
    std::unique_ptr<QovCmd> makeChunkCmd() override;
    PrepReply prepareRead(uint16_t addr, uint16_t len) override;
    // The bytes at data belong to the exchange held in reply, so they must be used before reply is
    // reused or goes out of scope.
    int fetchChunk(Reply& reply, const uint8_t*& data) override;

private:
    int sendAbs(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay);
    int sendRel(uint16_t opcode, Point2dConcept<int> p, uint16_t moveTime, uint16_t delay);
    // The coordinates are unsigned, so a negative relative step travels as its low 16 bits: -5
    // becomes 65531.
    bool queueMotion(uint16_t opcode, uint16_t moveTime, uint16_t x, uint16_t y, uint16_t delay);
    // Immediate exchange whose reply is not read.
    bool simple(std::unique_ptr<QovCmd> cmd);
    bool pairMove(uint16_t moveOp, const Pair& pair, const std::array<double, 2>& distances,
                  const std::array<bool, 2>& directions, bool home);
    bool pairSpeeds(uint16_t opcode, const Pair& pair, bool home);
    // One pass of a pair: move, ramp distances (unless left out), speeds, start.
    bool sendPairPass(bool pairB, const Pair& pair, const std::array<double, 2>& distances,
                      const std::array<bool, 2>& directions, bool home, bool withRamp);
    // Takes its arguments by value, so changes made to them for one pass do not reach the caller.
    // pairB false means axes 0-1 and true axes 2-3, which makes axis 2 entry 0 of its pair.
    bool sendPair(bool pairB, Pair pair, std::array<double, 2> distances, std::array<bool, 2> directions, bool home,
                  bool precise, std::array<bool, 2> homing);

    uint16_t m_lastCounter = 0;  // last raw mark counter seen
    unsigned m_spiPauseMs = 200;
};
