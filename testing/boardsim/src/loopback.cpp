#include "boardsim/loopback.h"

#include "transfer/udpTransfer.h"

namespace boardsim {

namespace {
constexpr uint32_t kLoopbackIP = 0x7F000001;  // 127.0.0.1
}

void useLoopbackNetwork(uint16_t cardPort) {
    UdpTransfer::NetworkEnv env;
    env.interfaces = [](std::vector<utils::NetworkInterface>& list) {
        list = {{"127.0.0.1", "255.0.0.0", "127.255.255.255", "lo"}};
        return err::kOk;
    };
    env.broadcastIP = "127.255.255.255";
    env.cardPort = cardPort;
    UdpTransfer::setNetworkEnv(env);
}

std::unique_ptr<Transfer> loopbackTransfer(uint16_t devPort, BOARD_PROTOCOL protocol, uint32_t recvTimeoutMs) {
    UdpControlParam param;
    param.hostIP = kLoopbackIP;
    param.devIP = kLoopbackIP;
    param.devPort = devPort;
    param.recvTimeout = recvTimeoutMs;
    return Transfer::create(COMM_UDP, &param, protocol);
}

}  // namespace boardsim
