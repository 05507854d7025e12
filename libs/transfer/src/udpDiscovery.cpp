// Search, bind and address commands of network cards: each call opens its own short-lived socket.
#include "transfer/netCommand.h"
#include "transfer/udpTransfer.h"

#include "utils/ipv4Helper.h"
#include "utils/logger.h"
#include "utils/systemError.h"

#include <mutex>

namespace {

// Finds network cards and sends them bind and address requests over UDP. The searches send one
// discovery request from a chosen local address and pass the socket to collectReplies, which adds
// the accepted answers to the caller's DevMap. The bind and address commands work on a DevPar
// record and send from its linkIP; setBindByBroadcast also waits for the card's acknowledgement,
// while the others report only that the request was sent. The search timeout and the network
// environment are shared by all calls, the first as an atomic and the second behind a mutex.
const char* const kLogModule = "transfer";

// This is the wait for each single datagram, not for a whole search. A running search keeps the
// value it started with, while setBindByBroadcast loads it again before each wait.
std::atomic<unsigned> g_findCardTimeout{200};  // FINDCARD_TIME_OUT, ms
// Guards g_env. Callers take a copy through getNetworkEnv, so the lock is never held while a
// socket waits.
std::mutex g_envMutex;
UdpTransfer::NetworkEnv g_env;

// An interface source set in the environment replaces the system's list completely; its error code
// is passed on unchanged.
SdkError readInterfaces(const UdpTransfer::NetworkEnv& env, std::vector<utils::NetworkInterface>& list) {
    if (env.interfaces) return env.interfaces(list);
    return utils::getNetworkInterfaces(list, true);
}

// Bound to (ip, port); on failure the socket is closed and the code returned.
SdkError openBound(utils::UdpSocket& socket, const std::string& ip, unsigned short port) {
    SdkError rc = socket.open();
    if (rc == err::kOk) rc = socket.bind(utils::SocketAddr(ip, port));
    if (rc != err::kOk) socket.close();
    return rc;
}

bool isBoundByMe(const DevPar& dev) { return dev.bindFlag && dev.bindIP == dev.linkIP; }

// Selects the prefix and wording of log lines only. Which replies count is decided by the expected
// address and the limit given to collectReplies.
enum class SearchKind { kBroadcast, kDirected, kByIP };

// Reads discovery replies on one socket: at most `limit` datagrams, ending at the first silent wait.
// Only replies sent from the card port (and, when expected is valid, from that address) count.
void collectReplies(utils::UdpSocket& socket, SearchKind kind, const std::string& linkIP, uint16_t cardPort,
                    const utils::SocketAddr& expected, int limit, unsigned waitMs, DevMap& devices) {
    const char* prefix = kind == SearchKind::kByIP ? "UdpTransfer::getDeviceListByIP" : "UdpTransfer::getDeviceList";
    // Rejected datagrams use up the limit as well, so stray traffic cannot keep the loop running.
    // The longest stay is about limit times waitMs: 3 datagrams at 200 ms end after roughly 600
    // ms.
    for (int i = 0; i < limit; ++i) {
        uint8_t buf[netcmd::kReplyMax] = {};
        size_t n = 0;
        utils::SocketAddr from;
        if (socket.recvfrom(buf, sizeof buf, n, from, int(waitMs)) != err::kOk) break;
        utils::Logger(utils::kLogDebug, kLogModule).printf("%s recvfrom ok", prefix);
        // The search by IP passes the card it has just asked, so a late answer from another card
        // is not taken for this one's.
        if (from.port() != cardPort || (expected.isValid() && from != expected)) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("%s foreign sender %s ignored", prefix, from.toString().c_str());
            continue;
        }
        DevPar dev;
        uint16_t command = 0;
        // A continue in these cases goes on to the next datagram, while the break after kReplyOk
        // leaves only the switch. One bad reply therefore never ends the search.
        switch (netcmd::parseDiscoverReply(buf, n, linkIP, cardPort, dev, &command)) {
        case netcmd::kReplyLength:
            utils::Logger(utils::kLogError, kLogModule).printf("%s szRetMsg fail", prefix);
            continue;
        case netcmd::kReplyFrame:
            utils::Logger(utils::kLogError, kLogModule).printf("%s isPackageOK fail", prefix);
            continue;
        case netcmd::kReplyCommand:
            if (kind == SearchKind::kBroadcast) {
                utils::Logger(utils::kLogError, kLogModule).printf("%s 13F0 fail:%x", prefix, command);
            } else {
                utils::Logger(utils::kLogError, kLogModule).printf("%s 13F0 fail", prefix);
            }
            continue;
        case netcmd::kReplyOk:
            // The key is the address the card reports, so two cards reporting the same IP give one
            // entry, that of the first to answer.
            devices.emplace(dev.ip, dev);  // a card already listed keeps its record
            break;
        }
    }
}

// Sends one prepared request from (linkIP, localPort); texts name the operation in the log.
bool sendOnce(const TransferPackage& request, const std::string& linkIP, unsigned short localPort,
              const std::string& destIP, uint16_t destPort, bool broadcast, const char* bindFailText,
              const char* sendFailText) {
    utils::UdpSocket socket;
    SdkError rc = openBound(socket, linkIP, localPort);
    if (rc != err::kOk) {
        // Both texts are used as printf formats and must take a string and then a code, in that
        // order.
        utils::Logger(utils::kLogError, kLogModule).printf(bindFailText, linkIP.c_str(), rc);
        return false;
    }
    // The system refuses to send to a broadcast address unless the socket has this option.
    if (broadcast) socket.setBroadcast(true);
    rc = socket.sendto(request.getDataPtr(), request.getPackageLen(), utils::SocketAddr(destIP, destPort));
    // A null sendFailText keeps a failed send out of the log; the caller still gets false.
    if (rc != err::kOk && sendFailText != nullptr) {
        utils::Logger(utils::kLogError, kLogModule).printf(sendFailText, linkIP.c_str(), rc);
    }
    // True means the datagram was handed to the network. UDP confirms no delivery, and no reply is
    // awaited here.
    return rc == err::kOk;
}

}  // namespace

// Replaces the whole environment at once. A call that has already taken its copy finishes with the
// old one.
void UdpTransfer::setNetworkEnv(const NetworkEnv& env) {
    std::lock_guard<std::mutex> guard(g_envMutex);
    g_env = env;
}

UdpTransfer::NetworkEnv UdpTransfer::getNetworkEnv() {
    std::lock_guard<std::mutex> guard(g_envMutex);
    return g_env;
}

void UdpTransfer::setSearchCardTimeout(unsigned ms) { g_findCardTimeout = ms; }

unsigned UdpTransfer::getSearchCardTimeout() { return g_findCardTimeout; }

int UdpTransfer::getDeviceList(DevMap& devices, unsigned short localPort) {
    return getDeviceList(devices, localPort, g_findCardTimeout);
}

// Asks on one interface after another and collects its replies before moving to the next, so the
// time taken grows with the number of interfaces. An interface that cannot be bound or sent from
// is skipped; -1 is returned only when the interfaces cannot be listed. The map is not cleared, so
// the count includes entries the caller passed in.
int UdpTransfer::getDeviceList(DevMap& devices, unsigned short localPort, unsigned waitMs) {
    const NetworkEnv env = getNetworkEnv();
    TransferPackage request;
    netcmd::buildDiscoverRequest(request, true);
    std::vector<utils::NetworkInterface> interfaces;
    if (readInterfaces(env, interfaces) != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::getDeviceList getNetworkInterfaces fail");
        return -1;
    }
    for (const utils::NetworkInterface& ni : interfaces) {
        utils::Logger(utils::kLogDebug, kLogModule).printf("UdpTransfer::getDeviceList getNetworkInterfaces ip=%s", ni.ip.c_str());
        utils::UdpSocket socket;
        // Binding to the interface's own address makes it the source of the request, and so the
        // address to which cards answer.
        SdkError rc = openBound(socket, ni.ip, localPort);
        if (rc != err::kOk) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("UdpTransfer::getDeviceList bind fail, ip=%s err=%x syserrs=%s", ni.ip.c_str(), rc,
                        utils::formatSystemError(socket.lastError()).c_str());
            continue;
        }
        socket.setBroadcast(true);
        rc = socket.sendto(request.getDataPtr(), request.getPackageLen(),
                           utils::SocketAddr(env.broadcastIP, env.cardPort));
        if (rc != err::kOk) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("UdpTransfer::getDeviceList sendto fail, ip=%s err=%x syserr=%d", ni.ip.c_str(), rc,
                        socket.lastError());
            continue;
        }
        collectReplies(socket, SearchKind::kBroadcast, ni.ip, env.cardPort, utils::SocketAddr(), kMaxReplies, waitMs,
                       devices);
    }
    return int(devices.size());
}

// Searches from one given local address without listing the interfaces. A failed bind or send
// returns 0, not -1, even if the map already holds entries.
int UdpTransfer::getDeviceList(const std::string& localIP, const std::string& destIP, DevMap& devices,
                               unsigned short localPort) {
    const NetworkEnv env = getNetworkEnv();
    TransferPackage request;
    netcmd::buildDiscoverRequest(request, true);
    utils::Logger(utils::kLogDebug, kLogModule).printf("UdpTransfer::getDeviceList getNetworkInterfaces ip=%s", localIP.c_str());
    utils::UdpSocket socket;
    SdkError rc = openBound(socket, localIP, localPort);
    if (rc != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::getDeviceList bind fail, ip=%s err=%x syserrs=%s", localIP.c_str(), rc,
                    utils::formatSystemError(socket.lastError()).c_str());
        return 0;
    }
    socket.setBroadcast(true);
    rc = socket.sendto(request.getDataPtr(), request.getPackageLen(), utils::SocketAddr(destIP, env.cardPort));
    if (rc != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::getDeviceList sendto fail, ip=%s err=%x syserr=%d", localIP.c_str(), rc,
                    socket.lastError());
        return 0;
    }
    // No sender address is demanded, because after a broadcast to destIP each card answers from
    // its own address.
    collectReplies(socket, SearchKind::kDirected, localIP, env.cardPort, utils::SocketAddr(), kMaxReplies,
                   g_findCardTimeout, devices);
    return int(devices.size());
}

int UdpTransfer::getDeviceListByIP(const std::vector<std::string>& ips, DevMap& devices, unsigned short localPort) {
    return getDeviceListByIP(ips, devices, localPort, g_findCardTimeout);
}

// Asks each listed address separately, from every interface whose subnet contains it. An address
// outside all these subnets is never asked and simply stays absent from the map. Requests are not
// sent in parallel: ten silent addresses on one interface at 200 ms take about two seconds.
int UdpTransfer::getDeviceListByIP(const std::vector<std::string>& ips, DevMap& devices, unsigned short localPort,
                                   unsigned waitMs) {
    const NetworkEnv env = getNetworkEnv();
    TransferPackage request;
    netcmd::buildDiscoverRequest(request, false);
    std::vector<utils::NetworkInterface> interfaces;
    if (readInterfaces(env, interfaces) != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::getDeviceListByIP getNetworkInterfaces fail");
        return -1;
    }
    for (const utils::NetworkInterface& ni : interfaces) {
        utils::Logger(utils::kLogDebug, kLogModule)
            .printf("UdpTransfer::getDeviceListByIP getNetworkInterfaces ip=%s", ni.ip.c_str());
        utils::UdpSocket socket;
        SdkError rc = openBound(socket, ni.ip, localPort);
        if (rc != err::kOk) {
            utils::Logger(utils::kLogError, kLogModule)
                .printf("UdpTransfer::getDeviceListByIP bind fail, ip=%s err=%x syserrs=%s", ni.ip.c_str(), rc,
                        utils::formatSystemError(socket.lastError()).c_str());
            continue;
        }
        const std::string mask = ni.netmask.empty() ? std::string("255.255.255.0") : ni.netmask;
        for (const std::string& ip : ips) {
            if (!isSameNetwork(ip, ni.ip, mask)) continue;
            const utils::SocketAddr card(ip, env.cardPort);
            rc = socket.sendto(request.getDataPtr(), request.getPackageLen(), card);
            if (rc != err::kOk) {
                utils::Logger(utils::kLogError, kLogModule)
                    .printf("UdpTransfer::getDeviceListByIP sendto fail, ip=%s err=%x syserr=%d", ni.ip.c_str(), rc,
                            socket.lastError());
                continue;
            }
            // The socket is used again for the next address, so the wait for this card comes
            // before the next send. One datagram is read per request.
            collectReplies(socket, SearchKind::kByIP, ni.ip, env.cardPort, card, 1, waitMs, devices);
        }
    }
    return int(devices.size());
}

bool UdpTransfer::isSameNetwork(const std::string& a, const std::string& b, const std::string& netmask) {
    return utils::IPv4Helper::isSameSubnet(a, b, netmask);
}

// Runs a complete broadcast search and throws the records away, so it blocks just as long, and it
// also returns -1 when the interfaces cannot be listed.
int UdpTransfer::getDeviceCount(unsigned short localPort) {
    DevMap devices;
    return getDeviceList(devices, localPort);
}

// Sends the request without waiting for an answer and does not itself update bindFlag or bindIP.
// Until the caller refreshes the record, isBoundByMe keeps judging by the old state.
bool UdpTransfer::setBind(DevPar& dev, const std::string& destIP, bool bind, unsigned short localPort) {
    if (bind && isBoundByMe(dev)) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::setBind repeat bind");
        // Binding again counts as success, but nothing is sent.
        return true;
    }
    // An unbind is refused locally if the record shows the card as free or held by another
    // address.
    if (!bind && !isBoundByMe(dev)) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::setBind unbind fail not BindByMe");
        return false;
    }
    TransferPackage request;
    if (netcmd::buildBindRequest(dev, bind, true, request) != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::setBind bad card record mac=%s ip=%s", dev.mac.c_str(), dev.linkIP.c_str());
        return false;
    }
    return sendOnce(request, dev.linkIP, localPort, destIP, getNetworkEnv().cardPort, false,
                    "UdpTransfer::setBind socket bind fail, ip=%s code=%x", nullptr);
}

// Unlike setBind, this succeeds only when the card acknowledges, and then brings the record up to
// date. A timeout, or running out of datagrams, returns false and leaves bindFlag and bindIP as
// they were, although the card may have carried out the request if only its answer was lost.
bool UdpTransfer::setBindByBroadcast(DevPar& dev, bool bind, unsigned short localPort) {
    if (bind && isBoundByMe(dev)) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::setBindByBroadcast repeat bind");
        return true;
    }
    if (!bind && !isBoundByMe(dev)) {
        utils::Logger(utils::kLogError, kLogModule).printf("UdpTransfer::setBindByBroadcast unbind fail not BindByMe");
        return false;
    }
    const NetworkEnv env = getNetworkEnv();
    TransferPackage request;
    // The request goes to the broadcast address, but the answer must come from this one. It is
    // therefore checked before anything is sent: with an unusable dev.ip no acknowledgement could
    // match.
    const utils::SocketAddr card(dev.ip, env.cardPort);
    if (netcmd::buildBindRequest(dev, bind, true, request) != err::kOk || !card.isValid()) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::setBindByBroadcast bad card record mac=%s ip=%s", dev.mac.c_str(), dev.ip.c_str());
        return false;
    }
    utils::UdpSocket socket;
    SdkError rc = openBound(socket, dev.linkIP, localPort);
    if (rc != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("UdpTransfer::setBindByBroadcast socket bind fail, ip=%s code=%x", dev.linkIP.c_str(), rc);
        return false;
    }
    socket.setBroadcast(true);
    if (socket.sendto(request.getDataPtr(), request.getPackageLen(), utils::SocketAddr(env.broadcastIP, env.cardPort)) !=
        err::kOk)
        return false;
    // Other senders and datagrams that are no acknowledgement are passed over, but each uses up
    // one round.
    for (int i = 0; i < kMaxReplies; ++i) {
        uint8_t buf[netcmd::kReplyMax] = {};
        size_t n = 0;
        utils::SocketAddr from;
        if (socket.recvfrom(buf, sizeof buf, n, from, int(g_findCardTimeout.load())) != err::kOk) break;
        // Only the card named in the request may acknowledge it.
        if (from != card || !netcmd::isBindAck(buf, n)) continue;
        utils::Logger(utils::kLogInfo, kLogModule).printf("%s板卡:%s成功!", bind ? "bind" : "unbind", dev.ip.c_str());
        // After a bind both fields together make isBoundByMe true. After an unbind bindIP still
        // equals linkIP, but the cleared flag makes it false, so a second unbind is refused.
        dev.bindFlag = bind;
        dev.bindIP = dev.linkIP;
        return true;
    }
    return false;
}

namespace {

// Common path of the four address setters. The record must be marked as bound, otherwise nothing
// is sent. The fields of dev are not changed here, so after a success it still holds the old
// address and a new search is needed to see the card under the new one.
bool sendSetIp(DevPar& dev, const std::string& destIP, bool broadcast, const std::string& newIP,
               const std::string& netmask, const std::string& gateway, unsigned short localPort, const char* name) {
    if (!dev.bindFlag) return false;
    TransferPackage request;
    if (netcmd::buildSetIpRequest(dev, newIP, netmask, gateway, true, request) != err::kOk) {
        utils::Logger(utils::kLogError, kLogModule)
            .printf("%s bad address mac=%s ip=%s netmask=%s gateway=%s", name, dev.mac.c_str(), newIP.c_str(),
                    netmask.c_str(), gateway.c_str());
        return false;
    }
    // The two strings must stay alive until sendOnce returns, as it receives only their character
    // pointers. Since name becomes part of a printf format, it must not contain a percent sign.
    const std::string bindFail = std::string(name) + " socket bind fail, ip=%s err=%x";
    const std::string sendFail = std::string(name) + " sendto fail, ip=%s err=%x";
    return sendOnce(request, dev.linkIP, localPort, destIP, UdpTransfer::getNetworkEnv().cardPort, broadcast,
                    bindFail.c_str(), sendFail.c_str());
}

}  // namespace

// Changes only the address: netmask and gateway are sent again from the record, so they should be
// current before the call.
bool UdpTransfer::setIPAddr(DevPar& dev, const std::string& destIP, const std::string& newIP,
                            unsigned short localPort) {
    return sendSetIp(dev, destIP, false, newIP, dev.netmask, dev.gateway, localPort, "UdpTransfer::setIPAddr");
}

bool UdpTransfer::setIPAddrByBroadcast(DevPar& dev, const std::string& newIP, unsigned short localPort) {
    return sendSetIp(dev, getNetworkEnv().broadcastIP, true, newIP, dev.netmask, dev.gateway, localPort,
                     "UdpTransfer::setIPAddrByBroadcast");
}

// Takes netmask and gateway from the caller, not from the record; the old values in dev are not
// used as a fallback.
bool UdpTransfer::setIPAddrAll(DevPar& dev, const std::string& destIP, const std::string& newIP,
                               const std::string& netmask, const std::string& gateway, unsigned short localPort) {
    return sendSetIp(dev, destIP, false, newIP, netmask, gateway, localPort, "UdpTransfer::setIPAddrAll");
}

bool UdpTransfer::setIPAddrAllByBroadcast(DevPar& dev, const std::string& newIP, const std::string& netmask,
                                          const std::string& gateway, unsigned short localPort) {
    return sendSetIp(dev, getNetworkEnv().broadcastIP, true, newIP, netmask, gateway, localPort,
                     "UdpTransfer::setIPAddrAllByBroadcast");
}
