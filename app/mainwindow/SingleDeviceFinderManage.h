// The application's one owner of the controller search: starts the SDK's periodic card search,
// switches it off while a controller is linked and on again when the link is lost, opens a card
// the search reports as attached (in a worker under a waiting dialog, trying the board type
// that worked last time first), removes the current device when its card is detached, and
// passes the cards of every search pass on to the device search dialog.
#pragma once

#include "devicestore/DeviceSearchSource.h"

#include "transfer/devPar.h"
#include "utils/sdkError.h"

class SingleDeviceFinderManage : public DeviceSearchSource {
    Q_OBJECT
public:
    static SingleDeviceFinderManage* instance();

    // Starts or re-targets the periodic search of this connection type.
    void start(CommType type) override;
    // The operator chose this card in the search dialog: a network card not bound yet is bound
    // to this computer, then the card is opened as an attached one is.
    void connectCard(const DevPar& card) override;

    // Called by the SDK's search thread at the end of a pass.
    static void onSearchEnd(void* context, DevMap& found);
    // The worker's job: both board types, remembered one first; 0 or the last attempt's code.
    static unsigned int openDevices(SingleDeviceFinderManage* manager, DevPar par);
    // One attempt: true board type 1000, false 2000, with one fresh search and retry after a
    // failed first initialisation.
    static unsigned int openDevice(DevPar par, bool v7);

    // The virtual card, listed in every pass so that a user without a controller can attach it.
    static DevPar virtualCard();

public slots:
    void on_devLink(DevPar devPar, bool bOk);
    void on_attachDetach(DevPar devPar, bool attach);

private:
    SingleDeviceFinderManage();
};
