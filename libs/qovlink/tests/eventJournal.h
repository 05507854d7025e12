// A client registered for one test that writes the card events it receives into a journal,
// safe to fill from the SDK's threads.
#pragma once

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovMsg.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qov_test {

class EventJournal : public QovMsg {
public:
    EventJournal() { m_client = QovClientMgr::instance()->createClient(this, ExtInfo()); }
    ~EventJournal() override { QovClientMgr::instance()->removeClient(m_client); }

    void devAttach(const DevPar& dev) override { note("attach " + name(dev)); }
    void devDetach(const DevPar& dev) override { note("detach " + name(dev)); }
    void devCountChange(CommType type, int oldCount, int newCount) override {
        note("count " + std::to_string(type) + " " + std::to_string(oldCount) + " " + std::to_string(newCount));
    }
    void devNotFound(const std::vector<std::string>& ips) override {
        std::string text = "notFound";
        for (const std::string& ip : ips) text += " " + ip;
        note(text);
    }
    void devInitFailed(const DevPar& dev, unsigned int code) override {
        note("initFailed " + dev.ip + " " + std::to_string(code));
    }

    std::vector<std::string> take() {
        std::lock_guard<std::mutex> guard(m_mutex);
        std::vector<std::string> out;
        out.swap(m_events);
        return out;
    }

private:
    // Network cards by address, the others by their USB path.
    static std::string name(const DevPar& dev) { return dev.commType == COMM_UDP ? dev.ip : dev.usbPath; }
    void note(const std::string& event) {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_events.push_back(event);
    }

    std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::shared_ptr<QovClientProcess> m_client;
};

}  // namespace qov_test
