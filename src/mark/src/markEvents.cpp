// The default sinks of the hook interfaces.
#include "mark/markEvents.h"

MarkCtrlEvent* MarkCtrlEvent::defaultSink() {
    static MarkCtrlEvent sink;
    return &sink;
}

DevMsgEvent* DevMsgEvent::defaultSink() {
    static DevMsgEvent sink;
    return &sink;
}
