// The command generator of protocol V7 cards: data-form motion commands with 24-bit
// coordinates, 0xAAxx state and run-control queries, and the V7 EEPROM chunk commands.
#pragma once

#include "executor/executor.h"

class Executor7 : public Executor {
public:
    static constexpr double kDefaultUnitsPerMm = 546.0;

    Executor7() : Executor(7) {}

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
    bool setLedStatus(uint8_t status);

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
    bool sendHardwareBlock(uint32_t bit, bool on) override;
    bool setSoftTiggerMark() override;

    // Waits inside a job: for a travelled distance (mm) or a time (ms).
    bool sendDelayDistanceClear();
    bool sendDelayDistanceWait(float a, float b);
    bool sendDelayTimeClear();
    bool sendDelayTimeWait(uint32_t t);
    void setUnitsPerMm(double k) { m_unitsPerMm = k; }
    double unitsPerMm() const { return m_unitsPerMm; }

protected:
    ChunkReply writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) override;
    std::unique_ptr<QovCmd> makeChunkCmd() override;
    PrepReply prepareRead(uint16_t addr, uint16_t len) override;
    int fetchChunk(Reply& reply, const uint8_t*& data) override;
    uint32_t readSplit() const override { return 4096; }

private:
    int sendMotion(uint16_t opcode, Point2dConcept<int> p, uint16_t speed, uint16_t delay);
    // Immediate exchange whose reply data byte 0 must be 0.
    bool accepted(const QovCmd& cmd, Reply& reply);
    bool runControl(uint16_t param0);

    double m_unitsPerMm = kDefaultUnitsPerMm;
};
