// The event fan-out to the clients.
#include "qovlink/qovMsgMgr.h"

#include "fanOutHooks.h"
#include "threadsStop.h"

#include <string>
#include <utility>

namespace {

// Hands each event raised in the SDK to the callback objects of the registered clients, one after
// another on the raising thread. Two hooks, filled from higher floors while the library loads,
// supply the list of callbacks and the claim of a running plan on mark-state changes. The raising
// methods wrap their arguments in a small call and leave the delivery to one template, which stays
// silent once the program is leaving. The input questions use the same path but bring an answer
// back.
struct Hooks {
    qovlink::ClientCallbacks clients;
    qovlink::PlanStateFilter planState;
};

// Filled while the library is loaded, before any event; read only afterwards.
Hooks& hooks() {
    // Made by whichever setter runs first, so the order in which the library's static objects are
    // initialised does not matter. Threads may still raise events at exit, so they must end before
    // these functions are destroyed.
    static Hooks filled;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return filled;
}

}  // namespace

// Takes no lock, so it must run before threads raise events; a second call replaces the first
// hook.
void qovlink::setClientCallbacks(ClientCallbacks callbacks) { hooks().clients = std::move(callbacks); }

void qovlink::setPlanStateFilter(PlanStateFilter filter) { hooks().planState = std::move(filter); }

QovMsgMgr* QovMsgMgr::instance() {
    static QovMsgMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

// The list is a snapshot that lives until the loop ends: a client that unregisters during an event
// still gets it, and its callback object stays alive for the call. No lock of this class is held
// while clients run.
template <typename Call>
void QovMsgMgr::deliver(Call&& call) const {
    if (qovlink::isLeaving()) return;  // the clients' objects may be gone with main's locals
    const qovlink::ClientCallbacks& clients = hooks().clients;
    if (!clients) return;
    for (const std::shared_ptr<QovMsg>& callback : clients()) call(*callback);
}

// Capturing by reference is enough here and in the methods below, because deliver has made the
// last call before it returns.
void QovMsgMgr::devLink(const DevPar& dev, bool linked) {
    deliver([&](QovMsg& c) { c.devLink(dev, linked); });
}
void QovMsgMgr::devNotFound(const std::vector<std::string>& ids) {
    deliver([&](QovMsg& c) { c.devNotFound(ids); });
}
void QovMsgMgr::devInitFailed(const DevPar& dev, unsigned int code) {
    deliver([&](QovMsg& c) { c.devInitFailed(dev, code); });
}
void QovMsgMgr::gpio_changed(const DevPar& dev, int which, unsigned long long bits) {
    deliver([&](QovMsg& c) { c.gpio_changed(dev, which, bits); });
}
void QovMsgMgr::laserio_changed(const DevPar& dev, unsigned long long bits) {
    deliver([&](QovMsg& c) { c.laserio_changed(dev, bits); });
}
void QovMsgMgr::devMarkstate(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) {
    // A change of the device of a running multi-file plan is the plan's: it goes out with the
    // plan's text in place of the raiser's.
    std::string planText;
    const qovlink::PlanStateFilter& plan = hooks().planState;
    // The filter runs once per change, not once per client. planText outlives the nested call, so
    // its c_str() stays valid for the whole delivery.
    if (plan && plan(dev, newState, oldState, planText)) {
        devMarkstateMulit(dev, newState, oldState, planText.c_str());
        return;
    }
    deliver([&](QovMsg& c) { c.devMarkstate(dev, newState, oldState, text); });
}
// Does not ask the plan filter, so a change redirected from devMarkstate cannot loop back.
void QovMsgMgr::devMarkstateMulit(const DevPar& dev, MarkState newState, MarkState oldState, const char* text) {
    deliver([&](QovMsg& c) { c.devMarkstateMulit(dev, newState, oldState, text); });
}
void QovMsgMgr::devMarkError(const DevPar& dev, int code, const char* text) {
    deliver([&](QovMsg& c) { c.devMarkError(dev, code, text); });
}
void QovMsgMgr::devMarkDataChanged(const DevPar& dev, MarkDataType type) {
    deliver([&](QovMsg& c) { c.devMarkDataChanged(dev, type); });
}
void QovMsgMgr::devMsg(const DevPar& dev, int code, const char* name, const char* text) {
    deliver([&](QovMsg& c) { c.devMsg(dev, code, name, text); });
}
void QovMsgMgr::devAttach(const DevPar& dev) {
    deliver([&](QovMsg& c) { c.devAttach(dev); });
}
void QovMsgMgr::devDetach(const DevPar& dev) {
    deliver([&](QovMsg& c) { c.devDetach(dev); });
}
void QovMsgMgr::devCountChange(CommType type, int oldCount, int newCount) {
    deliver([&](QovMsg& c) { c.devCountChange(type, oldCount, newCount); });
}
void QovMsgMgr::devUpgradeFpgaMsg(const DevPar& dev, int code, const char* text) {
    deliver([&](QovMsg& c) { c.devUpgradeFpgaMsg(dev, code, text); });
}
void QovMsgMgr::doorStatus(const DevPar& dev, int open) {
    deliver([&](QovMsg& c) { c.doorStatus(dev, open); });
}
void QovMsgMgr::focusStatus(const DevPar& dev, int state) {
    deliver([&](QovMsg& c) { c.focusStatus(dev, state); });
}
void QovMsgMgr::flameStatus(const DevPar& dev, int state) {
    deliver([&](QovMsg& c) { c.flameStatus(dev, state); });
}
void QovMsgMgr::fcousFailStatus(const DevPar& dev, int state) {
    deliver([&](QovMsg& c) { c.fcousFailStatus(dev, state); });
}

void QovMsgMgr::docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes) {
    deliver([&](QovMsg& c) { c.docShapeChanged(doc, shapes); });
}
void QovMsgMgr::docSelectedShapeChanged(std::shared_ptr<QovDoc> doc) {
    deliver([&](QovMsg& c) { c.docSelectedShapeChanged(doc); });
}

// Clients are asked in registration order and share one text; the last answer wins, so false
// followed by true returns true. With no client, or when leaving, the result is true and text
// stays as the caller passed it.
bool QovMsgMgr::getUserInput(const KeyboardDataParam& param, std::wstring& text) {
    bool answer = true;
    deliver([&](QovMsg& c) { answer = c.getUserInput(param, text); });
    return answer;
}
bool QovMsgMgr::getDatabaseInput(const DatabaseCBDataParam& param, std::wstring& text) {
    bool answer = true;
    deliver([&](QovMsg& c) { answer = c.getDatabaseInput(param, text); });
    return answer;
}
