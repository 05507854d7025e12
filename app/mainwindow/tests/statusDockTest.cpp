// The status strip: the link line, the timed message line driven tick by tick, the job
// counters from a scripted source (a long job's time is a duration that does not wrap), the
// total written to parameter set 0, the pointer position and the screenshots.
#include "mainwindow/StatusDock.h"

#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"

#include "qovlink/qovParamMgr.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// name is the object name of a QLabel below the dock. The pointer found is used unchecked, so the
// dock must have a label of that name; findChild gives null for a name or type that does not
// match.
QString labelText(const StatusDock& dock, const char* name)
{
    return dock.findChild<QLabel*>(name)->text();
}

QString editText(const StatusDock& dock, const char* name)
{
    return dock.findChild<QLineEdit*>(name)->text();
}

}  // namespace

// Each test function builds a dock of its own, so no message or label text carries over from one
// to the next. Two things outlive a dock: the counter source, which is static and reset in
// cleanup(), and the total in parameter set 0.
class StatusDockTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this after each test function and each data row. The source is set on the class,
    // not on a dock, so without the reset the scripted numbers of one row would still be in place
    // for the next test.
    void cleanup() { StatusDock::setCounterSource({}); }

    void linkLine_data()
    {
        QTest::addColumn<int>("commType");
        QTest::addColumn<bool>("linked");
        QTest::addColumn<QString>("line");
        QTest::newRow("network") << int(COMM_UDP) << true << "192.168.1.20 Device is Linked";
        QTest::newRow("usb") << int(COMM_USB) << true << "USB Device is Linked";
        // The address is set on the card in all three rows. The USB row and this one therefore
        // show that it is left out on purpose; here the blank before "Device" stays where the
        // address would stand.
        QTest::newRow("lost") << int(COMM_UDP) << false << " Device not Linked";
    }

    void linkLine()
    {
        QFETCH(int, commType);
        QFETCH(bool, linked);
        QFETCH(QString, line);
        StatusDock dock;
        DevPar card;
        card.commType = CommType(commType);
        card.ip = "192.168.1.20";
        dock.on_devLink(card, linked);
        QCOMPARE(labelText(dock, "label_connect"), line);
    }

    // The last argument of setMsg() tells a one-off (false) from a rotating message (true). No
    // test waits for the timer: calling on_msg_timeout() stands for one elapsed period, so the
    // order of messages does not depend on the machine's speed.
    void oneOffMessagesShowAtOnceAndLastOnePeriod()
    {
        StatusDock dock;
        dock.setMsg("first", 1, MsgInfo, false);
        QCOMPARE(labelText(dock, "label_msg"), QString("first"));
        QVERIFY(dock.messageTimer().isActive());
        QCOMPARE(dock.messageTimer().interval(), StatusDock::kMessagePeriodMs);
        // A second one-off replaces it at once.
        dock.setMsg("second", 2, MsgInfo, false);
        QCOMPARE(labelText(dock, "label_msg"), QString("second"));
        dock.on_msg_timeout();  // one period later
        QCOMPARE(labelText(dock, "label_msg"), QString());
        QVERIFY(!dock.messageTimer().isActive());
    }

    void rotatingMessagesTakeTurns()
    {
        StatusDock dock;
        dock.setMsg("A", 10, MsgInfo, true);
        dock.setMsg("B", 11, MsgInfo, true);
        QCOMPARE(labelText(dock, "label_msg"), QString("A"));  // the first record's turn
        // A one-off waits for its turn, shows for one period and is gone.
        dock.setMsg("once", 12, MsgError, false);
        // Posting the one-off moves the line on from A to B at once. The one-off itself comes with
        // the second tick, after A, and is then dropped, so the ticks give A, once, B, A, B.
        QCOMPARE(labelText(dock, "label_msg"), QString("B"));
        const QStringList expected{"A", "once", "B", "A", "B"};
        QStringList shown;
        for (int i = 0; i < expected.size(); ++i) {
            dock.on_msg_timeout();
            shown << labelText(dock, "label_msg");
        }
        QCOMPARE(shown, expected);
        // Posting under a pending key replaces its text without a new record.
        dock.setMsg("A2", 10, MsgInfo, true);
        QStringList afterReplace;
        for (int i = 0; i < 4; ++i) {
            dock.on_msg_timeout();
            afterReplace << labelText(dock, "label_msg");
        }
        // B and the new text alternate strictly. A second record under key 10 would show up as the
        // old "A" or as a third turn within these four ticks.
        QCOMPARE(afterReplace, QStringList({"B", "A2", "B", "A2"}));
        // The last tick left A2 on the line, so this removes the message being shown. B has to
        // take its place at once, without waiting for the next tick.
        dock.removeMsg(10);
        QCOMPARE(labelText(dock, "label_msg"), QString("B"));
        dock.on_msg_timeout();
        QCOMPARE(labelText(dock, "label_msg"), QString("B"));  // a single rotating message stays
        QVERIFY(dock.messageTimer().isActive());
        dock.removeMsg(99);  // unknown key: nothing changes
        QCOMPARE(labelText(dock, "label_msg"), QString("B"));
        dock.removeMsg(11);
        QCOMPARE(labelText(dock, "label_msg"), QString());
        QVERIFY(!dock.messageTimer().isActive());
    }

    // A message under key 0 is posted as rotating here and still shows for one period only: the
    // first tick gives "zero", and from then on "other" stays alone.
    void keyZeroNeverRotates()
    {
        StatusDock dock;
        dock.setMsg("other", 5, MsgInfo, true);
        dock.setMsg("zero", 0, MsgInfo, true);
        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            dock.on_msg_timeout();
            shown << labelText(dock, "label_msg");
        }
        QCOMPARE(shown, QStringList({"zero", "other", "other", "other"}));
    }

    void jobCounters_data()
    {
        QTest::addColumn<bool>("device");
        QTest::addColumn<int>("parts");
        QTest::addColumn<qulonglong>("micros");
        QTest::addColumn<QString>("part");
        QTest::addColumn<QString>("time");
        // The time reads hours:minutes:seconds:milliseconds, with only the last part padded.
        // 65,250,000 µs are 65.25 s, thus 0 h, 1 min, 5 s and 250 ms.
        QTest::newRow("a minute and some") << true << 12 << 65250000ull << "12" << "0:1:5:250";
        // 2^32 µs is 71.6 minutes: a longer job keeps counting.
        QTest::newRow("past 32 bits") << true << 3 << 5000000000ull << "3" << "1:23:20:000";
        // 360,000,000,000 µs are 360,000 s, exactly 100 hours: the hours run on past 24 and no
        // days are split off.
        QTest::newRow("past a day") << true << 900 << 360000000000ull << "900" << "100:0:0:000";
        // The source returns false here, so its 7 parts and 9000 µs must not be shown; taken over,
        // they would read "7" and "0:0:0:009".
        QTest::newRow("no device") << false << 7 << 9000ull << "0" << "0:0:0:000";
    }

    void jobCounters()
    {
        QFETCH(bool, device);
        QFETCH(int, parts);
        QFETCH(qulonglong, micros);
        QFETCH(QString, part);
        QFETCH(QString, time);
        StatusDock::setCounterSource([=](int& p, uint64_t& us) {
            p = parts;
            us = micros;
            return device;
        });
        StatusDock dock;
        dock.slot_devMarkDataChanged(DevPar(), MarkDataType(2));  // not the counters: ignored
        // "00:00:00" is the text a new dock starts with. It differs from a counted zero,
        // "0:0:0:000", so the check also notices a zero written by the ignored notice.
        QCOMPARE(editText(dock, "edit_Time"), QString("00:00:00"));
        dock.slot_devMarkDataChanged(DevPar(), kMarkDataCounters);
        QCOMPARE(editText(dock, "edit_Part"), part);
        QCOMPARE(editText(dock, "edit_Time"), time);

        // The slot is called by its name, which works whatever its access. The scripted source
        // still reports the old numbers, so in the rows with a device the zeros come from the
        // reset and not from a new reading.
        QMetaObject::invokeMethod(&dock, "on_btn_Reset_clicked");
        QCOMPARE(editText(dock, "edit_Part"), QString("0"));
        QCOMPARE(editText(dock, "edit_Time"), QString("0:0:0:000"));
    }

    void totalIsStoredInParameterSetZero_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<uint>("stored");
        QTest::newRow("in range") << "25" << "25" << 25u;
        QTest::newRow("not a number") << "x" << "1" << 1u;
        QTest::newRow("below one") << "0" << "1" << 1u;
    }

    void totalIsStoredInParameterSetZero()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(uint, stored);
        StatusDock dock;
        auto* edit = dock.findChild<QLineEdit*>("edit_Count");
        QCOMPARE(edit->text(), QString::number(QovParamMgr::instance()->getQovParam(0).ctrlData.markCount));
        // setText() passes by the validator and does not finish the edit. The handler is therefore
        // called by name below and has to correct "x" and "0" to 1 itself, in the field as well as
        // in the stored total.
        edit->setText(typed);
        QMetaObject::invokeMethod(&dock, "on_edit_Count_editingFinished");
        QCOMPARE(edit->text(), shown);
        QCOMPARE(QovParamMgr::instance()->getQovParam(0).ctrlData.markCount, stored);
    }

    void totalAcceptsOnlyOneToNineHundredNinetyNine()
    {
        StatusDock dock;
        auto* edit = dock.findChild<QLineEdit*>("edit_Count");
        edit->clear();
        // Typed keys do pass the field's input limits, so the fourth digit is refused. The "0" set
        // further down goes round them, and only hasAcceptableInput() tells that it is out of
        // range.
        QTest::keyClicks(edit, "1234");
        QCOMPARE(edit->text(), QString("123"));
        edit->setText("0");
        QVERIFY(!edit->hasAcceptableInput());
    }

    void pointerPosition()
    {
        StatusDock dock;
        dock.on_mousePositionChanged(QPointF(12.5, -3));
        QCOMPARE(labelText(dock, "label_position"), QString("(12.500,-3.000)"));
    }

    void screenshots()
    {
        // The source must be in place before the dock gets its counters notice below, as that is
        // when the numbers are read. The values are those of the first jobCounters row.
        StatusDock::setCounterSource([](int& p, uint64_t& us) {
            p = 12;
            us = 65250000;
            return true;
        });
        QCOMPARE(AppScreens::saveInBothLanguages("StatusDock",
                                                 [] {
                                                     auto dock = std::make_unique<StatusDock>();
                                                     dock->resize(1500, 34);
                                                     DevPar card;
                                                     card.commType = COMM_UDP;
                                                     card.ip = "192.168.1.20";
                                                     dock->on_devLink(card, true);
                                                     dock->slot_devMarkDataChanged(card, kMarkDataCounters);
                                                     dock->on_mousePositionChanged(QPointF(12.5, -3));
                                                     dock->setMsg("Job finished", 1, MsgInfo, false);
                                                     return dock;
                                                 }),
                 QStringList());
    }
};

APP_TEST_MAIN(StatusDockTest)
#include "statusDockTest.moc"
