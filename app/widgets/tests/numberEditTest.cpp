// The number validator's rules and the whole-number and decimal edits built on it.
#include "foundation/tests/appTestMain.h"

#include "widgets/CDoubleValidator.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/CNumberIntEdit.h"

#include <QFocusEvent>
#include <QHBoxLayout>

// QTest keeps the cells of a data table by meta type, so the enum is declared as one for the
// "state" column of validator_data() and the QFETCH that reads it.
Q_DECLARE_METATYPE(QValidator::State)

namespace {
// Hands the widget a focus event directly, so the focus tests need neither a shown window nor an
// active one. Only the event handlers run: the application's own idea of which widget has the
// focus does not change.
void sendFocus(QWidget* widget, QEvent::Type type)
{
    // The event may live on the stack because sendEvent() delivers it before returning and does
    // not take ownership.
    QFocusEvent event(type, Qt::OtherFocusReason);
    QApplication::sendEvent(widget, &event);
}
}  // namespace

// Qt Test runs each private slot as a test, and a slot with a partner named with "_data" once per
// row of that table. Every test builds its own edits, so none depends on what another left behind.
class NumberEditTest : public QObject {
    Q_OBJECT
private slots:
    // A row gives the range, the decimals and the input, then the expected state and the text
    // afterwards. The last column is needed because validate() takes the text by reference and may
    // change it.
    void validator_data()
    {
        QTest::addColumn<double>("bottom");
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QValidator::State>("state");
        QTest::addColumn<QString>("after");
        const auto Inv = QValidator::Invalid;
        const auto Mid = QValidator::Intermediate;
        const auto Ok = QValidator::Acceptable;

        QTest::newRow("[0,100] empty may still become a number") << 0. << 100. << 3 << "" << Mid << "";
        QTest::newRow("[0,100] lone minus: no negatives allowed") << 0. << 100. << 3 << "-" << Inv << "-";
        QTest::newRow("[0,100] minus before digits") << 0. << 100. << 3 << "-5" << Inv << "-5";
        // More digits only move a number further from zero, so a value past the far end of the
        // range is refused at once, while one that is still too near zero stays Intermediate.
        QTest::newRow("[0,100] 150 cannot come back") << 0. << 100. << 3 << "150" << Inv << "150";
        QTest::newRow("[0,100] 5") << 0. << 100. << 3 << "5" << Ok << "5";
        QTest::newRow("[0,100] top itself") << 0. << 100. << 3 << "100" << Ok << "100";
        QTest::newRow("[0,100] letters") << 0. << 100. << 3 << "5a" << Inv << "5a";
        QTest::newRow("[-10,10] lone minus") << -10. << 10. << 3 << "-" << Mid << "-";
        QTest::newRow("[-10,10] -5") << -10. << 10. << 3 << "-5" << Ok << "-5";
        QTest::newRow("[-10,10] -11") << -10. << 10. << 3 << "-11" << Inv << "-11";
        QTest::newRow("[-10,10] 11") << -10. << 10. << 3 << "11" << Inv << "11";
        // 3 lies below the bottom, but one more digit can give 30, which is inside [5,100].
        QTest::newRow("[5,100] 3 may become 30") << 5. << 100. << 3 << "3" << Mid << "3";
        QTest::newRow("[5,100] 0 may become a decimal") << 5. << 100. << 3 << "0" << Mid << "0";
        QTest::newRow("[5,100] 300") << 5. << 100. << 3 << "300" << Inv << "300";
        QTest::newRow("[-100,-5] -3 may become -30") << -100. << -5. << 3 << "-3" << Mid << "-3";
        QTest::newRow("[-100,-5] -300") << -100. << -5. << 3 << "-300" << Inv << "-300";
        // The minus can still be typed in front: 30 would become -30, inside [-100,-5], whereas
        // 300 would become -300, below the bottom.
        QTest::newRow("[-100,-5] 30 may still get its sign") << -100. << -5. << 3 << "30" << Mid << "30";
        QTest::newRow("[-100,-5] 300 cannot, even signed") << -100. << -5. << 3 << "300" << Inv << "300";
        QTest::newRow("3 decimals: a trailing zero is dropped") << -10. << 10. << 3 << "2.5000" << Ok << "2.500";
        // Of the five decimals one zero goes, which leaves 2.5000 with four, still one too many.
        // The state is therefore Invalid although the text has been changed.
        QTest::newRow("3 decimals: one zero per call") << -10. << 10. << 3 << "2.50000" << Inv << "2.5000";
        QTest::newRow("3 decimals: a fourth digit") << -10. << 10. << 3 << "2.5001" << Inv << "2.5001";
        QTest::newRow("3 decimals: exactly three") << -10. << 10. << 3 << "2.125" << Ok << "2.125";
        QTest::newRow("integer: a point after a digit") << -10. << 10. << 0 << "1." << Inv << "1.";
        QTest::newRow("integer: a zero after the point") << -10. << 10. << 0 << "1.0" << Inv << "1.0";
        QTest::newRow("leading point skips the decimals check") << 0. << 10. << 0 << ".5" << Ok << ".5";
        QTest::newRow("lone point does not convert") << 0. << 10. << 3 << "." << Inv << ".";
    }
    void validator()
    {
        QFETCH(double, bottom);
        QFETCH(double, top);
        QFETCH(int, decimals);
        QFETCH(QString, input);
        QFETCH(QValidator::State, state);
        QFETCH(QString, after);
        CDoubleValidator validator(bottom, top, decimals, nullptr);
        // The cursor stands behind the last character, as after typing. validate() takes it by
        // reference, so it has to be a variable.
        int pos = input.size();
        QCOMPARE(validator.validate(input, pos), state);
        QCOMPARE(input, after);
    }

    // What the validator makes of real typing: refused keys leave the text as it was.
    void typing_data()
    {
        QTest::addColumn<bool>("integer");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        // Only the point is refused; the 5 after it still arrives and joins the digits, so 12.5
        // ends as 125.
        QTest::newRow("integer edit takes no point") << true << "12.5" << "125";
        QTest::newRow("decimal edit drops a surplus zero") << false << "1.2340" << "1.234";
        // 2.500 is accepted on the way, and the final 1 would be a fourth decimal that is not a
        // zero, so the text stays at 2.500.
        QTest::newRow("decimal edit refuses a fourth decimal") << false << "2.5001" << "2.500";
        QTest::newRow("decimal edit refuses letters") << false << "4x2" << "42";
    }
    void typing()
    {
        QFETCH(bool, integer);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        std::unique_ptr<QLineEdit> edit;
        if (integer)
            edit = std::make_unique<CNumberIntEdit>();
        else
            edit = std::make_unique<CNumberDoubleEdit>();
        // One key event goes out per character, so the validator judges every text on the way:
        // "4", then "4x", which is refused, then "42".
        QTest::keyClicks(edit.get(), keys);
        QCOMPARE(edit->text(), shown);
    }

    void constructionLeavesTextAndPlaceholderEmpty()
    {
        CNumberIntEdit whole;
        CNumberDoubleEdit decimal;
        QCOMPARE(whole.text(), QString());
        QCOMPARE(whole.placeholderText(), QString());
        QCOMPARE(whole.property("Edit").toString(), QString("Number"));
        QCOMPARE(whole.value(), 0);
        // No range has been set yet, so this also pins the decimals an edit starts with: 1.5 is
        // shown with three.
        decimal.setValue(1.5);
        QCOMPARE(decimal.text(), QString("1.500"));
    }

    void setRangeClampsAndShowsTheRange()
    {
        CNumberIntEdit whole;
        // The edit is still empty, which reads as 0, and the new range lifts that to its bottom,
        // 1.
        whole.setRange(1, 10, 4);  // whole-number edits ignore the decimals
        QCOMPARE(whole.text(), QString("1"));
        QCOMPARE(whole.placeholderText(), QString("[1, 10]"));

        CNumberDoubleEdit decimal;
        decimal.setValue(12.25);
        // 12.25 is pulled down to the top, 5, and written anew with the two decimals of the new
        // range, which the placeholder uses as well.
        decimal.setRange(-5, 5, 2);
        QCOMPARE(decimal.text(), QString("5.00"));
        QCOMPARE(decimal.placeholderText(), QString("[-5.00, 5.00]"));
    }

    void setValueOutOfRange()
    {
        CNumberIntEdit edit;
        edit.setRange(0, 10, 0);
        edit.setValue(7);
        bool ok = true;
        // With an answer pointer a value outside the range is refused: the flag turns false and
        // the 7 stays.
        edit.setValue(50, &ok);
        QVERIFY(!ok);
        QCOMPARE(edit.text(), QString("7"));
        // The refused call left the flag false, so it must be raised again before the next one.
        ok = true;
        edit.setValue(3, &ok);
        QVERIFY(ok);  // never set to true, left as the caller had it
        QCOMPARE(edit.text(), QString("3"));
        // Without an answer pointer the same 50 is not refused but clamped to the top, 10.
        edit.setValue(50, nullptr);
        QCOMPARE(edit.text(), QString("10"));
    }

    // The ends of the range are inside it: only what lies beyond them is refused. The decimal
    // edit runs on [-2.5, 7.5], the whole-number edit on [-2, 7]; both start at 1.
    void setValueWithAnAnswerAtTheEnds_data()
    {
        QTest::addColumn<double>("decimal");
        QTest::addColumn<int>("whole");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("decimalShown");
        QTest::addColumn<QString>("wholeShown");
        QTest::newRow("bottom itself") << -2.5 << -2 << true << "-2.50" << "-2";
        QTest::newRow("top itself") << 7.5 << 7 << true << "7.50" << "7";
        // A refused value leaves the text from the earlier setValue(1), which each edit shows in
        // its own format, "1.00" and "1".
        QTest::newRow("just below the bottom") << -2.51 << -3 << false << "1.00" << "1";
        QTest::newRow("just above the top") << 7.51 << 8 << false << "1.00" << "1";
        QTest::newRow("inside") << 3.25 << 3 << true << "3.25" << "3";
    }
    void setValueWithAnAnswerAtTheEnds()
    {
        QFETCH(double, decimal);
        QFETCH(int, whole);
        QFETCH(bool, taken);
        QFETCH(QString, decimalShown);
        QFETCH(QString, wholeShown);
        CNumberDoubleEdit decimalEdit;
        decimalEdit.setRange(-2.5, 7.5, 2);
        decimalEdit.setValue(1);
        bool ok = true;
        decimalEdit.setValue(decimal, &ok);
        QCOMPARE(ok, taken);
        QCOMPARE(decimalEdit.text(), decimalShown);

        CNumberIntEdit wholeEdit;
        wholeEdit.setRange(-2, 7, 0);
        wholeEdit.setValue(1);
        // Raised again because the decimal edit may have lowered it; otherwise a whole-number edit
        // that failed to refuse would go unnoticed in the refused rows.
        ok = true;
        wholeEdit.setValue(whole, &ok);
        QCOMPARE(ok, taken);
        QCOMPARE(wholeEdit.text(), wholeShown);
    }

    void value_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("whole");
        QTest::addColumn<double>("decimal");
        // Both edits on the range [-5, 5].
        QTest::newRow("letters read as 0") << "abc" << 0 << 0.;
        QTest::newRow("truncated toward zero") << "3.9" << 3 << 3.9;
        QTest::newRow("negative truncated toward zero") << "-3.9" << -3 << -3.9;
        // -7.9 is cut to -7 and then clamped to -5 in the whole-number edit; the decimal edit
        // clamps it directly.
        QTest::newRow("clamped after truncation") << "-7.9" << -5 << -5.;
        // 1e300 is far beyond int, where a plain cast from double has no defined result, yet the
        // whole-number edit must still answer with its top.
        QTest::newRow("huge number clamped") << "1e300" << 5 << 5.;
    }
    void value()
    {
        QFETCH(QString, text);
        QFETCH(int, whole);
        QFETCH(double, decimal);
        CNumberIntEdit wholeEdit;
        CNumberDoubleEdit decimalEdit;
        wholeEdit.setRange(-5, 5, 0);
        decimalEdit.setRange(-5, 5, 3);
        // setText() puts in text that typing would not let through, which is how value() gets to
        // see letters and numbers out of range.
        wholeEdit.setText(text);
        decimalEdit.setText(text);
        QCOMPARE(wholeEdit.value(), whole);
        QCOMPARE(decimalEdit.value(), decimal);
    }

    void lettersClampedIntoARangeWithoutZero()
    {
        CNumberDoubleEdit edit;
        edit.setRange(2, 8, 1);
        // Letters read as 0, which lies below this range, so value() answers with the bottom, 2.
        edit.setText("xyz");
        QCOMPARE(edit.value(), 2.0);
    }

    void emptiedFieldGetsItsLastTextBack()
    {
        CNumberIntEdit edit;
        edit.setRange(0, 100, 0);
        edit.setValue(42);
        // The text present at FocusIn, here 42, is what an emptied field would get back at
        // FocusOut.
        sendFocus(&edit, QEvent::FocusIn);
        edit.setText("17");
        sendFocus(&edit, QEvent::FocusOut);
        QCOMPARE(edit.text(), QString("17"));  // a typed value stays

        sendFocus(&edit, QEvent::FocusIn);  // remembers "17"
        edit.clear();
        sendFocus(&edit, QEvent::FocusOut);
        QCOMPARE(edit.text(), QString("17"));

        edit.setValue(64);  // a value set while focused becomes the last text
        // No FocusIn was sent since 17 was restored, so 64 can only be known from the setValue()
        // call, and clear() must not wipe it.
        edit.clear();
        sendFocus(&edit, QEvent::FocusOut);
        QCOMPARE(edit.text(), QString("64"));
    }

    // A form's least width for the field is raised when a value needs more, never lowered:
    // layouts take that width before the field's own hint.
    void aGivenLeastWidthGrowsWithTheValue()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        // Created without a parent; adding it to the layout makes the window its parent, which
        // deletes it.
        auto* edit = new CNumberDoubleEdit;
        edit->setMinimumWidth(40);
        layout->addWidget(edit);
        // The stretch shares the spare width of the window, so the field does not simply fill it.
        layout->addStretch();
        edit->setText("1");
        QCOMPARE(edit->minimumWidth(), 40);
        edit->setText("-99999999.000");
        // This is the width of the characters alone. The field also needs room around them, hence
        // the strict comparison below.
        const int need = edit->fontMetrics().horizontalAdvance(edit->text());
        QVERIFY2(edit->minimumWidth() > need, qPrintable(QString::number(edit->minimumWidth())));
        // The layout gives the field its real width once the window is shown, so width() is
        // checked only after that.
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(edit->width() > need);
        const int grown = edit->minimumWidth();
        edit->setText("2");
        QCOMPARE(edit->minimumWidth(), grown);
    }
};

APP_TEST_MAIN(NumberEditTest)
#include "numberEditTest.moc"
