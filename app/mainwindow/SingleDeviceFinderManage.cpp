// The controller search and attach of the application.
#include "SingleDeviceFinderManage.h"

#include "FinderDeviceAccess.h"
#include "foundation/CApp.h"
#include "foundation/MesObject.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "widgets/CMessageBox.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include "qovlink/qovFindDev.h"
#include "transfer/transfer.h"

#include <QMetaType>

#include <mutex>

namespace {

// The number after the port holds this while the card has not reported one.
constexpr uint16_t kUnsetLocalPort = 32767;
// The pause before the search that follows a failed initialisation.
constexpr unsigned kRetryPauseMs = 500;

}  // namespace

SingleDeviceFinderManage* SingleDeviceFinderManage::instance()
{
    static SingleDeviceFinderManage* manager = new SingleDeviceFinderManage();
    return manager;
}

SingleDeviceFinderManage::SingleDeviceFinderManage()
{
    qRegisterMetaType<DevMap>("DevMap");
    qRegisterMetaType<DevMap>("std::map<std::string,DevPar>");
    qRegisterMetaType<DevPar>("DevPar");
    if (CApp::instance() != nullptr) {
        if (MesObject* events = CApp::instance()->m_mesObject) {
            connect(events, &MesObject::signal_devLink, this, &SingleDeviceFinderManage::on_devLink,
                    Qt::QueuedConnection);
            connect(events, &MesObject::signal_devAttachDetach, this, &SingleDeviceFinderManage::on_attachDetach,
                    Qt::QueuedConnection);
        }
    }
}

DevPar SingleDeviceFinderManage::virtualCard()
{
    DevPar card;
    card.commType = COMM_VIRTUAL;
    card.protocol = PROTOCOL_V7;
    card.usbIndex = 0;
    return card;
}

void SingleDeviceFinderManage::start(CommType type)
{
    QovFindDev* finder = QovFindDev::instance();
    finder->setSearchEndCB(&SingleDeviceFinderManage::onSearchEnd, this);
    finder->init(type, true, true);
}

void SingleDeviceFinderManage::onSearchEnd(void* context, DevMap& found)
{
    QovFindDev* finder = QovFindDev::instance();
    // A network search runs one pass per start; a USB search goes on until a controller links.
    if (finder->getFindType() == COMM_UDP)
        finder->setNeedFind(false);
    if (context == nullptr)
        return;
    DevMap cards = found;
    cards.emplace(Transfer::kVirtualCardKey, virtualCard());
    emit static_cast<SingleDeviceFinderManage*>(context)->signal_SearchEnd(cards);
}

void SingleDeviceFinderManage::connectCard(const DevPar& card)
{
    DevPar chosen = card;
    if (chosen.commType == COMM_UDP && !chosen.bindFlag) {
        if (!QovFindDev::instance()->setBindByBroadcast(chosen, true, 0)) {
            CMessageBox::showMes(nullptr, Translate::failString(), CMessageBox::MSG_STRING_TIP(), 8);
            return;
        }
    }
    on_attachDetach(chosen, true);
}

void SingleDeviceFinderManage::on_devLink(DevPar, bool bOk)
{
    QovFindDev* finder = QovFindDev::instance();
    if (bOk) {
        finder->setNeedFind(false);
        return;
    }
    // The search reports every card it knew as detached and finds a card that is still there
    // again, so that it is opened again.
    finder->setNeedFind(true);
    finder->setNeedClear(true);
}

void SingleDeviceFinderManage::on_attachDetach(DevPar devPar, bool attach)
{
    if (attach) {
        Worker<unsigned int, SingleDeviceFinderManage*, DevPar> job(&SingleDeviceFinderManage::openDevices, this,
                                                                     devPar);
        WaitingDialog::show(&job, tr("Devices detected, initializing... "), WaitingDialog::WaitingTitle(), nullptr);
        return;
    }
    // Only the card that went away takes its device with it: another card detached while this
    // one works leaves the current device alone.
    const std::shared_ptr<FinderDeviceAccess> access = FinderDeviceAccess::current();
    if (access->isCurrentCard(devPar))
        access->removeCard(devPar);
}

unsigned int SingleDeviceFinderManage::openDevices(SingleDeviceFinderManage*, DevPar par)
{
    // The user's pick in the finder and the search's attach may ask for one card at the same
    // time. The opens take turns, and a card already open and linked is left as it is: opening
    // it again would tear down the device that the panels and a running job are using.
    static std::mutex opening;
    std::lock_guard<std::mutex> turn(opening);
    if (FinderDeviceAccess::current()->isLinked(par))
        return 0;
    UiParam settings = UiParamMgr::instance()->get();
    const int remembered = settings.lastConnectedBoard;
    const bool firstV7 = remembered == BOARD_TYPE_V7;
    int chosen = firstV7 ? BOARD_TYPE_V7 : BOARD_TYPE_V5;
    unsigned int code = openDevice(par, firstV7);
    if (code != 0) {
        code = openDevice(par, !firstV7);
        if (code == 0) {
            chosen = firstV7 ? BOARD_TYPE_V5 : BOARD_TYPE_V7;
        } else {
            CMessageBox::showMes(nullptr, Translate::qovErrorString(int(code)),
                                 CMessageBox::MSG_STRING_TIP(), 8);
            chosen = -1;
        }
    }
    if (chosen != remembered) {
        settings.lastConnectedBoard = chosen;
        UiParamMgr::instance()->set(settings);
        UiParamMgr::instance()->save();
    }
    return code;
}

unsigned int SingleDeviceFinderManage::openDevice(DevPar par, bool v7)
{
    const BOARD_TYPE board = v7 ? BOARD_TYPE_V7 : BOARD_TYPE_V5;
    const std::shared_ptr<FinderDeviceAccess> access = FinderDeviceAccess::current();
    par.reserved.clear();
    const SdkError first = access->openCard(par, board);
    if (first == 0)
        return 0;

    access->pause(kRetryPauseMs);
    DevMap found;
    access->searchOnce(found);
    if (found.empty())
        return first;
    for (const auto& entry : found) {
        const DevPar& card = entry.second;
        if (card.localPort != kUnsetLocalPort || card.usbIndex >= 0) {
            par = card;
            break;
        }
    }
    par.reserved.clear();
    return access->openCard(par, board);
}
