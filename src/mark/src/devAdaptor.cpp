// Device wiring. The comm type chooses the transport, the protocol in the card's record the
// executor generation, the board type the controller; unknown values give null, never a throw.
#include "mark/devAdaptor.h"

#include "mark/markErrors.h"
#include "mark/staticControl.h"
#include "markLog.h"

#include "executor/executor.h"
#include "transfer/transfer.h"
#include "transfer/udpTransfer.h"
#include "transfer/usbTransfer.h"
#include "utils/ipv4Helper.h"

#include <algorithm>

namespace {

constexpr const char* kLogSource = "devAdaptor";

constexpr int16_t kVirtualUsbIndex = 0;
constexpr uint32_t kReplyWaitMs = 200;

// What the wiring does for each board type it knows.
struct BoardWiring {
    BOARD_TYPE board;
    bool virtualTransport;   // the transport talks to nothing
    BOARD_TYPE executorType;  // the board type the executor is made for
    bool staticControl;      // a StaticControl drives it
};

constexpr BoardWiring kBoards[] = {
    {boardtype::kVirtual, true, boardtype::kV7, true},
    {boardtype::kV7, false, boardtype::kV7, true},
    {boardtype::kV5, false, boardtype::kV5, true},
    {boardtype::k3000, false, boardtype::k3000, false},
    {boardtype::k4000, false, boardtype::k4000, false},
};

const BoardWiring* wiringOf(BOARD_TYPE board) {
    auto it = std::find_if(std::begin(kBoards), std::end(kBoards), [&](const BoardWiring& w) { return w.board == board; });
    return it == std::end(kBoards) ? nullptr : it;
}

}  // namespace

std::unique_ptr<TransferParamBase> createTransferParam(const DevPar& devPar) {
    if (devPar.commType == COMM_UDP) {
        auto udp = std::make_unique<UdpControlParam>();
        udp->hostIP = 0;
        udp->hostPort = devPar.localPort;
        udp->devIP = 0;
        udp->devPort = devPar.port;
        udp->recvTimeout = kReplyWaitMs;
        utils::IPv4Helper::strIP2HostInt(devPar.linkIP, udp->hostIP);
        utils::IPv4Helper::strIP2HostInt(devPar.ip, udp->devIP);
        return udp;
    }
    if (devPar.commType == COMM_USB) return std::make_unique<UsbControlParam>(devPar.usbIndex);
    return nullptr;
}

DevAdaptor::DevAdaptor(DevMsgEvent* msgEvent) : m_msgEvent(msgEvent) {}

DevAdaptor::~DevAdaptor() {
    closeDev();
    release();
}

// The controller goes first and the transport last: each holds a plain pointer to the next.
void DevAdaptor::release() {
    m_controller.reset();
    m_executor.reset();
    m_transfer.reset();
}

SdkError DevAdaptor::init(const DevPar& devPar, BOARD_TYPE boardType, MarkCreatorMgr* creator) {
    MARK_LOG(utils::kLogInfo)
        .printf("%s", "dev init, ")
        .printf("dev commType:%d\n", int(devPar.commType))
        .printf("dev ip:%s, dev linkIP:%s\n", devPar.ip.c_str(), devPar.linkIP.c_str())
        .printf("dev usbIndex:%hd, dev usbPath:%s\n", devPar.usbIndex, devPar.usbPath.c_str())
        .printf("dev bindFlag:%d, dev bindIP:%s\n", int(devPar.bindFlag), devPar.bindIP.c_str())
        .printf("board type:%d", int(boardType));
    closeDev();
    // The old objects go before new ones are made: a failed init must not leave an executor
    // behind that points at a transport already gone.
    release();
    m_transfer = createTransfer(devPar, boardType, creator);
    if (!m_transfer) {
        MARK_LOG(utils::kLogError).printf("%s", "dev adaptor init complete, Transfer is null");
        return markerr::kWiringFailed;
    }
    m_executor = createExecutor(devPar, boardType, creator);
    if (!m_executor) {
        MARK_LOG(utils::kLogError).printf("%s", "dev adaptor init complete, Executor is null");
        return markerr::kWiringFailed;
    }
    m_controller = createCtrl(devPar, boardType, creator);
    if (!m_controller) {
        MARK_LOG(utils::kLogError).printf("%s", "dev adaptor init complete, MarkCtrl is null");
        return markerr::kWiringFailed;
    }
    m_executor->setTransfer(m_transfer.get());
    m_controller->setMsgEvent(m_msgEvent);
    return m_controller->init(devPar, m_executor.get());
}

// A card known to be gone is not waited for: what its threads still have under way with it
// gives up at the next send or read, and nothing more (the unbind) is tried on it.
void DevAdaptor::closeDev() {
    MARK_LOG(utils::kLogInfo).printf("%s", "close dev");
    const bool lost =
        m_executor && m_executor->isValid() && (!m_executor->isEnable() || m_executor->isLinkLost());
    if (lost) m_executor->interruptExchanges(true);
    if (m_controller) m_controller->closeDev();
    if (m_executor) m_executor->unInit();
    if (m_transfer && m_transfer->isOpen()) m_transfer->closeDev();
    if (lost && m_transfer) m_transfer->interruptExchanges(false);
}

std::unique_ptr<Transfer> DevAdaptor::createTransfer(const DevPar& devPar, BOARD_TYPE boardType,
                                                     MarkCreatorMgr* creator) {
    if (creator != nullptr) {
        if (std::unique_ptr<Transfer> made = creator->createTransfer(devPar, boardType)) return made;
    }
    if (devPar.commType == COMM_VIRTUAL) {
        const UsbControlParam usb(kVirtualUsbIndex);
        std::unique_ptr<Transfer> transfer = Transfer::create(COMM_USB, &usb, devPar.protocol);
        if (transfer) transfer->setVirtual(true);
        return transfer;
    }
    const std::unique_ptr<TransferParamBase> param = createTransferParam(devPar);
    if (!param) {
        MARK_LOG(utils::kLogError).printf("%s", "create transfer param failed, check the dev par please");
        return nullptr;
    }
    const BoardWiring* wiring = wiringOf(boardType);
    if (wiring == nullptr) return nullptr;
    std::unique_ptr<Transfer> transfer = Transfer::create(devPar.commType, param.get(), devPar.protocol);
    if (transfer && wiring->virtualTransport) transfer->setVirtual(true);
    return transfer;
}

std::unique_ptr<Executor> DevAdaptor::createExecutor(const DevPar& devPar, BOARD_TYPE boardType,
                                                     MarkCreatorMgr* creator) {
    if (creator != nullptr) {
        if (std::unique_ptr<Executor> made = creator->createExecutor(devPar, boardType)) return made;
    }
    const BoardWiring* wiring = wiringOf(boardType);
    if (wiring == nullptr) return nullptr;
    return Executor::create(wiring->executorType, devPar.protocol);
}

std::unique_ptr<MarkControl> DevAdaptor::createCtrl(const DevPar& devPar, BOARD_TYPE boardType,
                                                    MarkCreatorMgr* creator) {
    if (creator != nullptr) {
        if (std::unique_ptr<MarkControl> made = creator->createCtrl(devPar, boardType)) return made;
    }
    const BoardWiring* wiring = wiringOf(boardType);
    if (wiring == nullptr || !wiring->staticControl) return nullptr;
    return std::make_unique<StaticControl>();
}
