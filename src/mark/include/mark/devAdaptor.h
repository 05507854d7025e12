// One controller card as the marking library sees it: the transport, the command generator and
// the marking controller made for the card's description and board type, wired together and
// closed in a fixed order. The SDK's device derives from it and works through getMarkCtrl().
#pragma once

#include "mark/markCreatorMgr.h"

#include "executor/devInfo.h"
#include "utils/nonCopyable.h"
#include "utils/sdkError.h"

#include <memory>

class DevMsgEvent;
class Executor;
class MarkControl;
class Transfer;
class TransferParamBase;

// Board types the wiring knows: 0 is the virtual board (a real board's executor on a transport
// that talks to nothing); 3000 and 4000 get transport and executor but no controller of ours.
namespace boardtype {
constexpr BOARD_TYPE kVirtual = BOARD_TYPE(0);
constexpr BOARD_TYPE kV7 = BOARD_TYPE_V7;
constexpr BOARD_TYPE kV5 = BOARD_TYPE_V5;
constexpr BOARD_TYPE k3000 = BOARD_TYPE(3000);
constexpr BOARD_TYPE k4000 = BOARD_TYPE(4000);
}  // namespace boardtype

class DevAdaptor : utils::NonCopyable {
public:
    explicit DevAdaptor(DevMsgEvent* msgEvent = nullptr);
    virtual ~DevAdaptor();

    // Reaches the controller at the next init.
    void setMsgEvent(DevMsgEvent* msgEvent) { m_msgEvent = msgEvent; }

    // Closes what was open, makes transport, executor and controller (the factory, when given,
    // is asked first for each) and initialises the controller. 0x300000 when one of the three
    // cannot be made; otherwise the controller's init result (0x300002, 0x300005).
    SdkError init(const DevPar& devPar, BOARD_TYPE boardType, MarkCreatorMgr* creator);
    // Stops the controller, releases the card and closes the transport; the objects stay until
    // the next init or the end of the adaptor.
    void closeDev();

    std::shared_ptr<MarkControl> getMarkCtrl() const { return m_controller; }

    // The three objects for a card, or null when the comm type or the board type has none.
    static std::unique_ptr<Transfer> createTransfer(const DevPar& devPar, BOARD_TYPE boardType,
                                                    MarkCreatorMgr* creator);
    static std::unique_ptr<Executor> createExecutor(const DevPar& devPar, BOARD_TYPE boardType,
                                                    MarkCreatorMgr* creator);
    static std::unique_ptr<MarkControl> createCtrl(const DevPar& devPar, BOARD_TYPE boardType,
                                                   MarkCreatorMgr* creator);

private:
    void release();

    std::shared_ptr<MarkControl> m_controller;
    std::shared_ptr<Executor> m_executor;
    std::shared_ptr<Transfer> m_transfer;
    DevMsgEvent* m_msgEvent;  // not owned; may be null
};

// The transport parameters of a card's comm type (network or USB), or null for any other.
std::unique_ptr<TransferParamBase> createTransferParam(const DevPar& devPar);
