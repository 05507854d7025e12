// The command generator of protocol V5 cards: parameter-form motion commands with 16-bit
// coordinates, 0x01xx state and run-control queries, and the V5 EEPROM chunk commands.
#pragma once

#include "executor/executor.h"

class Executor5 : public Executor {
public:
    static constexpr uint16_t kMaxDelayChunk = 65534;  // a pause command stands for its value + 1
    static constexpr int32_t kMaxStep = 32767;         // largest relative step one command carries

    Executor5() : Executor(5) {}

    int sendMoveToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) override;
    int sendMoveToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) override;
    int sendLineToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) override;
    int sendLineToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) override;
    bool sendDelayTime(uint32_t t) override;

    bool getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB& sub, DevSysInfo& info) override;
    uint32_t getBoardMode() override;
    bool setBootMode() override;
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
    bool waitForMoveFinish(uint8_t axis) override { return waitForFinish(); }

protected:
    ChunkReply writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) override;
    std::unique_ptr<QovCmd> makeChunkCmd() override;
    PrepReply prepareRead(uint16_t addr, uint16_t len) override;
    int fetchChunk(Reply& reply, const uint8_t*& data) override;

private:
    int sendAbs(uint16_t opcode, Point2dConcept<int> p, uint16_t speed, uint16_t delay);
    int sendRel(uint16_t opcode, Point2dConcept<int> p, uint16_t speed, uint16_t delay);
    bool queueMotion(uint16_t opcode, uint16_t speed, uint16_t x, uint16_t y, uint16_t delay);
    bool simple(uint16_t opcode, uint16_t param0, bool setParam0);

    uint16_t m_lastCounter = 0;  // last raw mark counter seen
};
