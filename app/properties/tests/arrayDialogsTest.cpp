// The array dialogs: the record's fields through present and fetch, the count clamps while
// typing, the type pages, and the quick forms' ranges and direction.
#include "foundation/tests/appTestMain.h"
#include "properties/ArrayCircularDialog.h"
#include "properties/ArrayDialog.h"
#include "properties/ArrayRectangleDialog.h"
#include "properties/ArrayUi.h"
#include "themedScreens.h"
#include "widgets/CImageButton.h"
#include "widgets/CNumberDoubleEdit.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

// Widgets are reached by object name through findChild and used without a null check, so renaming
// one in a form crashes the test instead of failing a comparison. Each test builds its own dialogs
// and shares no state with the others.
class ArrayDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Three switches give eight codes, 0 to 7. Each code is split into its switches and joined
    // again, and must come back unchanged.
    void directionCodeRoundTrips()
    {
        for (int d = 0; d < 8; ++d) {
            bool a = false, b = false, c = false;
            ArrayUi::toVaule(ArrayUi::RectDirection(d), a, b, c);
            QCOMPARE(int(ArrayUi::toDirection(a, b, c)), d);
        }
        // The loop would still pass if both functions agreed on a different bit order. This ties
        // one code down: first and third set, second clear, gives 5.
        QCOMPARE(int(ArrayUi::toDirection(true, false, true)), 5);
    }

    // Fills a record, shows it with setParam, presses OK and compares what getParam returns. 29 is
    // 11101 in binary: its low three bits read 5, the direction expected below, and the other two
    // bits go with the dual button and the centre choice.
    void flagsAndFieldsRoundTrip()
    {
        ArrayDialog d;
        ArrayParam p;
        // Starts switched off, so that the check after OK proves that OK itself sets it.
        p.enabled = false;
        p.disableSeriChange = true;
        p.rect.flags = 29 | 0x40;  // bits 0, 2, 3, 4 and one that carries nothing here
        p.rect.rowCount = 3;
        p.rect.colCount = 4;
        p.rect.rowDistIncrease = 12.5;
        p.rect.colDistIncrease = 7.25;
        p.circular.count = 6;
        p.circular.radius = 20;
        p.circular.clockwise = true;
        p.circular.startAngle = 45;
        p.circular.angleIncrease = 60;
        d.setMode(true);
        d.setParam(p);
        // The dialog is never shown, so isVisible would be false for every widget; isVisibleTo
        // tells whether this one was hidden explicitly. Its value must still survive, as the check
        // of disableSeriChange after OK demands.
        QVERIFY(!d.findChild<QCheckBox*>("check_disableSerialModify")->isVisibleTo(&d));
        auto* direction = d.findChild<CImageButton*>("tool_rect_direction");
        QCOMPARE(direction->getCurrentValue().toInt(), 5);  // "arraydir_ver_righttop.png"
        QCOMPARE(d.findChild<CImageButton*>("tool_rect_dual")->getCurrentValue().toBool(), true);
        QVERIFY(d.findChild<QRadioButton*>("radio_rect_center")->isChecked());
        // The horizontal spacing edit carries rowDistIncrease, not colDistIncrease, and shows two
        // decimals.
        QCOMPARE(d.findChild<CNumberDoubleEdit*>("edit_rect_horSpace")->text(), QStringLiteral("12.50"));

        d.findChild<QPushButton*>("btn_ok")->click();
        const ArrayParam out = d.getParam();
        QVERIFY(out.enabled);  // OK always switches the array on
        // Bit 6 has no widget, so fetch has to change its own bits in the held flags and leave the
        // rest: 29 plus 64 comes back as 93.
        QCOMPARE(int(out.rect.flags), 29 | 0x40);
        QVERIFY(out.disableSeriChange);
        QCOMPARE(int(out.rect.rowCount), 3);
        QCOMPARE(int(out.rect.colCount), 4);
        QCOMPARE(out.rect.rowDistIncrease, 12.5);
        QCOMPARE(out.rect.colDistIncrease, 7.25);
        QCOMPARE(int(out.circular.count), 6);
        QCOMPARE(out.circular.radius, 20.0);
        QVERIFY(out.circular.clockwise);
        QCOMPARE(out.circular.startAngle, 45.0);
        QCOMPARE(out.circular.angleIncrease, 60.0);
        QCOMPARE(int(out.type), int(kArrayRect));
        QVERIFY(!d.isInnerArray());

        // Values beyond the ranges are shown and handed back clamped.
        p.circular.radius = 5000;
        // An angle past the limit is cut, not wrapped round: 400 becomes 360, not 40.
        p.circular.startAngle = 400;
        d.setParam(p);
        // Called without OK, to read the clamped widget values back into the record that getParam
        // returns.
        d.fetch();
        QCOMPARE(d.getParam().circular.radius, 1000.0);
        QCOMPARE(d.getParam().circular.startAngle, 360.0);
    }

    // Counts on the rectangle page stay between 1 and 255, while the circle takes up to 1000. The
    // last row checks that a value in range is left alone.
    void countsAreHeldWhileTyping_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("zero across") << "edit_rect_horCount" << "0" << "1";
        QTest::newRow("300 across") << "edit_rect_horCount" << "300" << "255";
        QTest::newRow("300 down") << "edit_rect_verCount" << "300" << "255";
        QTest::newRow("1500 on the circle") << "edit_circle_count" << "1500" << "1000";
        QTest::newRow("in range") << "edit_circle_count" << "12" << "12";
    }

    void countsAreHeldWhileTyping()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        ArrayDialog d;
        auto* e = d.findChild<CNumberDoubleEdit*>(edit);
        // The text as it stands after an edit (the validator may refuse some keystrokes, a
        // paste still arrives whole).
        e->setText(typed);
        // setText does not send textEdited, which Qt keeps for edits by the user, so the signal is
        // sent by hand to run the clamp.
        emit e->textEdited(typed);
        QCOMPARE(e->text(), shown);
    }

    // The type in the record picks both the page and the radio button. A click then turns the page
    // at once, but the record takes the new type only on OK.
    void typeChoiceSwitchesPages()
    {
        ArrayDialog d;
        ArrayParam p;
        p.type = kArrayCircular;
        d.setParam(p);
        auto* stack = d.findChild<QStackedWidget*>("stackedWidget");
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_circle"));
        QVERIFY(d.findChild<QRadioButton*>("radio_circle")->isChecked());
        d.findChild<QRadioButton*>("radio_rect")->click();
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_rect"));
        d.findChild<QCheckBox*>("check_InnerArray")->setChecked(true);
        d.findChild<QPushButton*>("btn_ok")->click();
        QCOMPARE(int(d.getParam().type), int(kArrayRect));
        QVERIFY(d.isInnerArray());

        // Cancel leaves the held record as it was.
        ArrayDialog c;
        c.setParam(p);
        c.findChild<QRadioButton*>("radio_rect")->click();
        c.findChild<QPushButton*>("btn_cancel")->click();
        QCOMPARE(int(c.getParam().type), int(kArrayCircular));
        QVERIFY(!c.getParam().enabled);
    }

    void quickFormsHandBackTheirRecord()
    {
        ArrayRectangleDialog r;
        // No setParam came before, so this is the count a new form offers.
        QCOMPARE(r.findChild<QSpinBox*>("edit_rect_horCount")->value(), 2);
        auto* horSpace = r.findChild<QDoubleSpinBox*>("edit_rect_horSpace");
        horSpace->setValue(250);  // beyond the toolkit's default 99.99
        // One zero count is enough: across stays 2, down is 0, and OK hands back a record with
        // enabled false. The full dialog differs, as it raises a typed 0 to 1.
        r.findChild<QSpinBox*>("edit_rect_verCount")->setValue(0);
        r.findChild<QPushButton*>("btn_ok")->click();
        QCOMPARE(r.getParam().rect.rowDistIncrease, 250.0);
        QVERIFY(!r.getParam().enabled);
        QCOMPARE(int(r.getParam().type), int(kArrayRect));
        QVERIFY((r.getParam().rect.flags & RectArrayParam::kCenterDistanceBit) == 0);

        ArrayCircularDialog c;
        // A new record runs counter-clockwise, and the form shows it so.
        QVERIFY(c.findChild<QRadioButton*>("Counterclockwise")->isChecked());
        // Both 120 and 300 lie above the spin box default of 99.99, so they come back whole only
        // if the form has set wider ranges.
        c.findChild<QDoubleSpinBox*>("edit_circle_angleSpace")->setValue(120);
        c.findChild<QDoubleSpinBox*>("edit_circle_radius")->setValue(300);
        c.findChild<QPushButton*>("btn_ok")->click();
        ArrayParam out = c.getParam();
        QVERIFY(!out.circular.clockwise);
        QCOMPARE(out.circular.angleIncrease, 120.0);
        QCOMPARE(out.circular.radius, 300.0);
        QCOMPARE(int(out.type), int(kArrayCircular));
        QVERIFY(out.enabled);

        // A zero count switches the array off, yet the other choices are still fetched: the
        // clockwise setting comes back with it.
        ArrayCircularDialog zero;
        zero.findChild<QSpinBox*>("edit_circle_count")->setValue(0);
        zero.findChild<QRadioButton*>("Clockwise")->setChecked(true);
        zero.findChild<QPushButton*>("btn_ok")->click();
        QVERIFY(!zero.getParam().enabled);
        QVERIFY(zero.getParam().circular.clockwise);
    }

    void screenshots()
    {
        // Each entry is a function that makes the window, not a finished window, so
        // saveThemedScreens decides when it is built.
        const QList<QPair<QString, std::function<std::unique_ptr<QWidget>()>>> windows = {
            {"ArrayDialog", [] { return std::unique_ptr<QWidget>(std::make_unique<ArrayDialog>()); }},
            {"ArrayDialog_circle",
             [] {
                 auto d = std::make_unique<ArrayDialog>();
                 ArrayParam p;
                 p.type = kArrayCircular;
                 d->setParam(p);
                 return std::unique_ptr<QWidget>(std::move(d));
             }},
            {"ArrayRectangleDialog", [] { return std::unique_ptr<QWidget>(std::make_unique<ArrayRectangleDialog>()); }},
            {"ArrayCircularDialog", [] { return std::unique_ptr<QWidget>(std::make_unique<ArrayCircularDialog>()); }}};
        // A failed QCOMPARE leaves the test at once, so the windows after the first faulty one are
        // not checked in that run.
        for (const auto& w : windows)
            QCOMPARE(properties_test::saveThemedScreens(w.first, w.second), QStringList());
    }
};

// The Q_OBJECT class stands in a .cpp file, so the moc output has to be included after it.
APP_TEST_MAIN(ArrayDialogsTest)
#include "arrayDialogsTest.moc"
