// TCP socket source (kind 6): each mark sends a request to a server and takes the server's
// answer as the value.
#pragma once

#include "datafeed/datafeedEntity.h"

#include "utils/tcpClient.h"

#include <string>

class SocketDataParam : public DatafeedParam {
public:
    SocketDataParam() : DatafeedParam(kDatafeedSocket) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    std::string ip = "127.0.0.1";
    uint16_t port = 9999;
    uint32_t timeout = 5000;  // ms for the connect, each send and each answer
    std::string requestStr = "TCP:give me string";
    bool persistentConnection = false;
};

class SocketDataEntity : public DatafeedEntity {
public:
    // The longest answer a mark takes, and the quiet gap after which an answer is complete.
    static constexpr size_t kAnswerCapacity = 1024;
    static constexpr int kQuietGapMs = 50;

    explicit SocketDataEntity(DatafeedType type = kDatafeedSocket);
    // A copy gets a client of its own, closed; a move takes the other's connection.
    SocketDataEntity(const SocketDataEntity& other);
    SocketDataEntity(SocketDataEntity&& other) noexcept;
    SocketDataEntity& operator=(const SocketDataEntity& other);
    SocketDataEntity& operator=(SocketDataEntity&& other);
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

    // Connects a new client for the settings; client is replaced only on success.
    static SdkError initSocket(SocketDataParam settings, utils::TcpClient& client);
    bool isConnected() const { return m_client.isConnected(); }

private:
    SdkError generateData();

    SocketDataParam m_param;
    utils::TcpClient m_client;
};
