// The single-device client: finding and opening a card (nothing found, the smallest key first,
// the registry's failure passed on, a device that reports another card), the current document
// it creates and opens, and marking, simulating and stopping on the current device and
// document.
#include "qovlink/qovClientSingleProcess.h"

#include "eventJournal.h"
#include "frontEndSupport.h"
#include "simDevice.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovFindDev.h"

#include "mark/markErrors.h"
#include "testing/tempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace qov_test;

// The cards a search lists, under the keys the test gives them.
class ListedCards : public QovFindDev::Transport {
public:
    explicit ListedCards(DevMap cards) : m_cards(std::move(cards)) {}
    int getDeviceCount(CommType, unsigned short) override { return int(m_cards.size()); }
    // Merges into the caller's map: an entry already under a key stays, and the result is the size
    // of the whole map afterwards, not the number added.
    int getDeviceList(CommType, DevMap& cards, unsigned short) override {
        cards.insert(m_cards.begin(), m_cards.end());
        return int(cards.size());
    }
    // Accepts the card and leaves its record as the test wrote it.
    bool learnProtocol(DevPar&) override { return true; }
    int getDeviceListByIP(const std::vector<std::string>&, DevMap&, unsigned short) override { return 0; }
    bool setBindByBroadcast(DevPar&, bool, unsigned short) override { return false; }
    bool setIPAddrByBroadcast(DevPar&, const std::string&, unsigned short) override { return false; }
    bool isIPAddressExist(uint32_t) override { return false; }

private:
    DevMap m_cards;
};

// A controller that reports a card other than the one it was opened for.
class ElsewhereControl : public FakeControl {
public:
    using FakeControl::FakeControl;
    // The address is replaced after the base init, so whatever that stored does not survive. The
    // base's result is passed on, so the opening still counts as a success while the device
    // reports another card.
    SdkError init(const DevPar& devPar, Executor* executor) override {
        const SdkError result = FakeControl::init(devPar, executor);
        m_devInfo.devPar.mac = "02-ff-ff-ff-ff-ff";
        return result;
    }
};

// Ignores the card and board asked for and hands out a new ElsewhereControl each time.
class ElsewhereCreator : public FakeCreator {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        return std::make_unique<ElsewhereControl>(0, "elsewhere");
    }
};

class SingleClient : public ::testing::Test {
protected:
    // The finder and the registries are shared by the whole process, so cards, devices and
    // documents of one test would otherwise still be there for the next.
    void TearDown() override {
        QovFindDev::instance()->setTransport(nullptr);
        QovDevMgr::instance()->reset();
        QovDevAssoMgr::instance()->reset();
        QovDocMgr::instance()->reset();
        QovClientMgr::instance()->reset();
    }
    // Installs a new transport in the shared finder in place of the one before, so later searches
    // see just these cards.
    void listCards(DevMap cards) { QovFindDev::instance()->setTransport(std::make_shared<ListedCards>(std::move(cards))); }

    // Built directly rather than through createClient, which the first test covers.
    QovClientSingleProcess client{nullptr, ExtInfo{}};
};

TEST_F(SingleClient, CreateClientRegistersIt) {
    auto made = QovClientSingleProcess::createClient(nullptr, ExtInfo{"one", "two"});
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->info1(), "one");
    EXPECT_EQ(made->info2(), "two");
    const auto clients = QovClientMgr::instance()->getClientList();
    // Compares shared pointers, so the list must hold the very client returned, not one with equal
    // infos.
    EXPECT_NE(std::find(clients.begin(), clients.end(), made), clients.end());
}

TEST_F(SingleClient, NothingFound) {
    EventJournal events;
    listCards({});
    SdkError err = 0;
    EXPECT_EQ(client.findAndInitDev(BOARD_TYPE_V7, err), nullptr);
    EXPECT_EQ(err, qovlink::kNoCardFound);
    // Set back to 0 so the second search has to report the error itself; the value left by the
    // first would hide a missing one.
    err = 0;
    EXPECT_TRUE(client.findAllDev(COMM_UDP, BOARD_TYPE_V7, err).empty());
    EXPECT_EQ(err, qovlink::kNoCardFound);
    EXPECT_TRUE(events.take().empty()) << "an empty search raises nothing";
    EXPECT_EQ(client.currentDev(), nullptr);
}

TEST_F(SingleClient, TheCardWithTheSmallestKeyIsOpenedAndBecomesCurrent) {
    SimDevice a, b;
    // The larger key is listed first, so opening card a shows that the key decides and not the
    // order of listing.
    listCards({{"2-second", b.card}, {"1-first", a.card}});
    EventJournal events;
    SdkError err = 1;
    auto found = client.findAllDev(COMM_UDP, BOARD_TYPE_V7, err);
    EXPECT_EQ(err, 1u) << "untouched when cards were found";
    EXPECT_EQ(found.size(), 2u);
    // One count event whose last number is the two cards, then one attach for each of them.
    EXPECT_EQ(events.take(), (std::vector<std::string>{"count 0 0 2", "attach 127.0.0.1", "attach 127.0.0.1"}));

    std::shared_ptr<QovDev> dev = client.findAndInitDev(BOARD_TYPE_V7, err);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(err, 0u);
    EXPECT_EQ(dev->getMarkCtrl()->getDevInfo().devPar.port, a.card.port);
    EXPECT_EQ(client.currentDev(), dev);
    EXPECT_TRUE(dev->isValid());

    client.closeDev(dev);
    EXPECT_FALSE(dev->isValid());
    EXPECT_EQ(QovDevMgr::instance()->getDev(dev->uuid()), dev) << "the registry entry stays";
    // Closing a null device has to be harmless; returning at all is the check.
    client.closeDev(nullptr);
}

TEST_F(SingleClient, OpeningFailures) {
    // The registry's failure, passed on: an unknown board wires nothing.
    listCards({{"card", netCard("02-00-00-00-00-0a")}});
    SdkError err = 0;
    // The search itself succeeds here, so the error must come from opening the card and not be
    // kNoCardFound.
    EXPECT_EQ(client.findAndInitDev(BOARD_TYPE(5), err), nullptr);
    EXPECT_EQ(err, markerr::kWiringFailed);

    // A device that reports another card: opened, but not found again, and nothing is current.
    RecordingCreator recording;
    recording.ident = "card-1";
    auto first = client.initDev(netCard("02-00-00-00-00-01"), BOARD_TYPE_V7, &recording, err);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(client.currentDev(), first);
    ElsewhereCreator elsewhere;
    // A nonzero start value shows that initDev writes 0. Null with error 0 means the card was
    // opened but could not be found again under the asked address, so a caller must test the
    // pointer as well as the error.
    err = 1;
    EXPECT_EQ(client.initDev(netCard("02-00-00-00-00-02"), BOARD_TYPE_V7, &elsewhere, err), nullptr);
    EXPECT_EQ(err, 0u);
    // Takes the choice away so that currentDev has to go by the registry alone. Both devices are
    // valid, the one initDev gave no pointer for included, and with two of them it returns null
    // rather than picking one.
    QovDevMgr::instance()->setCurrentDev(nullptr);
    EXPECT_EQ(QovDevMgr::instance()->getValidDevList().size(), 2u);
    EXPECT_EQ(client.currentDev(), nullptr) << "two devices and none chosen";
}

TEST_F(SingleClient, DocumentsBecomeCurrent) {
    const testing_fakes::TempDir dir("singleClientDocs");
    auto saved = client.createDoc();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(client.currentDoc(), saved);
    const std::string path = dir.path() + "/saved.qov";
    const std::wstring wpath(path.begin(), path.end());
    // Gives openDoc below a real file to read.
    ASSERT_EQ(QovDocMgr::instance()->saveAs(saved, wpath.c_str(), {}), 0u);
    client.closeDoc(saved);

    auto made = client.createDoc();
    auto second = client.createDoc();
    EXPECT_EQ(client.currentDoc(), second) << "the newest document, though another was current";

    SdkError err = 1;
    auto opened = client.openDoc(wpath.c_str(), err);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(err, 0u);
    EXPECT_EQ(client.currentDoc(), opened);

    // A file that does not open keeps the current document.
    const std::string broken = dir.path() + "/broken.qov";
    // The temporary stream is destroyed at the end of this statement, so the text is written and
    // the file closed before openDoc reads it.
    std::ofstream(broken) << "not a document";
    const std::wstring wbroken(broken.begin(), broken.end());
    // The returned document is left unchecked; what counts is the error and that the current
    // document does not change.
    client.openDoc(wbroken.c_str(), err);
    EXPECT_NE(err, 0u);
    EXPECT_EQ(client.currentDoc(), opened);
}

TEST_F(SingleClient, MarkingWorksOnTheCurrentDeviceAndDocument) {
    EXPECT_EQ(client.stopMark(), 0u) << "nothing to stop";
    // The device is judged before the document: with neither present the answer is kInvalidDevice,
    // and once a device is open the same call gives kNoDocument.
    EXPECT_EQ(client.doMark(QovMarkCtrlData()), qovlink::kInvalidDevice) << "no device";

    RecordingCreator creator;
    creator.ident = "card-1";
    SdkError err = 1;
    auto dev = client.initDev(netCard("02-00-00-00-00-01"), BOARD_TYPE_V7, &creator, err);
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(client.doMark(QovMarkCtrlData()), qovlink::kNoDocument) << "no document and no association";

    auto doc = client.createDoc();
    ASSERT_EQ(doc->addShape({box(-1, -1, 2, 2)}), 0u);
    EXPECT_EQ(client.doMark(QovMarkCtrlData()), 0u);
    RecordingControl* control = recorder(dev);
    // Exactly one, although doMark was called before on this device: the attempt without a
    // document never reached the controller.
    EXPECT_EQ(std::count(control->calls.begin(), control->calls.end(), "doMark"), 1);
    ASSERT_EQ(control->handedShapes.size(), 1u);

    client.setDoorState(true);
    EXPECT_EQ(client.doMark(QovMarkCtrlData()), qovlink::kDoorOpen) << "the front end's checks hold";
    // Closed again so that the steps below do not run with the door open.
    client.setDoorState(false);

    // The state is written by hand, so stopMark finds a running job and passes the stop on to the
    // controller, unlike the first stopMark, which had no device.
    control->state.markState = 2;  // marking
    EXPECT_EQ(client.stopMark(), 0u);
    EXPECT_EQ(control->calls.back(), "stop");

    UnitPath path;
    EXPECT_EQ(client.doSimulateMark(QovMarkCtrlData(), path), 0u);
    // Simulation hands its result back through path; the test asks only that there is something in
    // it.
    EXPECT_FALSE(path.paths.empty());
}

}  // namespace
