/*
 * Finds cards over USB or UDP, keeps a list of them per kind and reports changes to clients. A
 * background thread repeats searchCard with the current settings, and callers can run the same
 * search against a list of their own. For network cards a search can also bind the card to this
 * host and move it into the host's network, but only on the interface chosen with
 * setBindInterface. All card traffic goes through a replaceable Transport. The mutex covers the
 * callback, the chosen interface, the transport and the thread pointer, and is released before
 * callbacks run or the thread is joined.
 */
#include "qovlink/qovFindDev.h"

#include "qovlink/qovMsgMgr.h"
#include "threadsStop.h"

#include "executor/executor.h"
#include "transfer/transfer.h"
#include "transfer/udpTransfer.h"
#include "transfer/usbTransfer.h"
#include "utils/ipv4Helper.h"
#include "utils/network.h"

#include "qovLog.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

// The address in network byte order as 32-bit value: first octet in the lowest-addressed byte.
uint32_t octetsOf(uint32_t networkOrder, int i) {
    // Reading the bytes in memory order gives the same octet on little- and big-endian hosts; i
    // must be 0 to 3.
    const auto* bytes = reinterpret_cast<const uint8_t*>(&networkOrder);
    return bytes[i];
}

uint32_t withLastOctet(uint32_t networkOrder, uint8_t last) {
    auto* bytes = reinterpret_cast<uint8_t*>(&networkOrder);
    bytes[3] = last;
    return networkOrder;
}

// An address is taken when one of this host's interfaces has it or the kernel's neighbour table
// holds a complete entry for it (some host answered there).
bool addressInUse(uint32_t networkOrder) {
    const std::string text = utils::IPv4Helper::networkInt2StrIP(networkOrder);
    std::vector<utils::NetworkInterface> interfaces;
    // When the interfaces cannot be listed, the neighbour table alone decides.
    if (utils::getNetworkInterfaces(interfaces, false) == err::kOk) {
        for (const utils::NetworkInterface& ni : interfaces) {
            if (ni.ip == text) return true;
        }
    }
    std::ifstream arp("/proc/net/arp");
    std::string line;
    std::getline(arp, line);  // the heading
    while (std::getline(arp, line)) {
        std::istringstream fields(line);
        std::string ip, hwType, flags;
        fields >> ip >> hwType >> flags;
        // Flags of 0x0 mark an entry that was asked for but not answered, so it does not count as
        // taken. If the table cannot be opened, the loop never runs and the address counts as
        // free.
        if (ip == text && flags != "0x0") return true;
    }
    return false;
}

class RealTransport : public QovFindDev::Transport {
public:
    int getDeviceCount(CommType type, unsigned short localPort) override {
        return Transfer::getDeviceCount(type, localPort);
    }
    int getDeviceList(CommType type, DevMap& cards, unsigned short localPort) override {
        return Transfer::getDeviceList(type, cards, true, localPort);
    }
    // Opens the card just to ask its generation and stores the answer in card.protocol. A card
    // that cannot be opened gives false.
    bool learnProtocol(DevPar& card) override {
        UsbControlParam param(card.usbIndex);
        std::unique_ptr<Transfer> transfer = Transfer::create(COMM_USB, &param, PROTOCOL_V5);
        if (!transfer) return false;
        const bool ok = Executor::getProtocol(transfer.get(), card.protocol);
        // Closed whether or not the question was answered, so the card is not held open after the
        // search.
        transfer->closeDev();
        return ok;
    }
    int getDeviceListByIP(const std::vector<std::string>& ips, DevMap& cards, unsigned short localPort) override {
        return UdpTransfer::getDeviceListByIP(ips, cards, localPort);
    }
    bool setBindByBroadcast(DevPar& card, bool bind, unsigned short localPort) override {
        return UdpTransfer::setBindByBroadcast(card, bind, localPort);
    }
    bool setIPAddrByBroadcast(DevPar& card, const std::string& newIP, unsigned short localPort) override {
        return UdpTransfer::setIPAddrByBroadcast(card, newIP, localPort);
    }
    bool isIPAddressExist(uint32_t ip) override { return addressInUse(ip); }
};

// Set on the search thread while one of its passes runs.
thread_local bool t_inSearchPass = false;

// Compares by isSame and not by map key, so the key under which a card is listed does not matter.
bool containsSame(const DevMap& list, const DevPar& card) {
    for (const auto& entry : list) {
        if (card.isSame(entry.second)) return true;
    }
    return false;
}

}  // namespace

// One search per pass on the finder's settings, against lists of its own.
class QovFindDev::SearchCardThread : public utils::Thread {
public:
    explicit SearchCardThread(QovFindDev* finder) : m_finder(finder) {}
    // Joins before the card lists and the finder pointer, both used by the passes, are destroyed.
    ~SearchCardThread() override { stopAndJoin(); }

protected:
    void run() override {
        while (!shouldStop()) {
            pass();
            // Counts rounds, including those in which pass() returned early because searching was
            // off.
            ++m_finder->m_passesEnded;
            // Short steps, so that a stop does not wait a whole period.
            for (unsigned waited = 0; waited < m_finder->m_passPeriodMs && !shouldStop(); waited += kStepMs) {
                // The last step is cut to what is left: a period of 50 ms is slept as 20, 20 and
                // 10.
                utils::Thread::sleep(std::min(kStepMs, m_finder->m_passPeriodMs - waited));
            }
        }
        QOV_LOG(utils::kLogInfo).printf("SearchCardThread exit");
    }

private:
    static constexpr unsigned kStepMs = 20;

    void pass() {
        if (!m_finder->m_needFind || m_finder->m_workMode) return;
        // With the lists emptied, the next search of a kind reports the cards it finds as newly
        // attached.
        if (m_finder->m_needClear) {
            m_finder->m_needClear = false;
            for (const auto& entry : m_usbCards) QovMsgMgr::instance()->devDetach(entry.second);
            m_usbCards.clear();
            m_netCards.clear();
        }
        // Lets searchCard tell a pass of this thread from a direct call, which is reported
        // whatever type is set.
        t_inSearchPass = true;
        switch (m_finder->m_findType.load()) {
        case COMM_USB:
            m_finder->searchCard(COMM_USB, m_usbCards, false, false, true, 0);
            break;
        case COMM_UDP:
            // Address fixing is off here, so the background search may bind a card but does not
            // change its address.
            m_finder->searchCard(COMM_UDP, m_netCards, m_finder->m_autoBind, false, true, 2000);
            break;
        default:
            break;
        }
        t_inSearchPass = false;
    }

    QovFindDev* m_finder;
    DevMap m_netCards;
    DevMap m_usbCards;
};

QovFindDev* QovFindDev::instance() {
    static QovFindDev finder;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &finder;
}

QovFindDev::QovFindDev() : m_transport(std::make_shared<RealTransport>()) {}

QovFindDev::~QovFindDev() { unInit(); }

// The settings are stored before the thread is created, so its first pass already sees them. With
// a thread present, a further call changes only the settings, and the next pass picks them up.
bool QovFindDev::init(CommType type, bool needFind, bool autoBind) {
    m_findType = type;
    m_needFind = needFind;
    m_autoBind = autoBind;
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_thread) {
        m_thread = std::make_unique<SearchCardThread>(this);
        if (!m_thread->start()) QOV_LOG(utils::kLogError).printf("cannot start SearchCardThread");
    }
    return true;
}

void QovFindDev::unInit() {
    std::unique_ptr<SearchCardThread> thread;
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        // Taking the pointer out under the lock means that of two concurrent calls just one gets
        // the thread to join, and a later init can create a new one.
        thread = std::move(m_thread);
    }
    // Joined without the lock: the last pass may still read the callback.
    if (thread) thread->stopAndJoin();
}

// Function and context change together under the lock, so a search never combines the old one with
// the new. A null in either switches the callback off.
void QovFindDev::setSearchEndCB(SearchEndCallback callback, void* context) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_searchEndCallback = callback;
    m_searchEndContext = context;
}

void QovFindDev::setBindInterface(const std::string& hostIP) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_bindInterface = hostIP;
}

std::string QovFindDev::getBindInterface() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_bindInterface;
}

// A null transport brings the real one back.
void QovFindDev::setTransport(std::shared_ptr<Transport> transport) {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_transport = transport ? std::move(transport) : std::make_shared<RealTransport>();
}

// Hands out shared ownership, so a transport replaced during a call lives on until that call is
// done.
std::shared_ptr<QovFindDev::Transport> QovFindDev::transport() const {
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_transport;
}

// Without a chosen interface no card qualifies, so nothing is bound or readdressed until
// setBindInterface is called.
bool QovFindDev::onChosenInterface(const DevPar& card) const {
    const std::string chosen = getBindInterface();
    return !chosen.empty() && card.linkIP == chosen;
}

void QovFindDev::bindIfAsked(DevPar& card, bool autoBind, unsigned short localPort) {
    if (card.bindFlag || !autoBind) return;
    if (!onChosenInterface(card)) {
        QOV_LOG(utils::kLogDebug)
            .printf("card %s found through %s is not on the chosen interface; left unbound", card.ip.c_str(),
                    card.linkIP.c_str());
        return;
    }
    // A failed bind is only logged; the card stays in the search result.
    if (!transport()->setBindByBroadcast(card, true, localPort)) {
        QOV_LOG(utils::kLogInfo).printf("searchCard setBind fail");
    }
}

bool QovFindDev::fixCardAddress(DevPar& card, unsigned short localPort) {
    if (card.bindIP != card.linkIP || !onChosenInterface(card)) return false;
    uint32_t cardIP = 0, linkIP = 0;
    if (!utils::IPv4Helper::strIP2NetworkInt(card.ip, cardIP) || !utils::IPv4Helper::strIP2NetworkInt(card.linkIP, linkIP)) {
        return false;
    }
    if (isSameNetwork(cardIP, linkIP)) return false;
    std::string address;
    if (!getSameNetwork(linkIP, address)) {
        QOV_LOG(utils::kLogInfo).printf("searchCard getSameNetwork fail");
        return false;
    }
    if (!transport()->setIPAddrByBroadcast(card, address, localPort)) return false;
    // Updated after the transport reported success, so on failure the entry keeps the address the
    // card still has.
    card.ip = address;
    return true;
}

void QovFindDev::runSearchEndCallback(DevMap& cards) {
    SearchEndCallback callback;
    void* context;
    {
        // Copied under the lock and called without it: the mutex is not recursive, and a callback
        // that calls a setter here would otherwise block itself.
        std::lock_guard<std::mutex> guard(m_mutex);
        callback = m_searchEndCallback;
        context = m_searchEndContext;
    }
    if (callback != nullptr && context != nullptr) callback(context, cards);
}

// Compares what is found now with the caller's list from the previous search, reports the
// difference if asked, and then stores the new state in that list. Passing the same list again is
// what makes changes visible; an empty list makes each found card new.
void QovFindDev::searchCard(CommType type, DevMap& cards, bool autoBind, bool fixAddress, bool notify,
                            unsigned short localPort) {
    const std::shared_ptr<Transport> io = transport();
    DevMap found;
    bool changed = false;
    switch (type) {
    case COMM_VIRTUAL:
        io->getDeviceList(COMM_VIRTUAL, found, localPort);
        break;
    case COMM_USB: {
        const int count = io->getDeviceCount(COMM_USB, localPort);
        io->getDeviceList(COMM_USB, found, localPort);
        // Opening a card costs; its generation is asked only when the number of cards moved.
        if (count != int(cards.size())) {
            for (auto& entry : found) io->learnProtocol(entry.second);
        }
        break;
    }
    case COMM_UDP:
        io->getDeviceList(COMM_UDP, found, localPort);
        for (auto& entry : found) {
            DevPar& card = entry.second;
            bindIfAsked(card, autoBind, localPort);
            if (fixAddress && fixCardAddress(card, localPort)) changed = true;
        }
        break;
    default:
        break;
    }

    if (found.size() != cards.size() || changed) {
        if (notify) {
            QovMsgMgr* events = QovMsgMgr::instance();
            // A changed address alone also leads here, so the count is compared again. Going from
            // 2 cards to 3 reports the count first, then the cards that left, then those that
            // came.
            if (found.size() != cards.size()) events->devCountChange(type, int(cards.size()), int(found.size()));
            for (const auto& entry : cards) {
                const bool present = std::any_of(found.begin(), found.end(),
                                                 [&](const auto& now) { return now.second.isSame(entry.second); });
                if (!present) events->devDetach(entry.second);
            }
            for (const auto& entry : found) {
                if (!containsSame(cards, entry.second)) events->devAttach(entry.second);
            }
        }
        // Replaced after the events, which need the old list for comparison.
        cards = std::move(found);
    }
    // A pass of a kind no longer searched for (the type was switched while it ran) does not end
    // the search of the new kind: its listener would take the old kind's cards for the new.
    if (t_inSearchPass && type != m_findType.load()) {
        QOV_LOG(utils::kLogInfo).printf("search pass of type %d ended after a switch to type %d; not reported",
                                        int(type), int(m_findType.load()));
        return;
    }
    // Runs after searches without a change too, so a listener can take it as the end of each
    // search.
    runSearchEndCallback(cards);
}

void QovFindDev::getDeviceListByIP(const std::string& ip, DevMap& cards, bool autoBind, bool,
                                   unsigned short localPort) {
    DevMap found;
    transport()->getDeviceListByIP({ip}, found, localPort);
    for (auto& entry : found) bindIfAsked(entry.second, autoBind, localPort);
    // The caller's list is replaced in any case and ends up empty when nothing answers. No attach
    // or detach events are sent and the search-end callback is not run.
    cards = std::move(found);
}

bool QovFindDev::isSameNetwork(uint32_t a, uint32_t b) {
    for (int i = 0; i < 3; ++i) {
        if (octetsOf(a, i) != octetsOf(b, i)) return false;
    }
    return true;
}

bool QovFindDev::getSameNetwork(uint32_t ip, std::string& out) {
    const std::shared_ptr<Transport> io = transport();
    // Tries host numbers 2 to 254 in rising order; 0 and 255 are the network and broadcast
    // addresses of such a network. If 2 and 3 are taken, the result is 4.
    for (unsigned last = 2; last <= 254; ++last) {
        const uint32_t candidate = withLastOctet(ip, uint8_t(last));
        if (!io->isIPAddressExist(candidate)) {
            out = utils::IPv4Helper::networkInt2StrIP(candidate);
            return true;
        }
    }
    // Every candidate was taken; out is left as it was.
    return false;
}

bool QovFindDev::setBindByBroadcast(DevPar& card, bool bind, unsigned short localPort) {
    return transport()->setBindByBroadcast(card, bind, localPort);
}
