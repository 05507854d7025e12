// The command generator of one controller card: the protocol-independent part. It holds the
// card's transport, its flags, the caches of the card's state and the queue of commands waiting
// to be sent in blocks; Executor5 (protocol V5) and Executor7 (protocol V7) encode the commands.
#pragma once

#include "executor/devInfo.h"
#include "executor/devState.h"
#include "executor/qovCmdList.h"
#include "executor/qovStateEx.h"

#include "param/laserParam.h"

#include "geometry/geometryConcept.h"
#include "transfer/transfer.h"
#include "utils/lockOrder.h"
#include "utils/sdkError.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct TolmParam;
struct MarkCtrlData;
struct AxisSetting;
struct PenParam;
struct IOParam;
struct ExtAxisPar;
class ExtAxisParArray;

namespace execerr {
constexpr SdkError kNotOffline = 0x500000;
constexpr SdkError kNotBound = 0x500001;
constexpr SdkError kBoundElsewhere = 0x500002;
constexpr SdkError kJobTooLarge = 0x500003;
constexpr SdkError kNothingToDownload = 0x500004;
constexpr SdkError kNoTransfer = 0x500005;
constexpr SdkError kOpenFailed = 0x500006;
}  // namespace execerr

// One entry of the document table of a stand-alone job: the input pattern that selects the
// document and where the document starts in the stand-alone list.
struct OfflineParam {
    uint32_t inputMask = 0;    // inputs that must be high
    uint32_t startOffset = 0;  // bytes from the start of the list
};

class Executor {
public:
    static constexpr uint32_t kReplySize = 256;
    // Block and buffer sizes by protocol and link.
    static constexpr uint32_t kBlockV7Net = 1464;
    static constexpr uint32_t kBlockV7Usb = 500;
    static constexpr uint32_t kBlockV5Net = 1464;
    static constexpr uint32_t kBlockV5UsbHigh = 23040;
    static constexpr uint32_t kBlockV5UsbFull = 2880;
    static constexpr uint32_t kCacheReserve = 10000;  // bytes the card keeps free beyond a block
    static constexpr uint16_t kCentre = 32768;  // field centre until a lens record says otherwise
    // Stand-alone memory: serial flash of 256-byte pages in 4096-byte erase sectors.
    static constexpr uint32_t kFlashPage = 256;
    static constexpr uint32_t kFlashSector = 4096;
    static constexpr uint32_t kFlashLastSector = 0x7FF000;
    static constexpr uint32_t kFlashLastPage = 0x7FFF00;
    static constexpr uint32_t kV7JobTail = 24;  // FF bytes a V7 card reads past the end of a job
    static constexpr int kOfflineDocs = 8;

    // A new Executor7 for V7, Executor5 for V5, nothing otherwise; the board type is not used.
    static std::unique_ptr<Executor> create(BOARD_TYPE type, BOARD_PROTOCOL protocol);
    // Which protocol the card speaks, from its answer to an unframed probe; sets the framing.
    static bool getProtocol(Transfer* transfer, BOARD_PROTOCOL& protocol);

    virtual ~Executor();

    // 0 enabled, 1 disabled (for example a card stuck in boot mode), or an error code.
    virtual SdkError init(const DevPar& devPar, bool leaveStandAlone, bool centre);
    // The pause between init's queries of a card not yet in application mode (500 ms: a card
    // leaving boot mode takes that long). A simulated card needs no such pause.
    void setModePollMs(unsigned ms) { m_modePollMs = ms; }
    unsigned modePollMs() const { return m_modePollMs; }
    virtual bool unInit();
    virtual void setTransfer(Transfer* transfer);
    virtual void setBufferSize(uint32_t n) { m_bufferSize = n; }
    virtual void setSRamMaxSize(uint32_t n) { m_sramMaxSize = n; }
    // Enabling the card again also forgets a lost link.
    virtual void setEnable(bool on) {
        if (on) m_linkLost = false;
        m_enable = on;
    }
    virtual bool isEnable() const { return isValid() && m_enable; }
    // The card stopped answering: a data block, or the query for room before one, went
    // unanswered through all its tries. Nothing more is queued or sent until the card is
    // enabled again, so that a job ends at once rather than trying every block left.
    bool isLinkLost() const { return m_linkLost; }
    // See Transfer::interruptExchanges.
    void interruptExchanges(bool on);
    virtual void setOfflineMode(bool on);
    virtual bool isOfflineMode() const { return m_offline; }
    virtual int getProtVer() const { return m_protVer; }
    virtual bool isVirtual() const { return m_transfer != nullptr && m_transfer->isVirtual(); }
    virtual void setValid(bool on) { m_valid = on; }
    virtual bool isValid() const { return m_valid && m_transfer != nullptr; }

    // ---- galvo motion and delay (in device units) ----
    // moveTime is how long the card takes over the move or line and delay the wait after it, both
    // in µs; each returns the time it queued.
    virtual int sendMoveToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) = 0;
    virtual int sendMoveToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) = 0;
    virtual int sendLineToAbs(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) = 0;
    virtual int sendLineToRel(Point2dConcept<int> p, uint16_t moveTime, uint16_t delay) = 0;
    virtual bool sendDelayTime(uint32_t t) = 0;
    // Jump to the field centre (the half range of the last lens record sent); moveTime 0 sends
    // nothing and gives false.
    virtual bool sendMoveToCenter(uint16_t moveTime, uint16_t delay);

    // ---- shared operations: positions in mm, pens, board configuration, axes ----
    // Table value for a percentage (entries for 0, 10, … 100 %) or a current (0, 1, … 10 A),
    // interpolated and rounded half away from zero.
    static uint16_t calcPower(const PowerMap& table, float percent);
    static uint16_t calcCurrentPower(const PowerMap& table, float amps);
    // Power, frequency, pulse width and analog value of a pen; power < 0 takes the pen's power.
    // False (nothing queued) for a power outside 0-100 % or a frequency that is not positive.
    virtual bool setPower(const LaserParam& laser, const PenParam& pen, short power, unsigned short waitTime);
    virtual bool sendPenPara(const LaserParam& laser, const PenParam& pen);
    virtual bool sendMarkPara(const TolmParam& tolm, bool red, int32_t markType);
    // Jump or mark to a logical point (mm); the relative forms add the offset to the last point.
    virtual bool gotoPositionAbs(const TolmParam& tolm, Point2dConcept<double> p, uint16_t moveTime, uint16_t delay,
                                 const MarkCtrlData& ctrl);
    virtual bool gotoPositionRel(const TolmParam& tolm, Point2dConcept<double> d, uint16_t moveTime, uint16_t delay,
                                 const MarkCtrlData& ctrl);
    virtual bool linetoPositionAbs(const TolmParam& tolm, Point2dConcept<double> p, uint16_t moveTime, uint16_t delay,
                                   const MarkCtrlData& ctrl);
    virtual bool linetoPositionRel(const TolmParam& tolm, Point2dConcept<double> d, uint16_t moveTime, uint16_t delay,
                                   const MarkCtrlData& ctrl);
    Point2dConcept<double> lastPos() const { return m_lastPos; }
    Point2dConcept<int> lastGalvo() const { return m_lastGalvo; }
    virtual bool moveAxis(const ExtAxisPar& axis, int steps, bool direction, bool wait);
    virtual bool moveAxis(const ExtAxisParArray& axes, const std::vector<int>& steps, const std::vector<bool>& directions,
                          bool wait);

    // ---- laser and lens ----
    virtual bool sendRedSignal(bool on) = 0;
    virtual bool setRedSignal(bool on) = 0;
    virtual bool sendLenPara(const TolmParam& tolm, bool red, int32_t markType) = 0;
    virtual bool sendPortPara(const IOParam&) { return true; }
    virtual bool sendCO2PreionFPS(const LaserParam&, float, float) { return true; }
    virtual bool sendPreionFPS(const LaserParam& laser) = 0;
    virtual bool sendLightOnDelay(const PenParam& pen) = 0;
    virtual bool sendMOSignal(bool on, uint16_t value) = 0;
    virtual bool sendAPSignal(bool) { return true; }
    virtual bool sendPRRSignal(int32_t, float, double) { return true; }
    virtual bool sendSpiPower(uint16_t, uint16_t, uint8_t, uint8_t, bool) { return true; }
    virtual bool sendFiberPower(int32_t kind, double freq, double width, uint16_t power, uint16_t value) = 0;
    virtual bool sendPWMSignal(const LaserParam&, double, double, bool, bool) { return true; }
    virtual bool sendPWM2Signal(const LaserParam&, double, double, bool, bool) { return true; }
    virtual bool sendDASignal(double percent, bool b1, bool b2) = 0;
    virtual bool sendDA2Signal(double, bool, bool) { return true; }
    virtual bool sendMOPALaser(uint16_t value) = 0;
    virtual bool setSPIMode(uint8_t) { return true; }
    virtual bool sendLaserEffectTime(uint16_t) { return true; }

    // ---- extension-axis pulse moves ----
    virtual bool sendMovePulse(int axis, bool home, bool signal, int32_t pulses, bool reverse, float start, float run,
                               uint16_t rampMs) = 0;
    // Moves by distance pulses (times the gear ratio of a rotary axis); a negative distance
    // moves the other way. False (nothing queued) for an axis the protocol cannot address.
    virtual bool sendAxisMovePulse(const ExtAxisPar& axis, double distance, bool direction) = 0;
    virtual bool sendAxisMovePulse(const ExtAxisParArray& axes, std::vector<double> distances,
                                   std::vector<bool> directions) = 0;

    // ---- network binding and addresses ----
    virtual bool isBind() const;
    virtual bool isBindByMe() const;
    virtual bool setBind(bool bind);
    virtual bool setIPAddr(const std::string& newIP);
    virtual bool setMacAddr(const std::string& newMac);
    virtual bool writeUPort(const uint8_t* bytes, int& len);
    virtual bool readUPort(uint8_t* bytes, int& len);

    // ---- identification, mode and state ----
    virtual bool getDevType(BOARD_TYPE& type, BOARD_TYPE_SUB& sub, DevSysInfo& info) = 0;
    virtual uint32_t getBoardMode() = 0;  // 0 query failed, 1 boot mode, 2 application mode
    virtual bool setBootMode() = 0;
    virtual bool setAppMode() = 0;
    virtual bool getDevHeartState(uint16_t& counter, bool& ok) = 0;
    virtual bool getDevState(DevBaseState& out, bool query) = 0;
    virtual bool getDevExtState(DevExtState& out, bool query) = 0;
    virtual bool getAxisStates(const std::vector<AxisSetting>& settings, std::vector<AxisState>& out,
                               bool readPos) = 0;
    std::string getDevID() const;
    bool getDevInfo(DevInfo& info) const;
    bool getDevOfflineState(bool query);
    bool getDevFlashState(bool query);
    bool isStopRun() const { return m_stopRun; }
    bool setStartMark();
    bool setStopMark();
    bool getMarkCount(bool query, unsigned long& count);
    virtual bool getInPortState(unsigned& bits, bool query);
    virtual bool getOutPortState(unsigned& bits, bool query);
    virtual bool getLaserState(unsigned char& bits);

    // ---- ports (outputs and inputs are bit numbers 0-31) ----
    virtual bool sendMarkInport(uint32_t, uint32_t, uint16_t, bool) { return true; }
    virtual bool setGpoPar(const GpoPar& gpo);
    virtual bool sendGpoPar(const GpoPar& gpo);
    virtual bool setOutPortStateAll(uint32_t mask, uint32_t levels) = 0;
    virtual bool sendOutPortStateAll(uint32_t mask, uint32_t levels) = 0;
    virtual bool setOutPortState(uint32_t port, bool level, uint32_t outTime) = 0;
    virtual bool sendOutPortState(uint32_t port, bool level, uint32_t outTime) = 0;

    // ---- run control ----
    // True when the card took the reset of its counter.
    virtual bool setResetCount() = 0;
    virtual bool sendCountOnce() = 0;
    virtual bool setClearCache() = 0;
    virtual bool setReset() = 0;
    virtual bool setReady() = 0;
    virtual bool setRun() = 0;
    virtual bool setPauseMark() = 0;
    virtual bool setResumeMark() = 0;
    virtual bool setDevOffline() = 0;
    virtual bool setDevOnline() = 0;
    virtual bool sendReMarkStart() { return true; }
    virtual bool sendReMarkEnd() { return true; }
    virtual bool sendHardwareBlock(uint32_t bit, bool on) = 0;
    virtual bool setSoftTiggerMark() = 0;

    // ---- user data and EEPROM ----
    virtual bool getUserRamInfo(uint32_t& dataAddr, uint32_t& size);
    virtual bool writeUserData(const uint8_t* data, uint32_t len);
    virtual bool getUserDataSize(uint32_t& len);
    virtual bool readUserData(uint8_t* buf, uint32_t len);
    virtual bool setEepromData(uint16_t addr, const uint8_t* data, uint16_t len);
    virtual bool getEepromData(uint16_t addr, uint8_t* buf, uint16_t len);
    virtual bool setEepromDataSize(uint32_t len, uint32_t crc);

    // ---- stand-alone memory ----
    virtual bool getOfflineRamSize(uint32_t& size) = 0;
    virtual bool sendOfflineParam(std::vector<OfflineParam> table) = 0;
    virtual bool sendOfflineBlock(uint16_t filterTime, uint32_t inputMask, bool flag) = 0;
    virtual bool sendOfflineStopIo(uint32_t, uint32_t) { return true; }
    virtual bool sendOfflineWarnIo(uint32_t, uint32_t, uint32_t, uint32_t) { return true; }
    virtual bool sendSramBack() = 0;
    // Where document doc (modulo 8) starts: the current size of the stand-alone list.
    uint32_t setOfflineDocIndex(uint32_t doc);
    // Writes the stand-alone list into the card's memory, page by page.
    virtual bool OfflineDownload(SdkError& error);
    virtual bool setOfflineClearFile(uint32_t addr) = 0;
    virtual void modifyOfflineAddr(QovCmd& cmd, const std::vector<uint32_t>& docStarts) = 0;
    virtual bool setOfflineWriteOnePage(uint16_t pageCount, uint16_t pageNo, uint32_t addr, const uint8_t* data,
                                        uint16_t len) = 0;
    virtual bool getOfflineCmdSize(uint32_t& size) = 0;
    size_t offlineBytes() const { return m_offlineList.sizeBuf(); }
    // How long a stand-alone memory operation may keep the card busy, in milliseconds.
    void setFlashWaitLimit(unsigned ms) { m_flashWaitMs = ms; }

    // ---- the command queue ----
    // Takes ownership of the command whatever the result.
    virtual bool addCmd(QovCmd* cmd);
    bool addCmd(std::unique_ptr<QovCmd> cmd) { return addCmd(cmd.release()); }
    virtual bool exeCurCmd(bool waitFinish);
    virtual void clearCmdList();
    virtual bool waitForEnoughCache(uint32_t need);
    virtual bool waitForMoveFinish(uint8_t axis);
    virtual bool waitForFinish();
    // The same wait, given up after limitMs: false when the card is still busy then (or lost).
    virtual bool waitForFinishWithin(unsigned limitMs);

    // How long the cache and move waits may last before they give up, in milliseconds.
    void setWaitLimits(unsigned cacheMs, unsigned moveMs);
    uint32_t packetSize() const { return m_packetSize; }
    uint32_t bufferSize() const { return m_bufferSize; }
    size_t queuedBytes() const { return m_queue.sizeBuf(); }
    const DevPar& devPar() const { return m_devPar; }

protected:
    explicit Executor(int protVer);

    // One immediate exchange on the command channel with the echo check on; the reply stays
    // in reply[0..replyLen). A virtual transfer answers zeros.
    struct Reply {
        uint8_t bytes[kReplySize] = {};
        int len = 0;
        QovStateEx view() const { return QovStateEx(bytes, size_t(len)); }
    };
    bool exchange(const QovCmd& cmd, Reply& reply, bool checkEcho = true);
    // Logs a refused argument at the error level; always false.
    static bool refuse(const char* what, double value);
    // A data block (or the room it needed) went unanswered through all its tries.
    void loseLink(const char* what);
    // A virtual card has no board to pause: it holds the pause itself and reports it in its state
    // (board state 6) until it is resumed or reset, as a card does. Always true.
    bool holdVirtualCard(bool paused);
    // The state of a virtual card: always answering, paused while held.
    bool virtualState(DevBaseState& out);
    static bool validFreq(double kHz) { return std::isfinite(kHz) && kHz > 0; }
    static bool validPercent(double p) { return std::isfinite(p) && p >= 0 && p <= 100; }
    // The EEPROM chunk commands, which differ by protocol.
    enum class ChunkReply { kWritten, kBusy, kFailed };
    virtual ChunkReply writeChunk(QovCmd& cmd, uint16_t addr, const uint8_t* data, size_t n) = 0;
    virtual std::unique_ptr<QovCmd> makeChunkCmd() = 0;
    enum class PrepReply { kReady, kBusy, kFailed };
    virtual PrepReply prepareRead(uint16_t addr, uint16_t len) = 0;
    // n < 0: transfer error; n = 0: not ready; else n bytes at *data.
    virtual int fetchChunk(Reply& reply, const uint8_t*& data) = 0;
    virtual uint32_t readSplit() const { return 0; }  // bytes per read of user data; 0: one read

    static const char* const kLogModule;

    Transfer* m_transfer = nullptr;
    std::atomic<bool> m_stopRun{true};
    std::atomic<bool> m_valid{false};
    unsigned m_modePollMs = 500;
    std::atomic<bool> m_enable{false};
    std::atomic<bool> m_linkLost{false};
    std::atomic<bool> m_offline{false};
    std::atomic<bool> m_reMark{false};

    // The state caches are written by the heartbeat thread and read by the marking thread; the
    // lock is the innermost of a job (utils/lockOrder.h).
    mutable utils::RankedMutex<std::mutex> m_stateMutex{utils::LockRank::kCardState, "card state"};
    DevBaseState m_baseState;
    bool m_virtualPaused = false;  // a virtual card's pause
    DevExtState m_extState;
    std::vector<AxisState> m_axisStates;

    DevPar m_devPar;
    DevSysInfo m_sysInfo;
    BOARD_TYPE m_boardType = BOARD_TYPE_NONE;
    BOARD_TYPE_SUB m_boardSubType = BOARD_TYPE_SUB_NONE;
    uint32_t m_packetSize = 0;
    uint32_t m_bufferSize = 0;
    uint32_t m_sramMaxSize = 1048576;
    int m_protVer;
    QovCmdList m_queue;
    QovCmdList m_offlineList;
    std::vector<uint32_t> m_offlineDocStarts;

    // EEPROM: user area base, access limit, and the stored record.
    uint32_t m_userBase = 0;
    uint32_t m_eepromLimit = 8192;
    uint32_t m_userLength = 0;
    uint32_t m_userCrc = 0;
    uint32_t m_userOffset = 0;  // where the stored data begins, after the record's own area

    // Shared operations: the last logical point sent and its galvo point, the last MOPA pulse
    // width (0 after init so that the first MOPA pen is always sent) and the field centre.
    Point2dConcept<double> m_lastPos{0, 0};
    Point2dConcept<int> m_lastGalvo{0, 0};
    uint16_t m_lastMopaPulse = 0;
    int32_t m_centre = kCentre;
    uint32_t m_paramBlockSize = 0;  // stand-alone list size right after the document table

    // Bytes the card's cache has room for at the least: its free figure at the last answer to a
    // cache wait, less the blocks sent since. The card frees room as it runs and takes it only for
    // the blocks sent to it, so the figure can only be low; while it covers the next block the
    // flush sends without asking the card.
    std::atomic<uint64_t> m_cacheRoom{0};
    std::atomic<unsigned> m_cacheWaitMs{30000};
    std::atomic<unsigned> m_flashWaitMs{10000};
    std::atomic<unsigned> m_moveWaitMs{120000};

private:
    bool positionTo(bool line, bool relative, const TolmParam& tolm, Point2dConcept<double> p, uint16_t speed,
                    uint16_t delay, const MarkCtrlData& ctrl);
    bool waitFlashIdle();
    bool waitUntilFinished(std::optional<std::chrono::steady_clock::time_point> deadline);
    bool parseDevMac(uint8_t mac[6]) const;
    bool readUserRecord(uint32_t& len, uint32_t& crc, uint32_t& offset, bool& valid);
    bool writeUserRecord(uint32_t len, uint32_t crc, uint32_t offset);
};
