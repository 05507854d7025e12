// Serial-port source (kind 7): each mark writes a request to a serial device and takes the
// device's answer as the value.
#pragma once

#include "datafeed/datafeedEntity.h"

#include "utils/serialSocket.h"

#include <string>

class SerialDataParam : public DatafeedParam {
public:
    SerialDataParam() : DatafeedParam(kDatafeedSerial) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);
    utils::SerialAddr address() const;

    std::string port;
    uint32_t baud = 9600;
    uint8_t dataBit = 8;
    uint8_t checkBit = 0;
    uint8_t stopBit = 1;
    uint8_t flowCtl = 0;
    uint32_t timeout = 5000;  // ms the answer may take
    std::string requestStr = "COM:give me string";
    bool persistentConnection = false;
};

class SerialDataEntity : public DatafeedEntity {
public:
    // The longest answer a mark takes, and the quiet gap after which an answer is complete.
    static constexpr size_t kAnswerCapacity = 1024;
    static constexpr int kQuietGapMs = 50;

    explicit SerialDataEntity(DatafeedType type = kDatafeedSerial);
    // A copy gets a port of its own, closed; a move takes the other's port.
    SerialDataEntity(const SerialDataEntity& other);
    SerialDataEntity(SerialDataEntity&& other) noexcept;
    SerialDataEntity& operator=(const SerialDataEntity& other);
    SerialDataEntity& operator=(SerialDataEntity&& other);
    using DatafeedEntity::operator=;

    SdkError initialize() override;
    bool markStart(const markContext& ctx, SdkError& error) override;
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    void markFinished(const markContext& ctx) override;
    void emergencyStop(const markContext& ctx) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    std::wstring getDescription() const override;
    const DatafeedParam& getParam() const override { return m_param; }
    void changeParam(const DatafeedParam& param) override;

    // Opens a port for the settings; target is replaced only on success.
    static SdkError initSocket(SerialDataParam settings, utils::SerialSocket& target);
    bool isConnected() const { return m_port.isOpen(); }

private:
    SdkError generateData();

    SerialDataParam m_param;
    utils::SerialSocket m_port;
};
