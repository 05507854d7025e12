// The transport of a controller card on the network (UDP), and the class-level search, bind and
// address commands for network cards.
#pragma once

#include "transfer/transfer.h"

#include "utils/network.h"
#include "utils/socketAddr.h"
#include "utils/udpSocket.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class UdpControlParam : public TransferParamBase {
public:
    uint32_t hostIP = 0;       // host byte order: a.b.c.d = a·2^24 + b·2^16 + c·2^8 + d
    uint16_t hostPort = 0;     // 0: any free port
    uint32_t devIP = 0;
    uint16_t devPort = 2000;
    uint32_t recvTimeout = 200;  // ms one receive waits
};

class UdpTransfer : public Transfer {
public:
    static constexpr uint16_t kCardPort = 2000;
    static constexpr const char* kBroadcastIP = "255.255.255.255";
    static constexpr int kMaxReplies = 24;  // datagrams read per interface in one search

    // Where the search, bind and address requests go and which host interfaces are searched. The
    // defaults are the real network; tests point them at loopback.
    struct NetworkEnv {
        std::function<SdkError(std::vector<utils::NetworkInterface>&)> interfaces;  // empty: the host's own
        std::string broadcastIP = kBroadcastIP;
        uint16_t cardPort = kCardPort;
    };
    static void setNetworkEnv(const NetworkEnv& env);
    static NetworkEnv getNetworkEnv();

    explicit UdpTransfer(const UdpControlParam* param);
    ~UdpTransfer() override;

    bool isOpen() const override;
    bool openDev() override;
    void closeDev() override;
    // Takes only a datagram sent by the card's address and port within the time-out that fits the
    // package whole (a cut datagram's head can pass for a frame); anything else is dropped and the
    // wait goes on.
    bool readPortCore(PortType port, TransferPackage* package) override;
    bool writePortCore(PortType port, TransferPackage* package) override;

    utils::SocketAddr getHostAddr() const;  // as bound, after openDev

    static void setSearchCardTimeout(unsigned ms);
    static unsigned getSearchCardTimeout();
    static int getDeviceList(DevMap& devices, unsigned short localPort);
    static int getDeviceList(const std::string& localIP, const std::string& destIP, DevMap& devices,
                             unsigned short localPort);
    static int getDeviceListByIP(const std::vector<std::string>& ips, DevMap& devices, unsigned short localPort);
    // The same searches with a reply wait of their own, leaving the process-wide one alone.
    static int getDeviceList(DevMap& devices, unsigned short localPort, unsigned waitMs);
    static int getDeviceListByIP(const std::vector<std::string>& ips, DevMap& devices, unsigned short localPort,
                                 unsigned waitMs);
    // True when both addresses parse and lie in the subnet the mask describes.
    static bool isSameNetwork(const std::string& a, const std::string& b,
                              const std::string& netmask = "255.255.255.0");
    static int getDeviceCount(unsigned short localPort);
    static bool setBind(DevPar& dev, const std::string& destIP, bool bind, unsigned short localPort);
    static bool setBindByBroadcast(DevPar& dev, bool bind, unsigned short localPort);
    static bool setIPAddr(DevPar& dev, const std::string& destIP, const std::string& newIP, unsigned short localPort);
    static bool setIPAddrByBroadcast(DevPar& dev, const std::string& newIP, unsigned short localPort);
    static bool setIPAddrAll(DevPar& dev, const std::string& destIP, const std::string& newIP,
                             const std::string& netmask, const std::string& gateway, unsigned short localPort);
    static bool setIPAddrAllByBroadcast(DevPar& dev, const std::string& newIP, const std::string& netmask,
                                        const std::string& gateway, unsigned short localPort);

protected:
    void drainPortCore(PortType port) override;
    unsigned replyWaitMs() const override { return m_param.recvTimeout; }

private:
    UdpControlParam m_param;
    utils::UdpSocket m_socket;
    utils::SocketAddr m_devAddr;
    utils::SocketAddr m_hostAddr;
    std::atomic<bool> m_socketOpen{false};  // for isOpen, which takes no lock
};
