// The card finder: a background search, once a second, for the USB or network cards present,
// reporting cards that appear or disappear and changes of their number to the SDK's clients
// and handing the whole list to an optional search-end callback after every search. One search
// is also offered as a direct call.
//
// Binding and re-addressing change a card's state on the network, so they happen only when the
// user asked for them: the automatic bind is a setting that is off until switched on, and both
// act only on cards reached through the interface the user chose (setBindInterface). The
// transport takes a bind acknowledgement only from the card's own address.
#pragma once

#include "transfer/devPar.h"

#include "utils/thread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class QovFindDev {
public:
    // What the finder asks of the transport; the default goes to the real USB and UDP transports.
    // Tests put a fake in its place.
    class Transport {
    public:
        virtual ~Transport() = default;
        virtual int getDeviceCount(CommType type, unsigned short localPort) = 0;
        // Adds the cards of that type to the map; their count or a negative code.
        virtual int getDeviceList(CommType type, DevMap& cards, unsigned short localPort) = 0;
        // Asks a USB card its command-set generation and stores it in card.protocol; false when
        // the card cannot be opened or does not answer (protocol unchanged).
        virtual bool learnProtocol(DevPar& card) = 0;
        virtual int getDeviceListByIP(const std::vector<std::string>& ips, DevMap& cards,
                                      unsigned short localPort) = 0;
        virtual bool setBindByBroadcast(DevPar& card, bool bind, unsigned short localPort) = 0;
        virtual bool setIPAddrByBroadcast(DevPar& card, const std::string& newIP, unsigned short localPort) = 0;
        // Whether some host already answers at this address (network byte order).
        virtual bool isIPAddressExist(uint32_t ip) = 0;
    };

    using SearchEndCallback = void (*)(void* context, DevMap& cards);

    static QovFindDev* instance();
    ~QovFindDev();

    // Sets the searched type and the two flags; the first call also starts the search thread.
    // Always true.
    bool init(CommType type, bool needFind, bool autoBind);
    // Stops the search thread and waits for it.
    void unInit();

    // Both are needed for the callback to be called.
    void setSearchEndCB(SearchEndCallback callback, void* context);

    void setFindType(CommType type) { m_findType = type; }
    CommType getFindType() const { return m_findType; }
    void setNeedFind(bool on) { m_needFind = on; }
    bool isNeedFind() const { return m_needFind; }
    // Off until the user switches it on.
    void setAutoBind(bool on) { m_autoBind = on; }
    bool isAutoBind() const { return m_autoBind; }
    // The search forgets its cards before its next pass.
    void setNeedClear(bool on) { m_needClear = on; }
    bool isNeedClear() const { return m_needClear; }
    // A card is being worked on: the search skips its passes.
    void setWorkMode(bool on) { m_workMode = on; }
    bool isWorkMode() const { return m_workMode; }
    // The host address of the interface on which cards may be bound and re-addressed; empty
    // (the start) lets no card be bound or re-addressed.
    void setBindInterface(const std::string& hostIP);
    std::string getBindInterface() const;

    // One search of type; cards holds the previous list on entry and the current one on return.
    // autoBind binds unbound network cards found on the chosen interface; fixAddress moves a
    // card bound to this host there into the interface's network. notify raises the attach,
    // detach and count events.
    void searchCard(CommType type, DevMap& cards, bool autoBind, bool fixAddress, bool notify,
                    unsigned short localPort);
    // Asks one address directly and replaces cards by what answered; no events, no callback.
    void getDeviceListByIP(const std::string& ip, DevMap& cards, bool autoBind, bool unused,
                           unsigned short localPort);

    // Addresses in network byte order (first octet in the lowest-addressed byte).
    static bool isSameNetwork(uint32_t a, uint32_t b);
    // The first address .2 to .254 of ip's /24 network that nobody answers at.
    bool getSameNetwork(uint32_t ip, std::string& out);
    bool setBindByBroadcast(DevPar& card, bool bind, unsigned short localPort);

    // Null puts the real transport back.
    void setTransport(std::shared_ptr<Transport> transport);
    // The pause between two passes of the search thread, in ms (1000 unless a test shortens it).
    void setPassPeriod(unsigned ms) { m_passPeriodMs = ms; }
    // The passes of the search thread ended so far, skipped ones (work mode, no search asked)
    // included: what one waits on to know that a pass begun after a change has run.
    unsigned passesEnded() const { return m_passesEnded; }

private:
    class SearchCardThread;

    QovFindDev();
    std::shared_ptr<Transport> transport() const;
    // Whether a card may be bound or re-addressed: it was found through the chosen interface.
    bool onChosenInterface(const DevPar& card) const;
    void bindIfAsked(DevPar& card, bool autoBind, unsigned short localPort);
    // Moves a card of another network into the interface's; true when the card took the address.
    bool fixCardAddress(DevPar& card, unsigned short localPort);
    void runSearchEndCallback(DevMap& cards);

    std::atomic<CommType> m_findType{COMM_UDP};
    std::atomic<bool> m_needFind{true};
    std::atomic<bool> m_autoBind{false};
    std::atomic<bool> m_needClear{false};
    std::atomic<bool> m_workMode{false};
    std::atomic<unsigned> m_passPeriodMs{1000};
    std::atomic<unsigned> m_passesEnded{0};

    mutable std::mutex m_mutex;  // the thread pointer, the callback, the transport, the interface
    std::unique_ptr<SearchCardThread> m_thread;
    SearchEndCallback m_searchEndCallback = nullptr;
    void* m_searchEndContext = nullptr;
    std::shared_ptr<Transport> m_transport;
    std::string m_bindInterface;
};
