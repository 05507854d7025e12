// Marking on two devices at once, each a V7 card of the board simulator over loopback: the
// requests refused before anything starts, both devices marking their four documents in order,
// a stop while device A marks its second document, a failing document, and the records,
// results and events each device leaves behind.
#include "qovlink/qovClientMultiProcess.h"

#include "frontEndSupport.h"
#include "simDevice.h"

#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovParamMgr.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace {

using namespace qov_test;
using State = QovDevDocMarkState;

constexpr uint16_t kLineAbs7 = 0x0245;  // an absolute marking line, as a V7 card queues it
constexpr int kDocs = 4;
constexpr double kDocSpacingMm = 10;  // document k is a small box centred at x = 10 k mm
constexpr double kFieldCentre = 32768;  // galvo units of the field's centre
constexpr int kPieces = 4;              // in a record's values: the pieces the job loop completed
// Hang guard of the waits for runs to end after a stop. A stopped device whose card no longer
// runs its queue (A, stuck in document 2) ends its run only after the controller has waited for
// its end pulse (its bound, shortened as its sleeps are), and a device that waited for a document
// A held marks that one and the rest after it: on a loaded machine, well over the 5 s the other
// waits allow. No bound of the design, a guard against a hang.
constexpr auto kRunEndGuard = std::chrono::seconds(60);

// The documents whose lines the card received, in order: each absolute line is put to the
// document whose box lies at its x, and runs of the same document count once.
std::vector<int> docsOnCard(const boardsim::SimCard& card, double unitsPerMm) {
    std::vector<int> docs;
    for (const auto& c : card.blockCommands()) {
        if (c.size() < 14 || (c[0] << 8 | c[1]) != kLineAbs7) continue;
        unsigned raw = unsigned(c[8]) << 16 | unsigned(c[9]) << 8 | c[10];
        const int x = raw & 0x800000 ? int(raw) - 0x1000000 : int(raw);
        const int doc = int(std::lround((x - kFieldCentre) / (kDocSpacingMm * unitsPerMm)));
        if (docs.empty() || docs.back() != doc) docs.push_back(doc);
    }
    return docs;
}

// Events of the marking devices, by the card's port, and a hook on a device's k-th start of
// a document.
class DeviceEvents : public QovMsg {
public:
    void devMarkstate(const DevPar& dev, MarkState now, MarkState, const char*) override {
        std::function<void()> hook;
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            states[dev.port].push_back(now);
            if (now == kMarkMarking && ++m_starts[dev.port] == hookAt && dev.port == hookPort) hook = onStart;
        }
        if (hook) hook();
    }
    void devMarkError(const DevPar& dev, int code, const char* text) override {
        std::lock_guard<std::mutex> guard(m_mutex);
        errors[dev.port].push_back(std::to_string(code) + " " + (text ? text : ""));
    }
    int starts(int port) {
        std::lock_guard<std::mutex> guard(m_mutex);
        return m_starts[port];
    }
    std::vector<int> statesOf(int port) {
        std::lock_guard<std::mutex> guard(m_mutex);
        return states[port];
    }
    std::vector<std::string> errorsOf(int port) {
        std::lock_guard<std::mutex> guard(m_mutex);
        return errors[port];
    }

    // Set before a request starts.
    int hookPort = -1;
    int hookAt = 0;
    std::function<void()> onStart;

private:
    std::mutex m_mutex;
    std::map<int, std::vector<int>> states;
    std::map<int, std::vector<std::string>> errors;
    std::map<int, int> m_starts;
};

class MultiDeviceMarking : public ::testing::Test {
protected:
    void SetUp() override {
        for (SimDevice* sim : {&simA, &simB}) {
            ASSERT_EQ(QovDevMgr::instance()->init(sim->card, BOARD_TYPE_V7, &sim->creator), 0u);
        }
        devA = QovDevMgr::instance()->getDev(simA.card);
        devB = QovDevMgr::instance()->getDev(simB.card);
        ASSERT_TRUE(devA && devA->isValid() && devB && devB->isValid() && devA != devB);
        const GalvoParam galvo = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default").galvoParam;
        unitsPerMm = galvo.nResolution / galvo.galvoSize;
        for (int k = 1; k <= kDocs; ++k) docs.push_back(savedDoc("doc" + std::to_string(k), box(kDocSpacingMm * k - 1, -1, 2, 2)));
        // Both simulated cards report one identification text, so they share this association.
        for (const auto& doc : docs) ASSERT_EQ(QovDevAssoMgr::instance()->assoDocToDev(devA, doc), 0u);
        client = QovClientMultiProcess::createClient(&events, ExtInfo{});
    }
    void TearDown() override {
        if (client) client->closeClient();
        client.reset();  // joins the device threads
        QovDevMgr::instance()->reset();
        QovDevAssoMgr::instance()->reset();
        QovDocMgr::instance()->reset();
    }

    // A document of the shape, saved under name.qov and listed among the open documents.
    std::shared_ptr<QovDoc> savedDoc(const std::string& name, const std::shared_ptr<ShapeEntity>& shape) {
        auto doc = QovDocMgr::instance()->createDoc(nullptr);
        EXPECT_EQ(doc->addShape({shape}), 0u);
        const std::string path = dir.path() + "/" + name + ".qov";
        EXPECT_EQ(QovDocMgr::instance()->saveAs(doc, std::wstring(path.begin(), path.end()).c_str(), SeriOption()), 0u);
        return doc;
    }

    bool idle() {
        return waitFor([&] { return !client->isMarking(nullptr); }, kRunEndGuard);
    }
    std::vector<int> states(const std::shared_ptr<QovDev>& dev, int index) {
        std::vector<int> out;
        for (const State& s : client->getDevMarkStateList(dev)) out.push_back(s.stateData[size_t(index)]);
        return out;
    }
    int port(const SimDevice& sim) const { return int(sim.card.port); }

    testing_fakes::TempDir dir{"multiDevMark"};
    SimDevice simA{true, "02-00-00-00-00-0a"};
    SimDevice simB{true, "02-00-00-00-00-0b"};
    std::shared_ptr<QovDev> devA, devB;
    double unitsPerMm = 0;
    std::vector<std::shared_ptr<QovDoc>> docs;
    DeviceEvents events;
    std::shared_ptr<QovClientMultiProcess> client;
};

TEST_F(MultiDeviceMarking, RefusedRequestsStartNothing) {
    auto stranger = validDev("no-association");  // a valid device that no document names
    auto closed = std::make_shared<QovDev>();
    QovDevMarkData noDevice;
    noDevice.docs = docs;
    QovDevMarkData jobA;
    ASSERT_EQ(client->getDevMarkData(devA, QovMarkCtrlData(), jobA), 0u);
    QovMarkCtrlData selection;
    selection.bSelectMark = true;  // nothing is selected in any document

    struct Case {
        const char* name;
        std::function<SdkError()> request;
        SdkError expected;
    };
    const Case cases[] = {
        {"no devices", [&] { return client->doMark(std::vector<std::shared_ptr<QovDev>>{}, QovMarkCtrlData()); },
         qovlink::kInvalidDevice},
        {"a null device after a good one", [&] { return client->doMark({devA, nullptr}, QovMarkCtrlData()); },
         qovlink::kInvalidDevice},
        {"a device that is not open", [&] { return client->doMark({devA, closed}, QovMarkCtrlData()); },
         qovlink::kInvalidDevice},
        {"a device without association", [&] { return client->doMark({devA, stranger}, QovMarkCtrlData()); },
         qovlink::kNoAssociation},
        {"an empty selection to mark", [&] { return client->doMark({devA, devB}, selection); }, qovlink::kNoShapeToMark},
        {"a job without a device", [&] { return client->doMark({jobA, noDevice}); }, qovlink::kInvalidDevice},
        {"two jobs of one device", [&] { return client->doMark({jobA, jobA}); }, err::kIllegalParam},
        {"a job without documents", [&] { return client->doMark({QovDevMarkData{devB, {}, {}, {}}}); },
         qovlink::kNoDocument},
        {"no jobs", [&] { return client->doMark(std::vector<QovDevMarkData>{}); }, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.request(), c.expected) << c.name;
        EXPECT_FALSE(client->isMarking(nullptr)) << c.name;
    }

    // A document of the association that is no longer open refuses the whole request, also
    // for the device before it in the list.
    ASSERT_EQ(QovDocMgr::instance()->closeDoc(docs[2]), 0u);
    EXPECT_EQ(client->doMark({devA, devB}, QovMarkCtrlData()), qovlink::kNoDocument);
    EXPECT_FALSE(client->isMarking(nullptr));

    EXPECT_TRUE(client->getDevMarkStateList(devA).empty());
    EXPECT_TRUE(client->getDevMarkStateList(devB).empty());
    EXPECT_TRUE(docsOnCard(simA.simCard(), unitsPerMm).empty());
    EXPECT_TRUE(docsOnCard(simB.simCard(), unitsPerMm).empty());
    EXPECT_EQ(events.starts(port(simA)) + events.starts(port(simB)), 0);
}

// Records and contents of devices that do not mark.
TEST_F(MultiDeviceMarking, RecordsOfIdleDevices) {
    EXPECT_EQ(client->resetContent(devA), 0u) << "no content yet";
    EXPECT_TRUE(client->getDevMarkStateList(devA).empty()) << "never marked";
    EXPECT_EQ(client->getDevMarkResult(devA), 0u);
    EXPECT_FALSE(client->isMarking(devA));
    EXPECT_FALSE(client->isMarking(nullptr));

    // Asking for a pair's record adds it, all zero, once.
    for (int round = 0; round < 2; ++round) {
        const State added = client->getDevDocMarkState(devA, docs[1]);
        EXPECT_EQ(added.dev, devA);
        EXPECT_EQ(added.doc, docs[1]);
        EXPECT_EQ(added.stateData, (std::array<int32_t, 7>{}));
    }
    EXPECT_EQ(client->getDevMarkStateList(devA).size(), 1u);
    client->updateDevMarkState(devA, true);  // the table has no record of A: nothing matches
    EXPECT_EQ(client->getDevMarkStateList(devA).size(), 1u);
    EXPECT_EQ(client->resetContent(devA), 0u);
    EXPECT_TRUE(client->getDevMarkStateList(devA).empty());
}

// An asynchronous request still marks each device's documents one after the other.
TEST_F(MultiDeviceMarking, BothDevicesMarkTheirDocumentsInOrder) {
    QovMarkCtrlData ctrl;
    ASSERT_TRUE(ctrl.bAsyn);
    ASSERT_EQ(client->doMark({devA, devB}, ctrl), 0u);
    ASSERT_TRUE(idle());

    for (SimDevice* sim : {&simA, &simB}) {
        EXPECT_EQ(docsOnCard(sim->simCard(), unitsPerMm), (std::vector<int>{1, 2, 3, 4}));
        EXPECT_EQ(events.starts(port(*sim)), kDocs);
        EXPECT_TRUE(events.errorsOf(port(*sim)).empty());
    }
    for (const auto& dev : {devA, devB}) {
        const std::vector<State> records = client->getDevMarkStateList(dev);
        ASSERT_EQ(records.size(), size_t(kDocs));
        for (size_t k = 0; k < records.size(); ++k) {
            EXPECT_EQ(records[k].doc, docs[k]) << "in the order of the association";
            EXPECT_EQ(records[k].dev, dev);
        }
        EXPECT_EQ(states(dev, State::kState), (std::vector<int>{0, 0, 0, 0}));
        EXPECT_EQ(states(dev, kPieces), (std::vector<int>{1, 1, 1, 1})) << "one piece of each";
        EXPECT_EQ(client->getDevMarkResult(dev), 0u);
    }

    // Records go with the content; the other device keeps its own. A second run starts again.
    EXPECT_EQ(client->resetContent(devA), 0u);
    EXPECT_TRUE(client->getDevMarkStateList(devA).empty());
    EXPECT_EQ(client->getDevMarkStateList(devB).size(), size_t(kDocs));
    EXPECT_EQ(client->resetContent(nullptr), 0u);
    EXPECT_TRUE(client->getDevMarkStateList(devB).empty());
    simA.simCard().clearLog();
    ASSERT_EQ(client->doMark({devA}, ctrl), 0u);
    ASSERT_TRUE(idle());
    EXPECT_EQ(docsOnCard(simA.simCard(), unitsPerMm), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(states(devA, State::kState), (std::vector<int>{0, 0, 0, 0}));
}

// Device A's card stops running its queue when A starts document 2, so A stays in document 2
// until it is stopped. B marks the same documents.
class StuckInDocumentTwo : public MultiDeviceMarking {
protected:
    // A's card never finishes once stuck: after a stop, A's controller waits out its bound for
    // the stopped job's end (the end pulse and a margin) in full, at 1/50 of it as its sleeps.
    StuckInDocumentTwo() { simA.creator.boundDivisor = 50; }
    void SetUp() override {
        MultiDeviceMarking::SetUp();
        events.hookPort = port(simA);
        events.hookAt = 2;
        events.onStart = [this] { setStuck(true); };
    }
    void TearDown() override {
        setStuck(false);
        MultiDeviceMarking::TearDown();
    }
    void setStuck(bool on) {
        boardsim::SimCard::Faults f = simA.simCard().faults();
        f.cacheStuck = on;
        simA.simCard().setFaults(f);
    }
    // A has started document 2 and sent it to the card, which holds it.
    bool inDocumentTwo() {
        return waitFor([&] {
            return events.starts(port(simA)) == 2 && docsOnCard(simA.simCard(), unitsPerMm) == std::vector<int>{1, 2};
        });
    }
};

TEST_F(StuckInDocumentTwo, AStopEndsTheRunAndNoFurtherDocumentStarts) {
    ASSERT_EQ(client->doMark({devA, devB}, QovMarkCtrlData()), 0u);
    ASSERT_TRUE(inDocumentTwo());
    EXPECT_EQ(states(devA, State::kState)[2], 3) << "document 3 waits";

    // While A runs: no second request (also not for B alone), A's records stay, and its
    // result is not in yet.
    EXPECT_EQ(client->doMark({devB}, QovMarkCtrlData()), markerr::kJobActive);
    EXPECT_EQ(client->doMark({QovDevMarkData{devB, {}, {}, docs}}), markerr::kJobActive);
    EXPECT_EQ(client->resetContent(devA), err::kBusy);
    EXPECT_EQ(client->resetContent(nullptr), err::kBusy);
    EXPECT_EQ(client->getDevMarkResult(devA), markerr::kJobActive);
    EXPECT_TRUE(client->isMarking(devA));


    EXPECT_EQ(client->stopMark(devA), 0u);
    ASSERT_TRUE(idle());

    EXPECT_EQ(docsOnCard(simA.simCard(), unitsPerMm), (std::vector<int>{1, 2})) << "documents 3 and 4 never sent";
    EXPECT_EQ(events.starts(port(simA)), 2);
    const std::vector<int> a = events.statesOf(port(simA));
    EXPECT_NE(std::find(a.begin(), a.end(), kMarkStopped), a.end()) << "document 2 reported stopped";
    EXPECT_EQ(a.back(), kMarkIdle);
    EXPECT_EQ(states(devA, State::kState), (std::vector<int>{0, 0, 0, 0})) << "stopped and never started: ready";
    EXPECT_EQ(states(devA, kPieces)[0], 1);
    EXPECT_EQ(states(devA, kPieces)[2], 0);
    EXPECT_EQ(states(devA, kPieces)[3], 0);
    EXPECT_EQ(client->getDevMarkResult(devA), 0u) << "a stopped run is no failure";
    EXPECT_TRUE(events.errorsOf(port(simA)).empty());

    EXPECT_EQ(docsOnCard(simB.simCard(), unitsPerMm), (std::vector<int>{1, 2, 3, 4})) << "B is not stopped";
    EXPECT_EQ(states(devB, State::kState), (std::vector<int>{0, 0, 0, 0}));
}

// Two devices never mark one document at once, also for two clients: B, started by another
// client while A holds document 2, marks document 1 and then waits until A lets go of document 2.
TEST_F(StuckInDocumentTwo, ADocumentIsMarkedByOneDeviceAtATime) {
    ASSERT_EQ(client->doMark({devA}, QovMarkCtrlData()), 0u);
    ASSERT_TRUE(inDocumentTwo());
    auto other = QovClientMultiProcess::createClient(nullptr, ExtInfo{});
    ASSERT_EQ(other->doMark({devB}, QovMarkCtrlData()), 0u);

    auto bDocs = [&] { return docsOnCard(simB.simCard(), unitsPerMm); };
    // B's run has done document 1 (its record reads ready, one piece) and goes on to document 2:
    // it must wait for it. (When it would start it shows nowhere: the window stays open a while.)
    ASSERT_TRUE(waitFor([&] {
        const std::vector<State> records = other->getDevMarkStateList(devB);
        return records.size() == size_t(kDocs) && records[0].stateData[State::kState] == 0 &&
               records[0].stateData[kPieces] == 1;
    }));
    EXPECT_FALSE(waitFor([&] { return bDocs().size() > 1; }, std::chrono::milliseconds(200))) << "A holds document 2";
    EXPECT_EQ(bDocs(), (std::vector<int>{1}));
    EXPECT_EQ(other->getDevMarkStateList(devB)[1].stateData[State::kState], 3) << "document 2 waits";

    EXPECT_EQ(client->stopMark(devA), 0u);
    ASSERT_TRUE(waitFor([&] { return !other->isMarking(nullptr); }, kRunEndGuard));
    EXPECT_EQ(bDocs(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(docsOnCard(simA.simCard(), unitsPerMm), (std::vector<int>{1, 2}));
    other->closeClient();
}

TEST_F(StuckInDocumentTwo, DestroyingTheClientStopsItsDevices) {
    ASSERT_EQ(client->doMark({devA, devB}, QovMarkCtrlData()), 0u);
    ASSERT_TRUE(inDocumentTwo());
    // The last owner's release stops both devices and ends their threads. A supervision poll
    // holding the client at that moment lets it go a little later, on the supervision's thread.
    const std::weak_ptr<QovClientMultiProcess> watched = client;
    client->closeClient();
    client.reset();
    ASSERT_TRUE(waitFor([&] { return watched.expired(); }, kRunEndGuard));
    EXPECT_TRUE(waitFor([&] { return devA->getMarkCtrl()->isMarkEnd() && devB->getMarkCtrl()->isMarkEnd(); },
                        kRunEndGuard));
    EXPECT_EQ(docsOnCard(simA.simCard(), unitsPerMm), (std::vector<int>{1, 2}));
}

// Document 2 leaves the scanner's field: the device's run ends there, its caller and the clients
// learn why, and the documents after it keep waiting.
TEST_F(MultiDeviceMarking, AFailingDocumentEndsTheDevicesRunAndIsReported) {
    docs[1]->addShape({box(200, 200, 2, 2)});
    ASSERT_EQ(client->doMark({devA}, QovMarkCtrlData()), 0u);
    ASSERT_TRUE(idle());

    EXPECT_EQ(client->getDevMarkResult(devA), qovlink::kOutOfField);
    EXPECT_EQ(events.errorsOf(port(simA)),
              std::vector<std::string>{std::to_string(qovlink::kOutOfField) + " multi-device marking ended at document 2 of 4"});
    EXPECT_EQ(docsOnCard(simA.simCard(), unitsPerMm), (std::vector<int>{1}));
    EXPECT_EQ(states(devA, State::kState), (std::vector<int>{0, 0, 3, 3}));
    EXPECT_TRUE(client->getDevMarkStateList(devB).empty()) << "B was not asked to mark";
}

}  // namespace
