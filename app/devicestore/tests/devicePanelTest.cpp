// The device connection panel through its link cycle with a card on the board simulator (the
// controller's parameters taken, or this computer's written when they never reached a
// controller and the operator says so; the door lamp; the flashing icon; the card finder's
// flags), and the device search dialog over a fake finder (rows per pass, binding only after
// the operator's confirmation, the USB search resumed).
#include "devicestore/DevItemWidget.h"
#include "devicestore/DeviceSearchSource.h"
#include "devicestore/DeviceStatus.h"
#include "devicestore/FindDevice.h"
#include "devicestore/deviceParamTransfer.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/styleText.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovParamMgr.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Records the calls it receives and searches for nothing. A test ends a pass itself by emitting
// signal_SearchEnd with the cards it wants listed, then reads starts and connected to see what the
// dialog asked for.
class FakeFinder : public DeviceSearchSource {
public:
    void start(CommType type) override { starts.push_back(type); }
    void connectCard(const DevPar& card) override { connected.push_back(card); }
    std::vector<CommType> starts;
    std::vector<DevPar> connected;
};

// The card is a UDP one and is left unbound, which is why its row's tooltip is expected to say
// "not bound".
DevPar networkCard(const char* ip, const char* mac)
{
    DevPar card;
    card.commType = COMM_UDP;
    card.ip = ip;
    card.mac = mac;
    card.bindFlag = false;
    return card;
}

// A negative index switches the door input off, and 0 is a valid input, so the enable flag follows
// index >= 0. The set and its "default" record are edited as copies, so the record has to go back
// into the set and the set back into the manager, or the change is lost.
void setDoorInput(int index)
{
    QovParamMgr* params = QovParamMgr::instance();
    QovParam set = params->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam("default");
    record.tolmExtParam.IOExtPara.doorGpi.bEnable = index >= 0;
    record.tolmExtParam.IOExtPara.doorGpi.index = index;
    set.tolmPars.setParam(record);
    params->setQovParam(set, 0);
}

double galvoSizeOfSet0() { return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default").galvoParam.galvoSize; }

}  // namespace

// The parameter manager, device registry and finder are process-wide singletons, so their state
// carries over from one test to the next. init() restores only set 0, the not-on-device flag and
// the message box state; a test that depends on the finder's flags or the registry has to bring
// them about itself.
class DevicePanelTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QStringList m_boxes;
    // The button each message box returns: 1 is Yes, 2 is No.
    int m_answer = 1;

private slots:
    void initTestCase()
    {
        // The text checks compare English strings, so the language is chosen before any panel is
        // built.
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        // Settings go below a temporary directory that is removed with the test object, so a run
        // does not touch the user's own files.
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        // Boxes are answered without being shown, so no test blocks on one. The function reads
        // m_answer at the moment of the call, so a test can change the answer between two actions.
        CMessageBox::setAnswerFunction([this](const QString& text, const QString&, int) {
            m_boxes << text;
            return m_answer;
        });
    }
    // Qt Test calls this before each test function and again before each data row, so both rows of
    // a table start from the same defaults.
    void init()
    {
        m_boxes.clear();
        m_answer = 1;
        device_store::setParamsNotOnDevice(false);
        QovParamMgr::instance()->setQovParam(QovParam(), 0);
    }

    void startsUnlinked()
    {
        DeviceStatus panel;
        // A child widget counts as visible only when its parents are shown. Without show() the
        // button check would fail and the two checks for hidden labels would prove nothing.
        panel.show();
        QCOMPARE(panel.findChild<QLabel*>("lblText")->text(), QString("No device connected"));
        auto* button = panel.findChild<QPushButton*>("btnConnect");
        QVERIFY(button->isVisible() && button->isEnabled());
        QVERIFY(!panel.findChild<QLabel*>("labelDeviceStateIcon")->isVisible());
        QVERIFY(!panel.findChild<QLabel*>("label_led")->isVisible());
        QVERIFY(panel.property("class").toString().contains("disconnect"));
        QCOMPARE(panel.findChild<QLayout*>("verticalLayout")->spacing(), int(ternvale::CalcOneEmSize() * 0.5));
    }

    // A link takes the controller's parameters, shows the transport, starts one flashing timer
    // and pauses the search; a lost link undoes it and asks the finder to forget its cards.
    void linkCycle()
    {
        app_test::SimulatedCard card;
        QovParam stored = QovParamMgr::instance()->getQovParam(0);
        QovTolmParam record = stored.tolmPars.getParam("default");
        record.galvoParam.galvoSize = 163.0;
        stored.tolmPars.setParam(record);
        QovParamMgr::instance()->setQovParam(stored, 0);
        // The order matters: 163 is saved to the card first, then set 0 goes back to defaults.
        // Finding 163 again after the link can then only come from the controller.
        QVERIFY(SaveParamToDevice());  // the controller holds 163 mm
        QovParamMgr::instance()->setQovParam(QovParam(), 0);
        setDoorInput(2);

        DeviceStatus panel;
        panel.show();
        QSignalSpy loaded(&panel, &DeviceStatus::signal_paramLoadedFromDevice);
        panel.on_devLink(card.par, true);
        // The link is reported twice on purpose: each report loads the parameters again, giving
        // two signals, but the panel must still own just one timer.
        panel.on_devLink(card.par, true);
        QCOMPARE(loaded.count(), 2);
        QCOMPARE(galvoSizeOfSet0(), 163.0);
        QCOMPARE(panel.findChild<QLabel*>("lblText")->text(), QString("Device is Linked"));
        QVERIFY(!panel.findChild<QPushButton*>("btnConnect")->isVisible());
        QVERIFY(!panel.property("class").toString().contains("disconnect"));
        QCOMPARE(panel.findChildren<QTimer*>().size(), 1);
        QVERIFY(!QovFindDev::instance()->isNeedFind());
        QVERIFY(m_boxes.isEmpty());

        panel.on_devLink(card.par, false);
        QCOMPARE(panel.findChild<QLabel*>("lblText")->text(), QString("No device connected"));
        QVERIFY(QovFindDev::instance()->isNeedFind());
        QVERIFY(QovFindDev::instance()->isNeedClear());
        QVERIFY(!panel.findChild<QLabel*>("label_led")->isVisible());
        // No event loop runs here, so pending deferred deletions are carried out by hand.
        // Otherwise a timer already scheduled for deletion would still be found among the panel's
        // children.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(panel.findChildren<QTimer*>().size(), 0);
    }

    void doorLamp()
    {
        app_test::SimulatedCard card;
        DeviceStatus panel;
        panel.show();
        // This card is new and holds no document, so linking leaves the local door setting in
        // place and the lamp follows it: hidden at -1, shown for input 0 after the next link
        // report.
        setDoorInput(-1);
        panel.on_devLink(card.par, true);
        QVERIFY(!panel.findChild<QLabel*>("label_led")->isVisible());
        setDoorInput(0);
        panel.on_devLink(card.par, true);
        auto* lamp = panel.findChild<QLabel*>("label_led");
        QVERIFY(lamp->isVisible());
        panel.on_labelLed_status(card.par, false);
        QCOMPARE(lamp->styleSheet(), QString(DeviceStatus::kDoorClosedStyle));
        panel.on_labelLed_status(card.par, true);
        QCOMPARE(lamp->styleSheet(), QString(DeviceStatus::kDoorOpenStyle));
    }

    // Changes confirmed while no controller was linked are not replaced silently: Yes writes
    // them to the controller, No takes the controller's.
    void changesMadeWithoutAControllerAreAskedFor_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<double>("galvoSize");
        QTest::newRow("write this computer's") << 1 << 140.0;
        QTest::newRow("take the controller's") << 2 << 163.0;
    }
    void changesMadeWithoutAControllerAreAskedFor()
    {
        QFETCH(int, answer);
        QFETCH(double, galvoSize);
        {
            // The card lives only inside this block. Once it is gone, the save further down has no
            // controller to reach, so it returns false and raises the not-on-device flag.
            app_test::SimulatedCard card;
            QovParam controller = QovParamMgr::instance()->getQovParam(0);
            QovTolmParam record = controller.tolmPars.getParam("default");
            record.galvoParam.galvoSize = 163.0;
            controller.tolmPars.setParam(record);
            QovParamMgr::instance()->setQovParam(controller, 0);
            QVERIFY(SaveParamToDevice());
            QVERIFY(!device_store::hasParamsNotOnDevice());
        }
        // Confirmed with no controller linked.
        QovParam local = QovParamMgr::instance()->getQovParam(0);
        QovTolmParam record = local.tolmPars.getParam("default");
        record.galvoParam.galvoSize = 140.0;
        local.tolmPars.setParam(record);
        QovParamMgr::instance()->setQovParam(local, 0);
        QVERIFY(!SaveParamToDevice());
        QVERIFY(device_store::hasParamsNotOnDevice());

        app_test::SimulatedCard card;
        // The new card's memory: the controller's document from before.
        QovParam controller = local;
        QovTolmParam theirs = controller.tolmPars.getParam("default");
        theirs.galvoParam.galvoSize = 163.0;
        controller.tolmPars.setParam(theirs);
        {
            // Giving the second card its 163 document takes a successful save, which needs 163 in
            // set 0 and clears the flag. The local 140 and the flag are therefore put back
            // afterwards, so the link meets a real conflict: 140 here, 163 on the controller.
            const QovParam mine = QovParamMgr::instance()->getQovParam(0);
            QovParamMgr::instance()->setQovParam(controller, 0);
            QVERIFY(SaveParamToDevice());
            QovParamMgr::instance()->setQovParam(mine, 0);
            device_store::setParamsNotOnDevice(true);
        }
        DeviceStatus panel;
        m_answer = answer;
        panel.on_devLink(card.par, true);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(galvoSizeOfSet0(), galvoSize);
        QVERIFY(!device_store::hasParamsNotOnDevice());
        // Set 0 alone would not show whether Yes reached the controller. Reading the card back
        // does: it must hold 140 after Yes and still 163 after No.
        QVERIFY(LoadParamFromDevice());  // what the controller holds now
        QCOMPARE(galvoSizeOfSet0(), galvoSize);
    }

    void linkWithoutACurrentDevice()
    {
        // With the registry emptied there is no current device, so a reported link must leave the
        // panel in its disconnected look, while the finder is still expected not to be searching.
        QovDevMgr::instance()->reset();
        DeviceStatus panel;
        panel.on_devLink(DevPar(), true);
        QVERIFY(panel.property("class").toString().contains("disconnect"));
        QVERIFY(!QovFindDev::instance()->isNeedFind());
    }

    void searchDialogListsAndBindsOnlyOnConfirmation()
    {
        FakeFinder finder;
        // The source is set before the dialog is built because the constructor already starts a
        // UDP pass. The finder is declared first so that it outlives the dialog.
        FindDevice::setSearchSource(&finder);
        FindDevice dialog;
        QCOMPARE(finder.starts, std::vector<CommType>{COMM_UDP});
        QVERIFY(dialog.findChild<QLabel*>("label")->movie()->isValid());
        // The .20 card is given first, yet row 0 is expected to be .10, so item 1, activated
        // below, is the .20 card.
        DevMap cards{{"192.168.1.20", networkCard("192.168.1.20", "02-00-00-00-00-20")},
                     {"192.168.1.10", networkCard("192.168.1.10", "02-00-00-00-00-10")}};
        emit finder.signal_SearchEnd(cards);
        // Lets a queued delivery of the signal run before the rows are counted.
        QCoreApplication::processEvents();
        auto* list = dialog.findChild<QListWidget*>("listDev");
        QCOMPARE(list->count(), 2);
        auto* first = qobject_cast<DevItemWidget*>(list->itemWidget(list->item(0)));
        QVERIFY(first->findChild<QLabel*>("label")->text().contains("192.168.1.10"));
        QVERIFY(first->findChild<QLabel*>("label")->toolTip().contains("not bound"));
        // The end of the network pass hands the finder back to the USB search.
        QCOMPARE(QovFindDev::instance()->getFindType(), COMM_USB);
        QVERIFY(QovFindDev::instance()->isNeedFind());

        m_answer = 2;  // No
        // Activating a row only asks. After No nothing may reach the finder; after Yes exactly one
        // card does, the one in the activated row.
        emit list->itemActivated(list->item(1));
        QVERIFY(finder.connected.empty());
        m_answer = 1;
        emit list->itemActivated(list->item(1));
        QCOMPARE(finder.connected.size(), size_t(1));
        QCOMPARE(finder.connected.front().ip, std::string("192.168.1.20"));

        dialog.findChild<QPushButton*>("pbSearch")->click();
        QCOMPARE(finder.starts.size(), size_t(2));
        // An empty result must clear the two rows of the pass before, not leave them standing.
        emit finder.signal_SearchEnd(DevMap());
        QCoreApplication::processEvents();
        QCOMPARE(list->count(), 0);

        // The finder already has these values from the first pass, so both are set to the opposite
        // first. The checks after close() then show that closing itself resumes the USB search.
        QovFindDev::instance()->setFindType(COMM_UDP);
        QovFindDev::instance()->setNeedFind(false);
        dialog.close();
        QCOMPARE(QovFindDev::instance()->getFindType(), COMM_USB);
        QVERIFY(QovFindDev::instance()->isNeedFind());
        // The source is a plain pointer to a local object, so it is taken back before the finder
        // goes out of scope.
        FindDevice::setSearchSource(nullptr);
    }

    void screenshots()
    {
        // The helper gets a function that builds the screen rather than a finished one, and
        // returns a list of complaints; an empty list is a pass.
        const QStringList wrong = AppScreens::saveInBothLanguages("DeviceStatus", [] { return std::make_unique<DeviceStatus>(); });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
        FakeFinder finder;
        FindDevice::setSearchSource(&finder);
        QCOMPARE(AppScreens::saveInBothLanguages("FindDevice", [&finder] {
                     auto dialog = std::make_unique<FindDevice>();
                     // The result slot is called directly, so the rows exist before the dialog is
                     // handed over and no event processing is needed.
                     dialog->onSearchEnd({{"192.168.1.10", networkCard("192.168.1.10", "02-00-00-00-00-10")},
                                          {"192.168.1.11", networkCard("192.168.1.11", "02-00-00-00-00-11")}});
                     return dialog;
                 }),
                 QStringList());
        FindDevice::setSearchSource(nullptr);
    }
};

// The Q_OBJECT class is declared in this source file, so its moc output has to be included here,
// after the class.
APP_TEST_MAIN(DevicePanelTest)
#include "devicePanelTest.moc"
