// The device status windows: the I/O monitor's lamps, device table and current index against
// cards on the board simulator, the auto-focus window's focus output on every way out, and the
// axis state line.
#include "devicestore/AxisStateWidget.h"
#include "devicestore/FcousStatusDlg.h"
#include "devicestore/IOStateDlg.h"
#include "widgets/CImageButton.h"
#include "widgets/CMessageBox.h"

#include "foundation/CApp.h"
#include "foundation/MesObject.h"
#include "foundation/iniConfig.h"
#include "foundation/loadStyleFile.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "foundation/themeResources.h"
#include "widgets/tests/scriptedMessages.h"

#include "mark/markControl.h"
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Looks a widget up by both object name and class, so a widget of the right name but another class
// counts as missing. qFatal ends the run at that point; callers therefore use the result without a
// null check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// The lamps' values in the order inputs 0..4, outputs 0..2, laser 16, 21, 11, 12.
QVector<int> lamps(IOStateDlg& dialog)
{
    QVector<int> values;
    // The order of this list fixes the positions the tests index: 0 to 4 are the inputs, 5 to 7
    // the outputs, and mid(8) leaves the four laser lamps.
    for (const char* name : {"label_Input0", "label_Input1", "label_Input2", "label_Input3", "label_Input4", "label_Output0",
                             "label_Output1", "label_Output2", "label_Laser16", "label_Laser21", "label_Laser11", "label_Laser12"})
        values << child<CImageButton>(dialog, name)->getCurrentValue().toInt();
    return values;
}

// Taken from the card's own mark control, so that an event built with these parameters matches the
// device the dialog lists.
DevPar cardPar(const std::shared_ptr<QovDev>& dev) { return dev->getMarkCtrl()->getDevInfo().devPar; }

// Reads parameter set 0 anew at each call, so a test sees what a dialog has just changed or what
// load() has just brought back from the file.
QovTolmParam defaultEntry() { return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam("default"); }

// Output commands the card received, as (port mask, levels).
QList<QPair<uint, uint>> outputsSwitched(app_test::SimulatedCard& card)
{
    QList<QPair<uint, uint>> switched;
    for (const auto& c : card.card().commands(0xAA22)) {
        // Puts four bytes together with the lowest first: 10 00 00 00 in hex gives 0x10, which is
        // bit 4.
        auto le = [&c](size_t at) { return uint(c[at]) | uint(c[at + 1]) << 8 | uint(c[at + 2]) << 16 | uint(c[at + 3]) << 24; };
        // The mask and the levels are the last eight bytes of a command. The length test also
        // keeps size() - 8 from wrapping around, since the size is unsigned.
        if (c.size() >= 10)
            switched << qMakePair(le(c.size() - 8), le(c.size() - 4));
    }
    return switched;
}

}  // namespace

// The tests share one temporary home folder and the parameter set prepared in initTestCase. Each
// test that needs a card makes its own, and has to make it before the dialog under test.
class DeviceStatusTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The path has to be moved to the temporary folder before the parameter manager is used,
        // because the tests both save parameter set 0 and load it again.
        QovDirMgr::setUserPath(m_home.path().toStdString());
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        MesObject::registerMetaTypes();
        if (CApp::instance()->m_mesObject == nullptr)
            CApp::instance()->m_mesObject = new MesObject();
        // The client is created on top of m_mesObject, so that object has to exist first. Both
        // guards leave an object that is already there in place.
        if (!CApp::instance()->m_client)
            CApp::instance()->m_client = QovClientMgr::instance()->createClient(CApp::instance()->m_mesObject, ExtInfo{});
        QovParam set = QovParamMgr::instance()->getQovParam(0);
        // The entry is a copy inside a copy: it must go back into the set with setParam, and the
        // set back into the manager with setQovParam, or the change is lost.
        QovTolmParam entry = set.tolmPars.getParam("default");
        // Output 4 is what focusExits looks for as mask 1 << 4. The buzzer gets a different
        // number, 6, so that its commands cannot be mistaken for those of the focus output.
        entry.tolmExtParam.IOExtPara.fcous1Gpo.index = 4;
        entry.tolmExtParam.IOExtPara.buzzerGpo.index = 6;
        set.tolmPars.setParam(entry);
        QCOMPARE(int(QovParamMgr::instance()->setQovParam(set, 0)), 0);
    }

    // ---- I/O monitor ----

    void ioMonitorWithoutDevice()
    {
        IOStateDlg dialog;
        // The request is on while the window is open; the next test checks that closing the window
        // takes it back.
        QVERIFY(defaultEntry().tolmExtParam.bLaserState);
        QCOMPARE(child<QTableWidget>(dialog, "tabWgt_devList")->rowCount(), 0);
        QCOMPARE(child<QLineEdit>(dialog, "edit_curDev")->text(), QString());
        QCOMPARE(lamps(dialog), (QVector<int>{1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1}));
        // With no device in the list there is nothing for an event to match. Had it been taken,
        // the value 0 would have turned input lamp 0 from 1 to 0.
        dialog.on_gpio_changed(DevPar(), 0, 0);
        QCOMPARE(lamps(dialog)[0], 1);
    }

    // The dialog is destroyed as soon as it is built, so its destruction alone has to clear the
    // request and save it.
    void ioMonitorLeavesTheLaserRequestOff()
    {
        { IOStateDlg dialog; }
        QVERIFY(!defaultEntry().tolmExtParam.bLaserState);
        // Saved: a fresh load of the file says the same.
        QCOMPARE(int(QovParamMgr::instance()->load(0)), 0);
        QVERIFY(!defaultEntry().tolmExtParam.bLaserState);
    }

    void lampBits_data()
    {
        QTest::addColumn<int>("kind");  // 0 inputs, 1 outputs, 2 laser lines
        QTest::addColumn<quint64>("value");
        QTest::addColumn<QVector<int>>("shown");
        // Bit 0 belongs to the first lamp. 0x16 has bits 1, 2 and 4 set, which reads 0, 1, 1, 0, 1
        // from input 0 to input 4.
        QTest::newRow("inputs 0b10110") << 0 << quint64(0x16) << QVector<int>{0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 1};
        // 0xFFE0 has bits 5 to 15 set and bits 0 to 4 clear, so a lamp that looked at a higher bit
        // would light up here.
        QTest::newRow("inputs: only bits 0..4 shown") << 0 << quint64(0xFFE0) << QVector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1};
        QTest::newRow("outputs 0b101") << 1 << quint64(0x5) << QVector<int>{1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1};
        QTest::newRow("outputs type 7 counts as outputs") << 7 << quint64(0x2) << QVector<int>{1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 1};
        QTest::newRow("laser 0x5: 16 and 11 high") << 2 << quint64(0x5) << QVector<int>{1, 1, 1, 1, 1, 0, 0, 0, 1, 0, 1, 0};
        QTest::newRow("laser 0xA: 21 and 12 high") << 2 << quint64(0xA) << QVector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 1};
    }
    void lampBits()
    {
        QFETCH(int, kind);
        QFETCH(quint64, value);
        QFETCH(QVector<int>, shown);
        app_test::SimulatedCard card;
        IOStateDlg dialog;
        // The card was made before the dialog, which lists it on opening. Without that row the
        // events below would match nothing.
        QCOMPARE(child<QTableWidget>(dialog, "tabWgt_devList")->rowCount(), 1);
        const DevPar par = cardPar(card.dev);
        // Kind 2 has a slot of its own. Other kinds are passed on as the gpio type, which is how
        // the row with type 7 reaches the dialog.
        if (kind == 2)
            dialog.on_laserio_changed(par, value);
        else
            dialog.on_gpio_changed(par, kind, value);
        QCOMPARE(lamps(dialog), shown);
        // Events of another card change nothing.
        DevPar other = par;
        // Port, MAC and both IP fields are changed together, so the dialog can tell the cards
        // apart by whichever of them it compares. The cast wraps 65535 to 0, which still differs.
        other.port = uint16_t(par.port + 1);
        other.mac = "00:00:00:00:00:01";
        other.ip = other.linkIP = "127.0.0.2";
        // The value 0 would clear the input lamps, and in the next call the laser lamps, if the
        // dialog took the event as its own.
        dialog.on_gpio_changed(other, 0, 0);
        dialog.on_laserio_changed(other, 0);
        QCOMPARE(lamps(dialog), shown);
    }

    // A row per card: its number, identification text, FPGA version (the simulated V7 card
    // reports 5.6.7.8) and board name (a V7 card reports no sub-type).
    void deviceTableShowsTheCardsVersion()
    {
        app_test::SimulatedCard card;
        IOStateDlg dialog;
        auto* table = child<QTableWidget>(dialog, "tabWgt_devList");
        QCOMPARE(table->rowCount(), 1);
        const DevInfo info = card.dev->getMarkCtrl()->getDevInfo();
        QCOMPARE(table->item(0, 0)->text(), QString("1"));
        QCOMPARE(table->item(0, 1)->text(), QString::fromStdString(info.devId));
        QCOMPARE(table->item(0, 2)->text(), QString("5.6.7.8"));
        QCOMPARE(table->item(0, 3)->text(), QString("BTS_UNKNOW"));
    }

    // A device-link event that shortens the list takes the current index back to the first row.
    void currentIndexStaysInsideTheList()
    {
        app_test::SimulatedCard first;
        auto second = std::make_unique<app_test::SimulatedCard>("02-00-00-00-00-02");
        IOStateDlg dialog;
        auto* table = child<QTableWidget>(dialog, "tabWgt_devList");
        QCOMPARE(table->rowCount(), 2);
        // The index is moved by way of the table's selection, as a user would do it, and then read
        // back from the dialog.
        table->selectRow(1);
        QCOMPARE(dialog.currentIndex(), 1);
        // The manager has to lose the card before the link event arrives, since the event makes
        // the dialog list the cards again and the row count must fall from 2 to 1.
        QovDevMgr::instance()->removeDev(second->dev);
        dialog.on_devLink(second->par, false);
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(dialog.currentIndex(), 0);
        dialog.on_laserio_changed(cardPar(first.dev), 0x1);
        QCOMPARE(lamps(dialog).mid(8), (QVector<int>{1, 0, 0, 0}));
    }

    // -1 stands for a card without a sub-type and has a text of its own. 14 is the last number
    // with a name; 15 and -2, just outside on either side, give an empty string.
    void boardNames()
    {
        QCOMPARE(IOStateDlg::boardName(-1), QString("BTS_UNKNOW"));
        QVERIFY(!IOStateDlg::boardName(0).isEmpty());
        QVERIFY(!IOStateDlg::boardName(14).isEmpty());
        QCOMPARE(IOStateDlg::boardName(15), QString());
        QCOMPARE(IOStateDlg::boardName(-2), QString());
    }

    // ---- auto-focus ----

    void focusExits_data()
    {
        QTest::addColumn<int>("exit");  // 0 completion, 1 failure, 2 stop
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("told");
        QTest::newRow("completion") << 0 << int(QDialog::Accepted) << "Focus is complete and you can start marking";
        QTest::newRow("failure") << 1 << int(QDialog::Rejected) << "Focus failed, please focus manually";
        QTest::newRow("stop") << 2 << int(QDialog::Rejected) << "";
    }
    void focusExits()
    {
        QFETCH(int, exit);
        QFETCH(int, result);
        QFETCH(QString, told);
        app_test::SimulatedCard card;
        // With the delay at 0 the window is done when the slot returns. The test reads result()
        // right after it and does not run the event loop in between.
        ternvale::OEMIni_Set(QStringLiteral("UI"), QStringLiteral("FocusingCompletedCloseDelayed"), 0);
        // Declared outside the block so that it outlives the dialog and can still be read once the
        // dialog is gone.
        ScriptedMessages boxes;
        {
            FcousStatusDlg dialog;
            // Opening the window switches the focus output on: mask 1 << 4 = 16 with levels 16,
            // and no other command.
            QCOMPARE(outputsSwitched(card), (QList<QPair<uint, uint>>{{1u << 4, 1u << 4}}));
            // Focusing goes on: nothing switched, the window stays.
            dialog.slot_devFocusStatus(DevPar(), true);
            dialog.slot_devFcousFailStatus(DevPar(), true);  // releases the buzzer only
            QCOMPARE(outputsSwitched(card).size(), 1);
            if (exit == 0)
                dialog.slot_devFocusStatus(DevPar(), false);
            else if (exit == 1)
                dialog.slot_devFcousFailStatus(DevPar(), false);
            else
                child<QPushButton>(dialog, "btn_stop")->click();
            QCOMPARE(dialog.result(), result);
        }
        // Read after the dialog has been destroyed, so a command sent by its destructor counts
        // too. Switching off more than once is allowed; what matters is that the last command
        // takes output 4 to 0.
        const auto switched = outputsSwitched(card);
        QVERIFY(switched.size() >= 2);
        QCOMPARE(switched.last(), qMakePair(1u << 4, 0u));
        if (told.isEmpty())
            QCOMPARE(boxes.asked().size(), 0);
        else
            QCOMPARE(boxes.asked().last().text, told);
    }

    void focusWithoutDeviceStillOpens()
    {
        // With no card to send to, switching an output reports false. The window must still open
        // and take a failure event.
        QVERIFY(!FcousStatusDlg::setGpoValue(4, true));
        ScriptedMessages boxes;
        FcousStatusDlg dialog;
        dialog.slot_devFcousFailStatus(DevPar(), false);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // ---- axis state ----

    void axisState()
    {
        AxisStateWidget widget;
        QCOMPARE(child<QLabel>(widget, "label_axisID")->text(), QString("X:"));
        QCOMPARE(child<QLabel>(widget, "label_axisValue")->text(), QString("9999.99"));
        auto* left = child<QToolButton>(widget, "btn_leftLimit");
        auto* home = child<QToolButton>(widget, "btn_home");
        auto* right = child<QToolButton>(widget, "btn_rightLimit");
        QVERIFY(!left->isChecked() && !home->isChecked() && !right->isChecked());
        // The buttons are disabled and serve as lamps, which is why the click further down leaves
        // the home button checked.
        QVERIFY(!left->isEnabled());
        // The nearest float to 12.345 lies slightly above it, at about 12.3450003, so two decimals
        // give 12.35. Zero and the negative value check that the decimals are kept.
        const std::pair<float, const char*> values[] = {{12.345f, "12.35"}, {0.f, "0.00"}, {-5.5f, "-5.50"}};
        for (const auto& [value, text] : values) {
            widget.setValue(value);
            QCOMPARE(child<QLabel>(widget, "label_axisValue")->text(), QString(text));
        }
        widget.setIdName("Z:");
        QCOMPARE(child<QLabel>(widget, "label_axisID")->text(), QString("Z:"));
        widget.setHomeState(true);
        QVERIFY(home->isChecked() && !left->isChecked());
        QTest::mouseClick(home, Qt::LeftButton);  // an indicator, not a switch
        QVERIFY(home->isChecked());
        widget.setHomeState(false);
        widget.setLeftLimitState(true);
        widget.setRightLimitState(true);
        QVERIFY(left->isChecked() && right->isChecked() && !home->isChecked());
        // The width limit keeps the lamps small beside the value.
        QVERIFY(left->maximumWidth() <= 40);
    }

    void screenshots()
    {
        app_test::SimulatedCard card;
        const DevPar par = cardPar(card.dev);
        QCOMPARE(AppScreens::saveInBothLanguages("IOStateDlg",
                                                 [par] {
                                                     // Input bits 0, 2 and 4, output bit 1 and laser bits
                                                     // 0 and 2 are set, so the picture holds both lit and
                                                     // dark lamps in each group.
                                                     auto dialog = std::make_unique<IOStateDlg>();
                                                     dialog->on_gpio_changed(par, 0, 0x15);
                                                     dialog->on_gpio_changed(par, 1, 0x2);
                                                     dialog->on_laserio_changed(par, 0x5);
                                                     return dialog;
                                                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("FcousStatusDlg", [] { return std::make_unique<FcousStatusDlg>(); }), QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("AxisStateWidget",
                                                 [] {
                                                     auto widget = std::make_unique<AxisStateWidget>();
                                                     // The application's sheet draws the indicators.
                                                     widget->setStyleSheet(ternvale::loadStyleFile(ternvale::Theme_QssFilePath("main.qss")));
                                                     widget->setValue(-12.5f);
                                                     widget->setHomeState(true);
                                                     return widget;
                                                 }),
                 QStringList());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in this source file
// and not in a header.
APP_TEST_MAIN(DeviceStatusTest)
#include "deviceStatusTest.moc"
