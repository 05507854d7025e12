// The SDK's device: one controller card as the marking library drives it (transport, executor,
// marking control) plus a uuid whose text is the device id the registry, the shape-output cache
// and the mark-state table key on. The device owns the two adapters that turn the marking
// library's callbacks into SDK events, and offers the FPGA firmware update of its board.
#pragma once

#include "mark/devAdaptor.h"
#include "mark/markState.h"

#include "fpgaflash/fpgaflashTypes.h"
#include "utils/path.h"
#include "utils/uuid.h"

#include <memory>
#include <string>

class QovDevMsg;
class QovMarkCtrlEvent;

class QovDev : public DevAdaptor, public utils::Uuid {
public:
    // A closed device with a new id; its shape-output cache exists from here on.
    QovDev();
    virtual ~QovDev();

    // Opens the board; the card search stays idle meanwhile. On success the marking events of
    // the controller reach this device's adapter. The marking library's result.
    SdkError init(const DevPar& devPar, BOARD_TYPE boardType, MarkCreatorMgr* creator);
    // Opened, with a marking control that reports itself enabled.
    bool isValid() const;
    // The state and piece counts of the device's current or last job (all zero and idle when
    // the device has no marking control).
    MarkStateData getMarkStateData() const;

    // Updates this device's board: kInvalidDevice (out untouched) when it is not valid,
    // otherwise the static form for the card the controller was opened with.
    SdkError UpgradeFpga(FPGAProtocolType type, const utils::path& file, bool check, FpgaflashError& out);
    // Updates the card devPar names from an ".xrbf" package (kIllegalParam for any other name,
    // out untouched). The registered device for that card is closed first and not reopened.
    // The package is always checked against the board before anything is written. 0, or
    // kUpgradeFailed with the updater's code in out.
    static SdkError UpgradeFpga(FPGAProtocolType type, const DevPar& devPar, const utils::path& file, bool check,
                                FpgaflashError& out);
    // The updater's log lines: logged and handed to the clients. context points to a DevPar.
    static void CBUpgradeFpgaWriteLog(void* context, const char* text, uint32_t length);

private:
    std::unique_ptr<QovDevMsg> m_devMsg;
    std::unique_ptr<QovMarkCtrlEvent> m_markCtrlEvent;
};
