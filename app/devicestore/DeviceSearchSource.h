// What the device search dialog needs of the application's card finder: start a search pass of
// a connection type, hear the cards each pass found, and open a card the operator chose. The
// main window's device finder provides it.
#pragma once

#include "transfer/devPar.h"

#include <QMetaType>
#include <QObject>

Q_DECLARE_METATYPE(DevMap)

class DeviceSearchSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Periodic passes of this connection type; cards are listed, not bound.
    virtual void start(CommType type) = 0;
    // Binds and opens the card (the operator confirmed it).
    virtual void connectCard(const DevPar& card) = 0;

signals:
    // Raised on the finder's thread at the end of every pass.
    void signal_SearchEnd(DevMap devMap);
};
