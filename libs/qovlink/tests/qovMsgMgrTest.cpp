// The event fan-out: every event reaches every registered client in registration order, a
// client without a callback object is passed over, the input requests' answers, per-client
// copies of the shape list, and a client that throws.
#include "qovlink/qovMsgMgr.h"

#include "qovlink/qovClientMgr.h"

#include "datafeed/databaseData.h"
#include "datafeed/keyboardData.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Writes "<name> <event>" to a journal shared by all clients of a test.
class Recorder : public QovMsg {
public:
    // The journal is held by reference, so it must outlive the recorder. The fixture ensures this
    // by declaring its journal before the list that keeps the callbacks.
    Recorder(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    void devLink(const DevPar& dev, bool linked) override { note("devLink " + dev.ip + (linked ? " 1" : " 0")); }
    // Just the first id is written down, and at() throws std::out_of_range for an empty list, so
    // an event raised here needs at least one id.
    void devNotFound(const std::vector<std::string>& ids) override { note("devNotFound " + ids.at(0)); }
    void devInitFailed(const DevPar& dev, unsigned int code) override { note("devInitFailed " + std::to_string(code)); }
    void gpio_changed(const DevPar&, int which, unsigned long long bits) override {
        note("gpio_changed " + std::to_string(which) + " " + std::to_string(bits));
    }
    void laserio_changed(const DevPar&, unsigned long long bits) override { note("laserio_changed " + std::to_string(bits)); }
    void devMarkstate(const DevPar&, MarkState now, MarkState old, const char* text) override {
        // The new state comes first and the old one follows without a separator, so a change from
        // 2 to 5 reads "52". The text is appended as a C string and must not be null.
        note("devMarkstate " + std::to_string(now) + std::to_string(old) + " " + text);
    }
    void devMarkstateMulit(const DevPar&, MarkState now, MarkState old, const char* text) override {
        note("devMarkstateMulit " + std::to_string(now) + std::to_string(old) + " " + text);
    }
    void devMarkError(const DevPar&, int code, const char* text) override {
        note("devMarkError " + std::to_string(code) + " " + text);
    }
    void devMarkDataChanged(const DevPar&, MarkDataType type) override { note("devMarkDataChanged " + std::to_string(type)); }
    void devMsg(const DevPar&, int code, const char* name, const char* text) override {
        note("devMsg " + std::to_string(code) + " " + name + " " + text);
    }
    void devAttach(const DevPar& dev) override { note("devAttach " + dev.ip); }
    void devDetach(const DevPar& dev) override { note("devDetach " + dev.ip); }
    void devCountChange(CommType type, int oldCount, int newCount) override {
        // Both counts are joined without a separator: 1 becoming 2 reads "12". Single-digit counts
        // keep the expected text unambiguous.
        note("devCountChange " + std::to_string(type) + " " + std::to_string(oldCount) + std::to_string(newCount));
    }
    void devUpgradeFpgaMsg(const DevPar&, int code, const char* text) override {
        note("devUpgradeFpgaMsg " + std::to_string(code) + " " + text);
    }
    void doorStatus(const DevPar&, int open) override { note("doorStatus " + std::to_string(open)); }
    void focusStatus(const DevPar&, int state) override { note("focusStatus " + std::to_string(state)); }
    void flameStatus(const DevPar&, int state) override { note("flameStatus " + std::to_string(state)); }
    void fcousFailStatus(const DevPar&, int state) override { note("fcousFailStatus " + std::to_string(state)); }
    // The size is noted before the list is emptied. If two clients were handed the same list, the
    // second would journal 0 instead of 2.
    void docShapeChanged(std::shared_ptr<QovDoc>, ShapeList shapes) override {
        note("docShapeChanged " + std::to_string(shapes.size()));
        shapes.clear();  // the next client has its own list
    }
    void docSelectedShapeChanged(std::shared_ptr<QovDoc>) override { note("docSelectedShapeChanged"); }

    bool getUserInput(const KeyboardDataParam&, std::wstring& text) override {
        // The incoming text is noted before it is overwritten, so the journal shows what the
        // previous client left in it. Copying wide characters one by one into a narrow string
        // suits the plain ASCII texts used here.
        note("getUserInput saw " + std::string(text.begin(), text.end()));
        text = m_answerText;
        return m_answer;
    }
    // Answers like getUserInput but leaves no journal line, so a test can judge it by the returned
    // value and the text alone.
    bool getDatabaseInput(const DatabaseCBDataParam&, std::wstring& text) override {
        text = m_answerText;
        return m_answer;
    }

    // Public so that a test can change the answer between two events without registering the
    // client again.
    bool m_answer = true;
    std::wstring m_answerText;

private:
    void note(const std::string& event) { m_journal.push_back(m_name + " " + event); }
    std::string m_name;
    Journal& m_journal;
};

// Clients registered for one test and removed after it; the test keeps their callbacks alive.
class MsgMgrTest : public ::testing::Test {
protected:
    std::shared_ptr<Recorder> add(const std::string& name) {
        auto callback = std::make_shared<Recorder>(name, m_journal);
        add(callback);
        return callback;
    }
    std::shared_ptr<QovClientProcess> add(std::shared_ptr<QovMsg> callback) {
        // The client is created from a raw pointer, so this list is what keeps the callback object
        // alive while it is registered. An empty pointer is accepted too: get() then yields null
        // and the client has no callback object.
        m_callbacks.push_back(callback);
        auto client = QovClientMgr::instance()->createClient(callback.get(), ExtInfo());
        m_clients.push_back(client);
        return client;
    }
    void TearDown() override {
        // The client manager is a shared instance that outlives the test, so a client left behind
        // would receive the events of later tests. TearDown runs before the fixture's members are
        // destroyed, which means the callbacks still exist during removal.
        for (const auto& client : m_clients) QovClientMgr::instance()->removeClient(client);
    }

    Journal m_journal;
    std::vector<std::shared_ptr<QovMsg>> m_callbacks;
    std::vector<std::shared_ptr<QovClientProcess>> m_clients;
};

}  // namespace

TEST_F(MsgMgrTest, EveryEventReachesEveryClientInTheOrderAdded) {
    add("a");
    // The pointer type is spelled out to select the overload taking a callback. A bare nullptr
    // would be ambiguous, since it converts to std::string as well.
    add(std::shared_ptr<QovMsg>());  // registered without a callback object: passed over
    add("b");
    DevPar dev;
    dev.ip = "127.0.0.1";
    QovMsgMgr* mgr = QovMsgMgr::instance();
    struct Case {
        std::function<void()> raise;
        std::string event;
    };
    // Each row pairs a call with the text a Recorder makes of it, without the client name. The
    // error code is written in decimal: 0x10000021 is 268435456 + 33 = 268435489.
    const std::vector<Case> cases = {
        {[&] { mgr->devLink(dev, true); }, "devLink 127.0.0.1 1"},
        {[&] { mgr->devNotFound({"card"}); }, "devNotFound card"},
        {[&] { mgr->devInitFailed(dev, 0x10000021); }, "devInitFailed 268435489"},
        {[&] { mgr->gpio_changed(dev, 1, 5); }, "gpio_changed 1 5"},
        {[&] { mgr->laserio_changed(dev, 3); }, "laserio_changed 3"},
        {[&] { mgr->devMarkstate(dev, kMarkMarking, kMarkPreparing, "go"); }, "devMarkstate 52 go"},
        {[&] { mgr->devMarkstateMulit(dev, kMarkIdle, kMarkMarking, "m"); }, "devMarkstateMulit 05 m"},
        {[&] { mgr->devMarkError(dev, 7, "bad"); }, "devMarkError 7 bad"},
        {[&] { mgr->devMarkDataChanged(dev, kMarkDataCounters); }, "devMarkDataChanged 1"},
        {[&] { mgr->devMsg(dev, 2, "stop", "pressed"); }, "devMsg 2 stop pressed"},
        {[&] { mgr->devAttach(dev); }, "devAttach 127.0.0.1"},
        {[&] { mgr->devDetach(dev); }, "devDetach 127.0.0.1"},
        {[&] { mgr->devCountChange(COMM_USB, 1, 2); }, "devCountChange 1 12"},
        {[&] { mgr->devUpgradeFpgaMsg(dev, 0, "line"); }, "devUpgradeFpgaMsg 0 line"},
        {[&] { mgr->doorStatus(dev, 1); }, "doorStatus 1"},
        {[&] { mgr->focusStatus(dev, 1); }, "focusStatus 1"},
        {[&] { mgr->flameStatus(dev, 1); }, "flameStatus 1"},
        {[&] { mgr->fcousFailStatus(dev, 1); }, "fcousFailStatus 1"},
        {[&] { mgr->docShapeChanged(nullptr, ShapeList(2)); }, "docShapeChanged 2"},
        {[&] { mgr->docSelectedShapeChanged(nullptr); }, "docSelectedShapeChanged"},
    };
    for (const Case& c : cases) {
        m_journal.clear();
        c.raise();
        // Comparing the whole journal checks order and number at once: a client called twice, left
        // out or called too early makes the two lists differ.
        EXPECT_EQ(m_journal, (Journal{"a " + c.event, "b " + c.event}));
    }
}

TEST_F(MsgMgrTest, UserInputAnswersWithTheLastClientAndSharesOneText) {
    const KeyboardDataParam keyboard;
    std::wstring text = L"before";
    // This must run before the first add(), and it relies on earlier tests having removed their
    // clients. With nobody to ask, the text also stays as the caller passed it.
    EXPECT_TRUE(QovMsgMgr::instance()->getUserInput(keyboard, text)) << "no client: true";
    EXPECT_EQ(text, L"before");

    struct Case {
        bool first, second, want;
    };
    // The wanted result equals the second answer in each row. The first row would fail if the
    // answers were combined with "and", the second if they were combined with "or".
    const Case cases[] = {{false, true, true}, {true, false, false}, {false, false, false}, {true, true, true}};
    auto a = add("a");
    auto b = add("b");
    for (const Case& c : cases) {
        a->m_answer = c.first;
        a->m_answerText = L"from a";
        b->m_answer = c.second;
        b->m_answerText = L"from b";
        // The call overwrites the text, so it is reset for each case. It then passes from "start"
        // through "from a" to "from b", and b is asked even when a has answered false.
        text = L"start";
        m_journal.clear();
        EXPECT_EQ(QovMsgMgr::instance()->getUserInput(keyboard, text), c.want) << c.first << c.second;
        EXPECT_EQ(text, L"from b");
        EXPECT_EQ(m_journal, (Journal{"a getUserInput saw start", "b getUserInput saw from a"}));
    }

    const DatabaseCBDataParam database;
    // Client a still answers true from the last case above, so the false result shows that b's
    // answer decides here as well.
    b->m_answer = false;
    EXPECT_FALSE(QovMsgMgr::instance()->getDatabaseInput(database, text));
}

TEST_F(MsgMgrTest, AClientAddedOrRemovedDuringAnEventCountsFromTheNext) {
    class Joiner : public QovMsg {
    public:
        std::function<void()> onAttach;
        // Calling an empty std::function throws std::bad_function_call, so onAttach has to be set
        // before the first attach event.
        void devAttach(const DevPar&) override { onAttach(); }
    };
    auto joiner = std::make_shared<Joiner>();
    std::shared_ptr<Recorder> late;
    joiner->onAttach = [&] {
        // Registers a client while the event is being delivered. The check keeps it to one
        // registration however often the handler runs.
        if (!late) late = add("late");
    };
    add(joiner);
    add("b");
    // Taken before the first event, because "late" is appended to m_clients during it and back()
    // would then name the wrong client.
    std::shared_ptr<QovClientProcess> b = m_clients.back();

    QovMsgMgr::instance()->devAttach(DevPar());
    // The joiner writes nothing itself, and "late" is missing although it was registered before b
    // had its turn.
    EXPECT_EQ(m_journal, (Journal{"b devAttach 0.0.0.0"}));
    // The handler is replaced between events, not while it runs. It removes b again in the third
    // event, and TearDown does so once more, so removeClient has to accept a client that is
    // already gone.
    joiner->onAttach = [&] { QovClientMgr::instance()->removeClient(b); };
    m_journal.clear();
    QovMsgMgr::instance()->devAttach(DevPar());
    // The joiner comes first in the order, so b is already removed when its turn comes, yet it
    // still gets this event.
    EXPECT_EQ(m_journal, (Journal{"b devAttach 0.0.0.0", "late devAttach 0.0.0.0"})) << "b still in this one";
    m_journal.clear();
    QovMsgMgr::instance()->devAttach(DevPar());
    EXPECT_EQ(m_journal, (Journal{"late devAttach 0.0.0.0"}));
}

TEST_F(MsgMgrTest, AThrowingClientEndsTheDeliveryAndReachesTheRaiser) {
    class Thrower : public QovMsg {
    public:
        void doorStatus(const DevPar&, int) override { throw std::runtime_error("client fault"); }
    };
    add("a");
    // The thrower stands between two recorders, so the journal shows both sides of the fault: a
    // was served before it, c would have come after it.
    add(std::make_shared<Thrower>());
    add("c");
    EXPECT_THROW(QovMsgMgr::instance()->doorStatus(DevPar(), 1), std::runtime_error);
    // The line from a stays, as nothing is undone when the exception leaves doorStatus, and the
    // absence of c shows that delivery stopped at the thrower.
    EXPECT_EQ(m_journal, (Journal{"a doorStatus 1"}));
}
