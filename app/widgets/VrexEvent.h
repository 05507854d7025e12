// The application's own event types. A launcher posts VrexEvent<1002> to itself to have its
// dialog run on the GUI thread.
#pragma once

#include <QEvent>

class VrexEventBase : public QEvent {
public:
    explicit VrexEventBase(int type) : QEvent(static_cast<QEvent::Type>(type)) {}
};

template <int TypeId>
class VrexEvent : public VrexEventBase {
public:
    static constexpr int kType = TypeId;
    VrexEvent() : VrexEventBase(TypeId) {}
};

// "Run the dialog": QEvent::User + 2.
using DialogRunEvent = VrexEvent<QEvent::User + 2>;
