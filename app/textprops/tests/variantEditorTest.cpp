// The variable content editor and the data-source element dialog: list operations through real
// buttons, the dialog answered as an operator would, and what leaves the dialog.
#include "foundation/styleText.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "textprops/VariantBaseWidget.h"
#include "textprops/VariantFixWidget.h"
#include "textprops/VariantWidget.h"
#include "textprops/VarintSettingDialog.h"
#include "widgets/tests/modalAnswer.h"

#include "datafeed/datafeedMgr.h"
#include "datafeed/fixedData.h"
#include "datafeed/keyboardData.h"
#include "datafeed/sequenceData.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>

namespace {

// Parameters go in before initialize, so the element returned is ready for use. The kind lands in
// fixedType: 0 is plain text, 1 a line break, which the list shows by name instead of by its
// content.
std::shared_ptr<DatafeedEntity> fixedText(const wchar_t* text, uint8_t kind = 0)
{
    auto element = std::make_shared<FixedDataEntity>();
    FixedDataParam param;
    param.content = text;
    param.fixedType = kind;
    element->changeParam(param);
    element->initialize();
    return element;
}

// Files each element under its own uuid, the pairing the tests later expect from the editor's list
// as well.
DatafeedEntityList listOf(std::initializer_list<std::shared_ptr<DatafeedEntity>> elements)
{
    DatafeedEntityList list;
    for (const auto& e : elements)
        list.append(e->uuid(), e);
    return list;
}

QStringList rows(VariantWidget& editor)
{
    QStringList texts;
    auto* list = editor.findChild<QListWidget*>("list_variant");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// QVERIFY2 returns from this helper alone: a missing button is recorded as a failure and not
// dereferenced, while the calling test runs on. Qt ignores click() on a disabled button, so the
// enabled state counts too.
void click(QWidget& owner, const char* name)
{
    auto* button = owner.findChild<QAbstractButton*>(name);
    QVERIFY2(button != nullptr, name);
    button->click();
}

int currentRow(VariantWidget& editor)
{
    return editor.findChild<QListWidget*>("list_variant")->currentRow();
}

}  // namespace

// Qt Test runs the slots in declaration order within one process, and each test builds its own
// editor or dialog. Where a button opens a modal dialog, a ModalAnswer is set up before the click,
// because the click returns only after the dialog has closed. Spies on signal_edit count reported
// changes, so a refused or cancelled operation must leave the count alone.
class VariantEditorTest : public QObject {
    Q_OBJECT
private slots:
    // The SDK installs the creator at start-up; clones are made through it.
    void initTestCase() { DatafeedMgr::setDatafeedCreator(std::make_shared<DatafeedCreator>()); }

    void newEditorShowsAnEmptyPlainContent()
    {
        VariantWidget editor;
        QVERIFY(editor.datafeedList().empty());
        QVERIFY(editor.content().empty());
        QVERIFY(!editor.findChild<QCheckBox*>("check_variable")->isChecked());
        QVERIFY(editor.findChild<QWidget*>("widget_variant")->isHidden());
        QVERIFY(editor.findChild<QLabel*>("label_fontValidPrompt")->isHidden());
    }

    void increaseWithOkAppendsTheFixedTextDefault()
    {
        VariantWidget editor;
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        ModalAnswer answer(ModalAnswer::click("btn_ok"));
        click(editor, "btn_var_add");
        // The dialog opens on its fixed text page, whose default content is TEXT; OK without
        // typing takes that default.
        QCOMPARE(rows(editor), QStringList{"Fixed Text:TEXT"});
        QCOMPARE(edits.count(), 1);
        QCOMPARE(editor.datafeedList().front().first, editor.datafeedList().front().second->uuid());
    }

    void cancelledIncreaseAddsNothing()
    {
        VariantWidget editor;
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        ModalAnswer answer(ModalAnswer::click("btn_cancel"));
        click(editor, "btn_var_add");
        QVERIFY(editor.datafeedList().empty());
        QCOMPARE(edits.count(), 0);
    }

    void lineBreakIsListedByName()
    {
        VariantWidget editor;
        // The second element has content as well, to show that kind 1 wins: its row reads Line
        // break and its text does not appear.
        DatafeedEntityList list = listOf({fixedText(L"A"), fixedText(L"ignored", 1)});
        editor.setDatafeedList(list);
        editor.setUseSourceList(true);
        editor.present();
        QCOMPARE(rows(editor), (QStringList{"Fixed Text:A", "Fixed Text:Line break"}));
    }

    void enablingTheListShrinksTheContentBoxAndUncheckingRestoresIt()
    {
        VariantWidget editor;
        editor.resize(338, 452);
        editor.show();
        // Lets the event loop lay out the shown window; without it, the height read next might not
        // be the one the layout assigns.
        QTest::qWait(10);
        auto* box = editor.findChild<QPlainTextEdit*>("edit_content");
        const int before = box->height();
        box->clearFocus();  // leaving the box reports an edit of its own
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        editor.findChild<QCheckBox*>("check_variable")->click();
        QCOMPARE(edits.count(), 1);
        QVERIFY(editor.isUseSourceList());
        QVERIFY(!editor.findChild<QWidget*>("widget_variant")->isHidden());
        QVERIFY(!box->isEnabled());
        QCOMPARE(box->maximumHeight(), 2 * ternvale::CalcOneEmSize());
        editor.findChild<QCheckBox*>("check_variable")->click();
        QVERIFY(box->isEnabled());
        // The height measured before the first click comes back as the maximum height, so the box
        // returns to its former size and not to an unlimited one.
        QCOMPARE(box->maximumHeight(), before);
    }

    void watchedTypingAndLeavingTheBoxAreReported()
    {
        VariantWidget editor;
        editor.setWatchTextChangeEvent(true);
        QSignalSpy typed(&editor, &VariantWidget::signal_textchanged);
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        editor.setContent(L"abc");
        QCOMPARE(typed.count(), 1);
        QCOMPARE(editor.content(), std::wstring(L"abc"));
        auto* box = editor.findChild<QPlainTextEdit*>("edit_content");
        // A hand-made event reaches the box whether or not the window has the real focus.
        // sendEvent delivers it before returning, so the edit count can be checked at once.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
        QCOMPARE(edits.count(), 1);
    }

    void moveAndRemoveKeepTheRightRowCurrent()
    {
        VariantWidget editor;
        DatafeedEntityList list = listOf({fixedText(L"A"), fixedText(L"B"), fixedText(L"C")});
        editor.setDatafeedList(list);
        editor.setUseSourceList(true);
        editor.present();
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        auto* view = editor.findChild<QListWidget*>("list_variant");

        // Row 2 is C; moved up, it swaps with B and gives A, C, B. The current row follows the
        // element to 1, so another click would move the same element again.
        view->setCurrentRow(2);
        click(editor, "btn_var_moveup");
        QCOMPARE(rows(editor), (QStringList{"Fixed Text:A", "Fixed Text:C", "Fixed Text:B"}));
        QCOMPARE(currentRow(editor), 1);

        view->setCurrentRow(2);
        click(editor, "btn_var_movedown");  // the last row goes nowhere
        QCOMPARE(rows(editor), (QStringList{"Fixed Text:A", "Fixed Text:C", "Fixed Text:B"}));
        view->setCurrentRow(0);
        click(editor, "btn_var_moveup");  // nor does the first
        // Still the one edit from the successful move: the two clicks at the ends of the list are
        // not reported.
        QCOMPARE(edits.count(), 1);

        click(editor, "btn_var_movedown");
        QCOMPARE(rows(editor), (QStringList{"Fixed Text:C", "Fixed Text:A", "Fixed Text:B"}));
        QCOMPARE(currentRow(editor), 1);

        // Removing C from row 0 leaves A and B without a current row. The selection does not slip
        // to a neighbour, so a repeated click cannot remove a second element.
        view->setCurrentRow(0);
        click(editor, "btn_var_remove");
        QCOMPARE(rows(editor), (QStringList{"Fixed Text:A", "Fixed Text:B"}));
        QCOMPARE(currentRow(editor), -1);
        QCOMPARE(edits.count(), 3);
        click(editor, "btn_var_remove");  // no current row: nothing
        // No ModalAnswer is set up for these clicks, so the test also depends on no dialog opening
        // while no row is current.
        click(editor, "btn_var_edit");
        QCOMPARE(editor.datafeedList().size(), size_t(2));
        QCOMPARE(edits.count(), 3);
        // The caller's list still holds all three elements.
        QCOMPARE(list.size(), size_t(3));
    }

    void reviseReplacesTheElementAndLeavesTheOriginalUntouched()
    {
        VariantWidget editor;
        auto original = fixedText(L"old");
        DatafeedEntityList list = listOf({original});
        editor.setDatafeedList(list);
        editor.setUseSourceList(true);
        editor.present();
        editor.findChild<QListWidget*>("list_variant")->setCurrentRow(0);
        // The field is looked up inside the page named VariantFixWidget, which keeps the search
        // away from equally named fields elsewhere in the dialog.
        ModalAnswer answer([](QDialog* dialog) {
            auto* page = dialog->findChild<QWidget*>("VariantFixWidget");
            auto* edit = page->findChild<QLineEdit*>("edit_content");
            QCOMPARE(edit->text(), QString("old"));
            edit->setText("new");
            dialog->findChild<QAbstractButton*>("btn_ok")->click();
        });
        click(editor, "btn_var_edit");
        QCOMPARE(rows(editor), QStringList{"Fixed Text:new"});
        // The revised entry holds a new element, filed under that element's own new uuid. The
        // original, still held by the test, keeps its data, which shows that the dialog works on a
        // copy.
        const auto& entry = editor.datafeedList().front();
        QVERIFY(entry.first != original->uuid());
        QCOMPARE(entry.first, entry.second->uuid());
        QCOMPARE(original->getData(), std::wstring(L"old"));
    }

    void reviseOfAKindWithoutPageKeepsTheElement()
    {
        VariantWidget editor;
        // Keyboard is none of the five kinds the dialog offers, and no answer is prepared, so the
        // edit button must return without waiting for one.
        auto keyboard = std::make_shared<KeyboardDataEntity>();
        DatafeedEntityList list = listOf({keyboard});
        editor.setDatafeedList(list);
        editor.setUseSourceList(true);
        editor.present();
        editor.findChild<QListWidget*>("list_variant")->setCurrentRow(0);
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        click(editor, "btn_var_edit");
        QCOMPARE(edits.count(), 0);
        // Compares pointers: the entry must be the same object, not an equal copy. The conversion
        // to the base type gives both sides the one type that QCOMPARE needs.
        QCOMPARE(editor.datafeedList().front().second, std::shared_ptr<DatafeedEntity>(keyboard));
    }

    void dialogListsFiveKindsWithFixedTextFirst()
    {
        VarintSettingDialog dialog;
        QStringList labels;
        for (auto* radio : dialog.findChild<QWidget*>("widget_type")->findChildren<QRadioButton*>())
            labels << radio->text();
        QCOMPARE(labels, (QStringList{"Fixed Text", "Sequence", "Date", "Time", "File"}));
        QCOMPARE(dialog.currentWidget()->objectName(), QString("VariantFixWidget"));
        QVERIFY(dialog.findChild<QWidget*>("widget_type")->findChildren<QRadioButton*>().front()->isChecked());
    }

    void switchingKindsKeepsTheEntriesOfEachPage()
    {
        VarintSettingDialog dialog;
        dialog.currentWidget()->findChild<QLineEdit*>("edit_content")->setText("typed");
        auto radios = dialog.findChild<QWidget*>("widget_type")->findChildren<QRadioButton*>();
        // Position 1 is Sequence and position 0 Fixed Text, the order checked in the test before.
        // The fixed text page lives on while another is shown, so its text survives the way there
        // and back.
        radios[1]->click();
        QCOMPARE(dialog.currentWidget()->objectName(), QString("VariantSerialNumberWidget"));
        radios[0]->click();
        QCOMPARE(dialog.currentWidget()->findChild<QLineEdit*>("edit_content")->text(), QString("typed"));
    }

    void eachGetParamIsANewElementWithEqualSettings()
    {
        VarintSettingDialog dialog;
        auto first = dialog.getParam();
        auto second = dialog.getParam();
        QVERIFY(first && second);
        // Lists are keyed by uuid, so two results of one dialog must differ from each other and
        // from the page's own element, although their settings are equal.
        QVERIFY(first->uuid() != second->uuid());
        QVERIFY(first->uuid() != dialog.currentWidget()->getEntity()->uuid());
        QCOMPARE(first->getData(), second->getData());
        QCOMPARE(first->getData(), std::wstring(L"TEXT"));
    }

    void setParamShowsACopyOfASequenceElement()
    {
        auto original = std::make_shared<SequenceDataEntity>();
        // The values 5, 7 and 50 all differ, so one that ends up in the wrong field shows in the
        // checks below.
        SequenceDataParam param;
        param.startValue = 5;
        param.currentValue = 7;
        param.endValue = 50;
        original->changeParam(param);
        original->initialize();
        VarintSettingDialog dialog;
        dialog.setParam(original);
        QCOMPARE(dialog.currentWidget()->objectName(), QString("VariantSerialNumberWidget"));
        auto* page = dialog.currentWidget();
        QCOMPARE(page->findChild<QLineEdit*>("edit_currentIndex")->text(), QString("7"));
        // The dialog is not executed here; clicking OK directly still sets the Accepted result,
        // and the settings can be read after it.
        dialog.findChild<QAbstractButton*>("btn_ok")->click();
        auto result = dialog.getParam();
        QVERIFY(result->uuid() != original->uuid());
        // The downcast holds because the sequence page is current. The reference stays valid as
        // long as result keeps the element alive.
        const auto& got = static_cast<const SequenceDataParam&>(result->getParam());
        QCOMPARE(got.startValue, int64_t(5));
        QCOMPARE(got.currentValue, int64_t(7));
        QCOMPARE(got.endValue, int64_t(50));
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void registeringAKindTwiceKeepsTheFirstPage()
    {
        VarintSettingDialog dialog;
        QWidget* first = dialog.findChild<QStackedWidget*>("widget_container")->widget(0);
        auto* second = new VariantFixWidget;
        // Fixed text already has a page, so this call must change nothing: there are still five
        // buttons, and choosing the kind brings up the first page.
        dialog.pushWidget(kDatafeedFixed, second);
        QCOMPARE(dialog.findChild<QWidget*>("widget_type")->findChildren<QRadioButton*>().size(), 5);
        dialog.setCurrentWidgetType(kDatafeedFixed);
        QCOMPARE(static_cast<QWidget*>(dialog.currentWidget()), first);
        // The refused page was not taken over by the dialog and has no parent, so the test still
        // owns it.
        delete second;
    }

    // Every text an operator sees comes from the catalogue: no Chinese in English, and in Chinese
    // no English text that the catalogue translates.
    void textsFollowTheLanguage()
    {
        // findChildren does not look at visibility, so texts on pages that are not showing are
        // gathered too.
        const auto texts = [](QWidget& window) {
            QStringList all;
            for (auto* button : window.findChildren<QAbstractButton*>())
                all << button->text();
            for (auto* label : window.findChildren<QLabel*>())
                all << label->text();
            all << window.windowTitle();
            return all;
        };
        CUiPropertyObj::setLanguageDirection(":/Resources/lang");
        QVERIFY(CUiPropertyObj::setCurrentLanguage("tr_chs"));
        {
            // Both windows are built after the language switch and destroyed before the switch
            // back, so neither lives through a change.
            VarintSettingDialog dialog;
            QCOMPARE(dialog.windowTitle(), QString::fromUtf8("可变元素"));
            // On a string list, contains matches whole texts; a longer text that merely includes
            // one of these words does not count.
            for (const char* english : {"Confirm", "Cancel", "Fixed Text", "Sequence"})
                QVERIFY2(!texts(dialog).contains(english), qPrintable(english));
            VariantWidget editor;
            QVERIFY(!texts(editor).contains("Enable variable text"));
        }
        // The slots that follow run in the same process, so English is put back for them.
        QVERIFY(CUiPropertyObj::setCurrentLanguage("tr_en"));
    }

    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("VarintSettingDialog", [] {
            return std::make_unique<VarintSettingDialog>();
        }), QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("VariantWidget", [] {
            auto editor = std::make_unique<VariantWidget>();
            editor->resize(338, 452);
            editor->show();
            // The window is laid out before the list is enabled, the same order as in the test
            // that measures the content box.
            QTest::qWait(10);
            auto sequence = std::make_shared<SequenceDataEntity>();
            sequence->initialize();
            DatafeedEntityList list = listOf({fixedText(L"LOT-"), sequence, fixedText(L"", 1)});
            editor->setDatafeedList(list);
            editor->setUseSourceList(true);
            editor->present();
            return editor;
        }), QStringList());
    }
};

APP_TEST_MAIN(VariantEditorTest)
#include "variantEditorTest.moc"
