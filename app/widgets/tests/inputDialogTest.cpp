// The input box: what a record shows, the answers of showInput from the GUI thread and from a
// worker thread, the scripted front end, and a screenshot.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "modalAnswer.h"
#include "scriptedInputs.h"

#include "widgets/CInputDialog.h"
#include "widgets/CLineEdit.h"

#include <QLabel>
#include <QPushButton>

#include <atomic>

namespace {

// Finds the edit by its object name. The result is null if the form renames it, and the callers
// here use it without a check.
CLineEdit* editOf(QDialog* dialog)
{
    return dialog->findChild<CLineEdit*>("edit_text");
}

// Types into the line edit, then presses the button.
ModalAnswer::Action typeAndClick(QString typed, const char* button)
{
    // The text is captured by value because the action runs long after this function has returned.
    // The button name is kept as a bare pointer, so pass a string literal.
    return [typed, button](QDialog* dialog) {
        // Clearing first makes the typed text the whole content, whatever the box was filled with.
        editOf(dialog)->clear();
        QTest::keyClicks(editOf(dialog), typed);
        ModalAnswer::click(button)(dialog);
    };
}

}  // namespace

// The first tests build the dialog directly and press its buttons without running it. The later
// ones go through the static showInput, which blocks, so the answer has to be arranged before the
// call.
class InputDialogTest : public QObject {
    Q_OBJECT
private slots:
    void recordSetsUpTheBox()
    {
        CInputDialog::InputSet set;
        set.title = "Serial number";
        set.hint = "Next serial:";
        set.text = "A-100";
        set.noText = "Skip";
        set.yesText = "Use";
        CInputDialog dialog(set, nullptr);
        QCOMPARE(dialog.windowTitle(), QString("Serial number"));
        QCOMPARE(dialog.findChild<QLabel*>("label_hint")->text(), QString("Next serial:"));
        QCOMPARE(dialog.getText(), QString("A-100"));
        QCOMPARE(dialog.findChild<QPushButton*>("btn_no")->text(), QString("Skip"));
        QCOMPARE(dialog.findChild<QPushButton*>("btn_yes")->text(), QString("Use"));
        QVERIFY(dialog.findChild<QPushButton*>("btn_yes")->isDefault());
        // 0 means not answered yet; the negative button makes it 1 and the positive one 2.
        QCOMPARE(dialog.getRes(), 0);
        // The default record: catalogue texts and both buttons.
        const CInputDialog::InputSet defaults;
        // The value 3 is both bits of the button mask: 1 for the negative button and 2 for the
        // positive.
        QCOMPARE(defaults.buttons, 3);
        QCOMPARE(defaults.noText, QString("Cancel"));
        QCOMPARE(defaults.yesText, QString("Confirm"));
        QCOMPARE(defaults.hint, QString("Please input:"));
        QVERIFY(defaults.geometry.isNull());
    }

    void buttonsMaskChoosesTheButtons_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("no");
        QTest::addColumn<bool>("yes");
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("negative only") << 1 << true << false;
        QTest::newRow("positive only") << 2 << false << true;
        QTest::newRow("both") << 3 << true << true;
    }
    void buttonsMaskChoosesTheButtons()
    {
        QFETCH(int, buttons);
        QFETCH(bool, no);
        QFETCH(bool, yes);
        CInputDialog::InputSet set;
        set.buttons = buttons;
        CInputDialog dialog(set, nullptr);
        // isHidden is asked rather than isVisible because the dialog is never shown, and the
        // children of an unshown dialog count as not visible in any case.
        QCOMPARE(!dialog.findChild<QPushButton*>("btn_no")->isHidden(), no);
        QCOMPARE(!dialog.findChild<QPushButton*>("btn_yes")->isHidden(), yes);
    }

    void geometryOnlyWhenValid()
    {
        CInputDialog::InputSet set;
        CInputDialog atFormSize(set, nullptr);
        // A null rectangle leaves the size from the form in force instead of shrinking the box to
        // nothing.
        QCOMPARE(atFormSize.size(), QSize(306, 143));
        set.geometry = QRect(120, 80, 400, 180);
        CInputDialog placed(set, nullptr);
        QCOMPARE(placed.geometry(), QRect(120, 80, 400, 180));
    }

    void passwordAndMask()
    {
        CInputDialog::InputSet set;
        set.password = true;
        CInputDialog hidden(set, nullptr);
        QCOMPARE(editOf(&hidden)->echoMode(), QLineEdit::Password);
        QTest::keyClicks(editOf(&hidden), "s3cret");
        QCOMPARE(hidden.getText(), QString("s3cret"));  // the clear text

        // The mask comes after the (empty) text, so its blanks show from the start.
        set = CInputDialog::InputSet();
        set.inputMask = "000-000;_";
        CInputDialog masked(set, nullptr);
        QCOMPARE(editOf(&masked)->echoMode(), QLineEdit::Normal);
        // Each 0 in the mask is an optional digit and the character after the semicolon stands for
        // blanks, so an empty edit shows "___-___".
        QCOMPARE(editOf(&masked)->displayText(), QString("___-___"));
        set.text = "123456";
        CInputDialog formatted(set, nullptr);
        // The six digits fill the six places and the mask puts in the dash. getText returns the
        // text with that separator, not the bare digits.
        QCOMPARE(formatted.getText(), QString("123-456"));
    }

    // Only a dialog built with a text pointer writes the text there.
    void positiveButtonWritesThroughTheTextPointer()
    {
        QString target = "unchanged";
        CInputDialog::InputSet set;
        set.text = "typed";
        CInputDialog withPointer(set, &target, nullptr);
        QTest::mouseClick(withPointer.findChild<QPushButton*>("btn_yes"), Qt::LeftButton);
        QCOMPARE(target, QString("typed"));
        // getRes and the dialog's own result use different numbers: the positive button gives 2
        // here, while QDialog::Accepted is 1.
        QCOMPARE(withPointer.getRes(), 2);
        QCOMPARE(withPointer.result(), int(QDialog::Accepted));

        CInputDialog withoutPointer(set, nullptr);
        QTest::mouseClick(withoutPointer.findChild<QPushButton*>("btn_no"), Qt::LeftButton);
        QCOMPARE(withoutPointer.getRes(), 1);
        QCOMPARE(withoutPointer.getText(), QString("typed"));
    }

    // The same answers from both threads: 2 with the typed text, otherwise 1 with the text as
    // it was.
    void showInputAnswers_data()
    {
        QTest::addColumn<Caller>("caller");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<ModalAnswer::Action>("action");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QString>("text");
        // Every case runs from both threads, so the table holds six rows per caller, twelve in
        // all.
        for (Caller caller : {Caller::Gui, Caller::Worker}) {
            const char* on = callerName(caller);
            // Returns the new row by reference so that the values can be streamed into it, in the
            // order of the columns above. newRow copies the name, so the temporary string may go.
            auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow(qPrintable(QString("%1, %2").arg(on, name)));
            };
            row("confirm") << caller << 3 << typeAndClick("LOT-42", "btn_yes") << 2 << "LOT-42";
            row("confirm only button") << caller << 2 << typeAndClick("7", "btn_yes") << 2 << "7";
            row("cancel") << caller << 3 << typeAndClick("LOT-42", "btn_no") << 1 << "before";
            row("escape") << caller << 3 << ModalAnswer::escape() << 1 << "before";
            row("close control") << caller << 3 << ModalAnswer::closeWindow() << 1 << "before";
            // With mask 0 there is no button to press, yet the box can still be closed, and that
            // counts as a refusal.
            row("no buttons, escape") << caller << 0 << ModalAnswer::escape() << 1 << "before";
        }
    }
    void showInputAnswers()
    {
        QFETCH(Caller, caller);
        QFETCH(int, buttons);
        QFETCH(ModalAnswer::Action, action);
        QFETCH(int, expected);
        QFETCH(QString, text);

        // Written by the calling thread and read in the GUI thread while the box is open, hence
        // atomic. -1 is none of the answers, so it marks a call that has not returned.
        std::atomic<int> result{-1};
        bool callerWaited = false;
        QThread* boxThread = nullptr;
        QString title;
        QPointer<QDialog> box;
        // Must exist before showInput is called, because that call does not return until something
        // closes the box.
        ModalAnswer answer([&](QDialog* dialog) {
            box = dialog;
            // If the result is still -1 while the box is open, showInput is really blocking its
            // caller, on the worker thread too.
            callerWaited = result == -1;
            boxThread = dialog->thread();
            title = dialog->windowTitle();
            action(dialog);
        });
        QString entered = "before";
        // The text goes in and out through "entered": a confirmed box replaces it, and a refused
        // one must leave "before" in place even if something was typed.
        auto ask = [&] {
            CInputDialog::InputSet set;
            set.title = "Keyboard input";
            set.buttons = buttons;
            result = CInputDialog::showInput(set, entered, nullptr);
        };
        QVERIFY(runFrom(caller, ask));

        QCOMPARE(result.load(), expected);
        QCOMPARE(entered, text);
        QVERIFY(callerWaited);
        QCOMPARE(boxThread, qApp->thread());
        QCOMPARE(title, QString("Keyboard input"));
        // The wait keeps events running, so a deletion that is put off until the event loop can
        // still happen; the QPointer then turns null.
        QTRY_VERIFY(box.isNull());  // deleted when closed
    }

    void scriptedFrontEndAnswersInPlaceOfTheBox()
    {
        // The answers are used up in order: a string confirms with that text, nullopt cancels. No
        // ModalAnswer is set up here, so a real box would keep showInput waiting.
        ScriptedInputs inputs({QString("scripted"), std::nullopt});
        QString entered = "before";
        int confirmed = 0, cancelled = 0;
        QVERIFY(runOnWorker([&] { confirmed = CInputDialog::showInput({}, entered, nullptr); }));
        QCOMPARE(confirmed, 2);
        QCOMPARE(entered, QString("scripted"));
        CInputDialog::InputSet set;
        set.hint = "Operator:";
        // The second question comes from the GUI thread, the first from a worker. The cancel
        // returns 1 and leaves the earlier "scripted" text in place.
        cancelled = CInputDialog::showInput(set, entered, nullptr);
        QCOMPARE(cancelled, 1);
        QCOMPARE(entered, QString("scripted"));
        // Both records are kept, the cancelled one too. The first was passed as {}, so it shows
        // the default hint.
        const QList<CInputDialog::InputSet> asked = inputs.asked();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].hint, QString("Please input:"));
        QCOMPARE(asked[1].hint, QString("Operator:"));
    }

    void screenshot()
    {
        CInputDialog::InputSet set;
        set.title = "Keyboard input";
        set.hint = "Serial number of the part:";
        set.text = "SN-2026-00417";
        CInputDialog dialog(set, nullptr);
        // show() returns at once where exec() would wait for an answer, so the picture can be
        // taken straight away.
        dialog.show();
        app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "CInputDialog");
    }
};

APP_TEST_MAIN(InputDialogTest)
#include "inputDialogTest.moc"
