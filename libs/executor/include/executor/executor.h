// The command generator of one controller card: the protocol-independent part. It holds the
// card's transport, its flags, the caches of the card's state and the queue of commands waiting
// to be sent in blocks; Executor5 (protocol V5) and Executor7 (protocol V7) encode the commands.
#pragma once

#include "executor/devInfo.h"
#include "executor/devState.h"
#include "executor/qovCmdList.h"
#include "executor/qovStateEx.h"

#include "shape/geometryConcept.h"
#include "transfer/transfer.h"
#include "utils/sdkError.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct TolmParam;
struct MarkCtrlData;
struct AxisSetting;

namespace execerr {
constexpr SdkError kNotOffline = 0x500000;
constexpr SdkError kNotBound = 0x500001;
constexpr SdkError kBoundElsewhere = 0x500002;
constexpr SdkError kJobTooLarge = 0x500003;
constexpr SdkError kNothingToDownload = 0x500004;
constexpr SdkError kNoTransfer = 0x500005;
constexpr SdkError kOpenFailed = 0x500006;
}  // namespace execerr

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
    static constexpr uint16_t kCentre = 32768;

    // A new Executor7 for V7, Executor5 for V5, nothing otherwise; the board type is not used.
    static std::unique_ptr<Executor> create(BOARD_TYPE type, BOARD_PROTOCOL protocol);
    // Which protocol the card speaks, from its answer to an unframed probe; sets the framing.
    static bool getProtocol(Transfer* transfer, BOARD_PROTOCOL& protocol);

    virtual ~Executor();

    // 0 enabled, 1 disabled (for example a card stuck in boot mode), or an error code.
    virtual SdkError init(const DevPar& devPar, bool leaveStandAlone, bool centre);
    virtual bool unInit();
    virtual void setTransfer(Transfer* transfer);
    virtual void setBufferSize(uint32_t n) { m_bufferSize = n; }
    virtual void setSRamMaxSize(uint32_t n) { m_sramMaxSize = n; }
    virtual void setEnable(bool on) { m_enable = on; }
    virtual bool isEnable() const { return isValid() && m_enable; }
    virtual void setOfflineMode(bool on);
    virtual bool isOfflineMode() const { return m_offline; }
    virtual int getProtVer() const { return m_protVer; }
    virtual bool isVirtual() const { return m_transfer != nullptr && m_transfer->isVirtual(); }
    virtual void setValid(bool on) { m_valid = on; }
    virtual bool isValid() const { return m_valid && m_transfer != nullptr; }

    // ---- galvo motion and delay (in device units) ----
    virtual int sendMoveToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) = 0;
    virtual int sendMoveToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) = 0;
    virtual int sendLineToAbs(Point2dConcept<int> p, uint16_t speed, uint16_t delay) = 0;
    virtual int sendLineToRel(Point2dConcept<int> p, uint16_t speed, uint16_t delay) = 0;
    virtual bool sendDelayTime(uint32_t t) = 0;
    // Jump to the field centre; speed 0 sends nothing and gives false.
    virtual bool sendMoveToCenter(uint16_t speed, uint16_t delay);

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

    // ---- the command queue ----
    // Takes ownership of the command whatever the result.
    virtual bool addCmd(QovCmd* cmd);
    bool addCmd(std::unique_ptr<QovCmd> cmd) { return addCmd(cmd.release()); }
    virtual bool exeCurCmd(bool waitFinish);
    virtual void clearCmdList();
    virtual bool waitForEnoughCache(uint32_t need);
    virtual bool waitForMoveFinish(uint8_t axis);
    virtual bool waitForFinish();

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
    bool exchange(const QovCmd& cmd, Reply& reply);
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
    std::atomic<bool> m_enable{false};
    std::atomic<bool> m_offline{false};
    std::atomic<bool> m_reMark{false};

    // The state caches are written by the heartbeat thread and read by the marking thread.
    mutable std::mutex m_stateMutex;
    DevBaseState m_baseState;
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

    std::atomic<unsigned> m_cacheWaitMs{30000};
    std::atomic<unsigned> m_moveWaitMs{120000};

private:
    bool parseDevMac(uint8_t mac[6]) const;
    bool readUserRecord(uint32_t& len, uint32_t& crc, uint32_t& offset, bool& valid);
    bool writeUserRecord(uint32_t len, uint32_t crc, uint32_t offset);
};
