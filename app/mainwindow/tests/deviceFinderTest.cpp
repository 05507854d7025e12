// The device finder: the opening of an attached card over a scripted registry (board types in
// order, the retry after a fresh search, the remembered type, one box when both fail), the
// detach of a card with the real registry and cards on the board simulator (only the current
// card's detach removes it), the search-end hand-over with the virtual card, the virtual card
// opened as a user without a controller would, and the search dialog's screenshot.
#include "mainwindow/FinderDeviceAccess.h"
#include "mainwindow/SingleDeviceFinderManage.h"

#include "devicestore/DeviceSearchSource.h"
#include "devicestore/FindDevice.h"
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "widgets/tests/scriptedMessages.h"

#include "boardsim/loopback.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovFindDev.h"
#include "transfer/udpTransfer.h"

#include <QListWidget>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// Opens as scripted per board type; records every attempt.
class ScriptedAccess : public FinderDeviceAccess {
public:
    struct Attempt {
        BOARD_TYPE board;
        DevPar card;
    };
    SdkError openCard(const DevPar& card, BOARD_TYPE board) override
    {
        std::unique_lock<std::mutex> lock(m_lock);
        attempts.push_back({board, card});
        const SdkError result = board == BOARD_TYPE_V7 ? v7Result : v5Result;
        // The open lasts until every asker is on its way into its own open, and a while more,
        // so that the askers overlap however late a busy machine starts their threads.
        m_asked.wait_for(lock, std::chrono::minutes(1), [this] { return callers >= askers; });
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds(openMs));
        lock.lock();
        if (result == 0)
            linked.push_back(card.usbPath);
        return result;
    }
    bool isLinked(const DevPar& card) const override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return std::find(linked.begin(), linked.end(), card.usbPath) != linked.end();
    }
    bool isCurrentCard(const DevPar&) const override { return false; }
    void removeCard(const DevPar&) override {}
    void searchOnce(DevMap& found) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++searches;
        found = searchResult;
    }
    void pause(unsigned ms) override { pausedMs += ms; }
    // An asker's thread is about to open (see openCard).
    void asking()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        ++callers;
        m_asked.notify_all();
    }

    std::vector<BOARD_TYPE> boards() const
    {
        std::vector<BOARD_TYPE> out;
        for (const auto& a : attempts)
            out.push_back(a.board);
        return out;
    }

    SdkError v7Result = 0;
    SdkError v5Result = 0;
    int openMs = 0;                    // how long an open takes
    int askers = 0;                    // opens that an open waits for (asking())
    int callers = 0;
    std::vector<std::string> linked;   // the cards opened, by USB path
    DevMap searchResult;
    std::vector<Attempt> attempts;
    int searches = 0;
    unsigned pausedMs = 0;

private:
    mutable std::mutex m_lock;
    std::condition_variable m_asked;
};

// A search dialog source that only hands on what the test gives it.
class QuietSource : public DeviceSearchSource {
public:
    void start(CommType) override {}
    void connectCard(const DevPar&) override {}
};

void setRemembered(int board)
{
    UiParam settings = UiParamMgr::instance()->get();
    settings.lastConnectedBoard = board;
    UiParamMgr::instance()->set(settings);
}

DevPar usbCard(const char* path, int16_t index)
{
    DevPar card;
    card.commType = COMM_USB;
    card.usbPath = path;
    card.usbIndex = index;
    card.reserved = "left over";
    return card;
}

}  // namespace

class DeviceFinderTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        FinderDeviceAccess::install(nullptr);
        QovDevMgr::instance()->reset();
    }

    void openingTriesTheRememberedBoardFirstAndKeepsWhatWorked_data()
    {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<unsigned>("v7Result");
        QTest::addColumn<unsigned>("v5Result");
        QTest::addColumn<bool>("searchFindsCard");
        QTest::addColumn<QList<int>>("boards");
        QTest::addColumn<int>("rememberedAfter");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<unsigned>("code");

        const unsigned fail = 0x300002;
        QTest::newRow("fresh settings, 1000 opens") << 1000 << 0u << 0u << true << QList<int>{1000} << 1000 << 0 << 0u;
        QTest::newRow("1000 fails twice, 2000 opens")
            << 1000 << fail << 0u << true << QList<int>{1000, 1000, 2000} << 2000 << 0 << 0u;
        QTest::newRow("2000 remembered, opens") << 2000 << 0u << 0u << true << QList<int>{2000} << 2000 << 0 << 0u;
        QTest::newRow("after both failed 2000 comes first") << -1 << 0u << 0u << true << QList<int>{2000} << 2000 << 0 << 0u;
        QTest::newRow("2000 fails, 1000 opens")
            << 2000 << 0u << fail << true << QList<int>{2000, 2000, 1000} << 1000 << 0 << 0u;
        QTest::newRow("both fail: one box, -1")
            << 1000 << fail << fail << true << QList<int>{1000, 1000, 2000, 2000} << -1 << 1 << fail;
        QTest::newRow("no card in the fresh search: no second try per type")
            << 1000 << fail << fail << false << QList<int>{1000, 2000} << -1 << 1 << fail;
    }

    void openingTriesTheRememberedBoardFirstAndKeepsWhatWorked()
    {
        QFETCH(int, remembered);
        QFETCH(unsigned, v7Result);
        QFETCH(unsigned, v5Result);
        QFETCH(bool, searchFindsCard);
        QFETCH(QList<int>, boards);
        QFETCH(int, rememberedAfter);
        QFETCH(int, boxes);
        QFETCH(unsigned, code);

        auto access = std::make_shared<ScriptedAccess>();
        access->v7Result = v7Result;
        access->v5Result = v5Result;
        if (searchFindsCard)
            access->searchResult = {{"usb-a", usbCard("/bus/1", -1)}, {"usb-b", usbCard("/bus/2", 3)}};
        FinderDeviceAccess::install(access);
        setRemembered(remembered);
        ScriptedMessages messages;

        const unsigned result = SingleDeviceFinderManage::openDevices(nullptr, usbCard("/bus/0", 1));
        QCOMPARE(result, code);
        QList<int> tried;
        for (BOARD_TYPE b : access->boards())
            tried << int(b);
        QCOMPARE(tried, boards);
        QCOMPARE(UiParamMgr::instance()->get().lastConnectedBoard, rememberedAfter);
        QCOMPARE(messages.asked().size(), boxes);
        // The trailing text is emptied before every attempt; a retry takes the first found card
        // with a USB index or a reported number after the port.
        for (const auto& attempt : access->attempts)
            QVERIFY(attempt.card.reserved.empty());
        if (boards.size() > 2 || (boards.size() == 2 && boards[0] == boards[1])) {
            QCOMPARE(access->attempts[1].card.usbPath, std::string("/bus/2"));
            QVERIFY(access->pausedMs >= 500);
        }
    }

    void attachOpensUnderTheWaitingDialog()
    {
        auto access = std::make_shared<ScriptedAccess>();
        FinderDeviceAccess::install(access);
        setRemembered(1000);
        SingleDeviceFinderManage::instance()->on_attachDetach(usbCard("/bus/7", 2), true);
        QCOMPARE(access->attempts.size(), size_t(1));
        QCOMPARE(access->attempts[0].card.usbPath, std::string("/bus/7"));
    }

    // The user's pick and the search's attach of one card: a card open and linked is not opened
    // again, and two opens at once take turns, so the second finds the card linked.
    void aCardIsOpenedOnceWhoeverAsks_data()
    {
        QTest::addColumn<bool>("linkedBefore");
        QTest::addColumn<int>("askers");
        QTest::addColumn<int>("opens");
        QTest::newRow("already linked") << true << 1 << 0;
        QTest::newRow("two at once") << false << 2 << 1;
        QTest::newRow("three at once") << false << 3 << 1;
    }
    void aCardIsOpenedOnceWhoeverAsks()
    {
        QFETCH(bool, linkedBefore);
        QFETCH(int, askers);
        QFETCH(int, opens);
        auto access = std::make_shared<ScriptedAccess>();
        access->openMs = 100;
        access->askers = askers;
        if (linkedBefore)
            access->linked.push_back("/bus/5");
        FinderDeviceAccess::install(access);
        setRemembered(1000);
        std::vector<std::thread> threads;
        std::vector<unsigned> results(size_t(askers), 99u);
        for (int i = 0; i < askers; ++i)
            threads.emplace_back([&results, &access, i] {
                const DevPar card = usbCard("/bus/5", 1);
                access->asking();
                results[size_t(i)] = SingleDeviceFinderManage::openDevices(nullptr, card);
            });
        for (std::thread& t : threads)
            t.join();
        QCOMPARE(int(access->attempts.size()), opens);
        for (unsigned r : results)
            QCOMPARE(r, 0u);
    }

    // Two cards on the simulator: the first opened is current. Only its own detach removes it.
    void detachRemovesOnlyTheCurrentCard()
    {
        app_test::SimulatedCard first("02-00-00-00-00-31");
        app_test::SimulatedCard second("02-00-00-00-00-32");
        QovDevMgr* registry = QovDevMgr::instance();
        registry->setCurrentDev(first.dev);
        QCOMPARE(registry->getCurrentDev(), first.dev);

        struct Row {
            const char* name;
            DevPar detached;
            bool currentLeft;
        };
        DevPar stranger = first.par;
        stranger.mac = "02-00-00-00-00-99";
        const Row rows[] = {
            {"another registered card", second.par, true},
            {"a card the registry never opened", stranger, true},
            {"the current card", first.par, false},
        };
        for (const Row& row : rows) {
            SingleDeviceFinderManage::instance()->on_attachDetach(row.detached, false);
            QVERIFY2((registry->getDev(first.par) != nullptr) == row.currentLeft, row.name);
        }
        QVERIFY(registry->getDev(second.par) != nullptr);
        // Without a current device a detach does nothing.
        registry->setCurrentDev(nullptr);
        registry->reset();
        SingleDeviceFinderManage::instance()->on_attachDetach(second.par, false);
    }

    void linkSwitchesThePeriodicSearch()
    {
        QovFindDev* finder = QovFindDev::instance();
        finder->setNeedFind(true);
        finder->setNeedClear(false);
        SingleDeviceFinderManage::instance()->on_devLink(DevPar(), true);
        QVERIFY(!finder->isNeedFind());
        SingleDeviceFinderManage::instance()->on_devLink(DevPar(), false);
        QVERIFY(finder->isNeedFind());
        QVERIFY(finder->isNeedClear());
        finder->setNeedClear(false);
        finder->setNeedFind(false);
    }

    void searchEndHandsOnTheCardsWithTheVirtualCard()
    {
        QovFindDev* finder = QovFindDev::instance();
        SingleDeviceFinderManage* manager = SingleDeviceFinderManage::instance();
        QSignalSpy spy(manager, &DeviceSearchSource::signal_SearchEnd);
        DevMap found{{"192.168.1.10", DevPar()}};
        found.begin()->second.commType = COMM_UDP;

        finder->setFindType(COMM_UDP);
        finder->setNeedFind(true);
        SingleDeviceFinderManage::onSearchEnd(nullptr, found);
        QVERIFY(!finder->isNeedFind());  // a network search is one pass
        QCOMPARE(spy.count(), 0);

        finder->setFindType(COMM_USB);
        finder->setNeedFind(true);
        SingleDeviceFinderManage::onSearchEnd(manager, found);
        QVERIFY(finder->isNeedFind());  // a USB search goes on
        QCOMPARE(spy.count(), 1);
        const DevMap cards = spy.at(0).at(0).value<DevMap>();
        QCOMPARE(cards.size(), size_t(2));
        QCOMPARE(cards.at(Transfer::kVirtualCardKey).commType, COMM_VIRTUAL);
        QCOMPARE(found.size(), size_t(1));  // the SDK's own list is left as it was
        finder->setNeedFind(false);
    }

    // What a user without a controller does: chooses the virtual card in the search dialog.
    void theVirtualCardOpensAsTheCurrentDevice()
    {
        setRemembered(1000);
        ScriptedMessages messages;
        SingleDeviceFinderManage::instance()->connectCard(SingleDeviceFinderManage::virtualCard());
        QVERIFY2(messages.asked().isEmpty(), messages.asked().isEmpty() ? "" : qPrintable(messages.asked()[0].text));
        std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
        QVERIFY(dev != nullptr);
        QVERIFY(dev->isValid());
        SingleDeviceFinderManage::instance()->on_attachDetach(SingleDeviceFinderManage::virtualCard(), false);
        QVERIFY(QovDevMgr::instance()->getCurrentDev() == nullptr);
    }

    // The search dialog after a real network pass on loopback that found a simulated card.
    void screenshots()
    {
        boardsim::BoardSim::Config config;
        config.ip = "127.0.0.2";
        config.broadcastIP = "127.255.255.255";
        config.netmask = "255.0.0.0";
        config.mac = "02-aa-bb-cc-dd-05";
        boardsim::BoardSim card(config);
        QVERIFY(card.begin());
        boardsim::useLoopbackNetwork(card.port());
        UdpTransfer::setSearchCardTimeout(100);
        DevMap found;
        QovFindDev::instance()->searchCard(COMM_UDP, found, false, false, false, 0);
        UdpTransfer::setSearchCardTimeout(200);
        card.stopAndJoin();
        QCOMPARE(found.count("127.0.0.2"), size_t(1));

        SingleDeviceFinderManage* manager = SingleDeviceFinderManage::instance();
        DevMap listed;
        const auto keep = connect(manager, &DeviceSearchSource::signal_SearchEnd, this,
                                  [&listed](DevMap cards) { listed = cards; });
        SingleDeviceFinderManage::onSearchEnd(manager, found);
        disconnect(keep);
        QCOMPARE(listed.size(), size_t(2));

        QuietSource source;
        FindDevice::setSearchSource(&source);
        QCOMPARE(AppScreens::saveInBothLanguages("FindDevice_virtualAndNetwork",
                                                 [&listed] {
                                                     auto dialog = std::make_unique<FindDevice>();
                                                     dialog->onSearchEnd(listed);
                                                     return dialog;
                                                 }),
                 QStringList());
        FindDevice::setSearchSource(nullptr);
        QovFindDev::instance()->setNeedFind(false);
    }

    // A search that ends while the operator is asked about a card lists the cards anew; the
    // answer still connects the card the question named.
    void theCardAskedAboutIsConnectedWhateverASearchFindsMeanwhile()
    {
        struct RecordingSource : DeviceSearchSource {
            void start(CommType) override {}
            void connectCard(const DevPar& card) override { connected.push_back(card); }
            std::vector<DevPar> connected;
        } source;
        FindDevice::setSearchSource(&source);
        FindDevice dialog;
        dialog.onSearchEnd(DevMap{{"first", usbCard("/dev/bus/usb/001/004", 3)}});
        const DevMap later{{"later", usbCard("/dev/bus/usb/001/009", 7)}};
        CMessageBox::setAnswerFunction([&](const QString&, const QString&, int) {
            dialog.onSearchEnd(later);
            return 1;
        });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("listDev"));
        QVERIFY(list != nullptr && list->count() >= 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        QTest::keyClick(list, Qt::Key_Return);
        CMessageBox::setAnswerFunction({});
        FindDevice::setSearchSource(nullptr);
        QCOMPARE(source.connected.size(), size_t(1));
        QCOMPARE(int(source.connected.front().usbIndex), 3);
    }

    // However the finder is left (Escape, the window's close button), the periodic search goes
    // back to USB: a network search restarted in the dialog must not run on after it.
    void leavingTheFinderResumesTheUsbSearch_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close") << false;
    }
    void leavingTheFinderResumesTheUsbSearch()
    {
        QFETCH(bool, escape);
        QuietSource source;
        FindDevice::setSearchSource(&source);
        QovFindDev* finder = QovFindDev::instance();
        FindDevice dialog;
        // The network search the dialog restarted is still set when the user leaves it.
        QTimer::singleShot(100, &dialog, [&] {
            finder->setFindType(COMM_UDP);
            finder->setNeedFind(false);
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
        });
        bool stuck = false;
        QTimer::singleShot(5000, &dialog, [&] {
            stuck = true;
            dialog.hide();
        });
        dialog.exec();
        QVERIFY(!stuck);
        QCOMPARE(finder->getFindType(), COMM_USB);
        QVERIFY(finder->isNeedFind());
        FindDevice::setSearchSource(nullptr);
        finder->setNeedFind(false);
    }
};

APP_TEST_MAIN(DeviceFinderTest)
#include "deviceFinderTest.moc"
