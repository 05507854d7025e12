// External-data plug-ins made in the test through the plug-in contract: descriptors whose
// createInstance makes an in-process IO device or parser, and those two objects. The IO device
// keeps what the SDK writes to it and sends what the test injects; the parser passes bytes
// through as the built-in one does and counts its opens and closes.
#pragma once

#include "qovlink/parserPlugin.h"
#include "qovlink/qovExtDataPlugin.h"

#include "shape/importerBaseEntity.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace qov_test {

class FakeIODevice : public QovIODeviceBase, public QovMsgReceiverBase {
public:
    FakeIODevice() { QovMsgReceiverBase::id = uuid(); }

    int open() override {
        ++opens;
        m_open = opens <= allowedOpens;
        return m_open ? 0 : 1;
    }
    int close() override {
        ++closes;
        m_open = false;
        return 0;
    }
    bool isOpen() override { return m_open; }
    int getConfig(std::string&) override { return 0; }
    int setConfig(std::string) override { return 0; }
    QovMsgReceiverBase* getMsgAct() override { return this; }
    void setMsgSender(std::shared_ptr<QovMsgSenderBase> sender) override {
        sender->id = uuid();
        std::lock_guard<std::mutex> lock(m_mutex);
        m_sender = std::move(sender);
    }
    // What the parser hands back is written to the device.
    int recv(QovMsgSendInfo info, const char* data, int len) override {
        if (info.msgType != 0) return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_written.emplace_back(data, size_t(len));
        return 0;
    }

    // Bytes from the outside device.
    void inject(const std::string& bytes) {
        std::shared_ptr<QovMsgSenderBase> sender;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            sender = m_sender;
        }
        ASSERT_TRUE(sender) << "the device was never opened by a channel";
        sender->send(0, bytes.data(), int(bytes.size()));
    }
    std::vector<std::string> written() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_written;
    }

    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
    std::atomic<int> allowedOpens{1000};  // opens after this many fail

private:
    std::atomic<bool> m_open{false};
    mutable std::mutex m_mutex;
    std::shared_ptr<QovMsgSenderBase> m_sender;
    std::vector<std::string> m_written;
};

class FakeParser : public ParserPlugin {
public:
    int open() override {
        ++opens;
        return ParserPlugin::open();
    }
    int close() override {
        ++closes;
        return ParserPlugin::close();
    }
    std::atomic<int> opens{0};
    std::atomic<int> closes{0};
};

// Objects given back to a descriptor's destroyInstance.
inline std::atomic<int> g_destroyedPluginObjects{0};

inline void* makeFakeIODevice() { return static_cast<QovIODeviceBase*>(new FakeIODevice); }
inline void destroyFakeIODevice(void* object) {
    ++g_destroyedPluginObjects;
    delete static_cast<QovIODeviceBase*>(object);
}
inline void* makeFakeParser() { return static_cast<QovParserBase*>(new FakeParser); }
inline void destroyFakeParser(void* object) {
    ++g_destroyedPluginObjects;
    delete static_cast<QovParserBase*>(object);
}
inline void* makeNothing() { return nullptr; }

// A descriptor of the type and kind; its objects are fake IO devices for kPluginIODevice and
// fake parsers otherwise, unless make says what to make.
inline std::shared_ptr<PluginInterface> extDataPlugin(int32_t type, const char* name, int32_t kind = 16,
                                                      void* (*make)() = nullptr) {
    const bool io = type == kPluginIODevice;
    auto d = std::make_shared<PluginInterface>();
    *d = PluginInterface{kPluginTag, type, kind, name, "1.0.0", "", "", "",
                         make ? make : (io ? &makeFakeIODevice : &makeFakeParser),
                         io ? &destroyFakeIODevice : &destroyFakeParser};
    return d;
}

template <class Fake, class Base>
Fake* fake(const std::shared_ptr<Base>& object) {
    return dynamic_cast<Fake*>(object.get());
}

}  // namespace qov_test
