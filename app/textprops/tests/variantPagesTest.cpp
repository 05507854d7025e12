// The data-source settings pages: what present shows, what fetch writes back, and the fields
// that pass through untouched.
#include "foundation/tests/appTestMain.h"
#include "pageChildren.h"
#include "textprops/VariantDateWidget.h"
#include "textprops/VariantFileWidget.h"
#include "textprops/VariantFixWidget.h"
#include "textprops/VariantSerialNumberWidget.h"
#include "textprops/VariantTimeWidget.h"
#include "widgets/tests/modalAnswer.h"

#include "datafeed/datafeedMgr.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>

#include <set>

namespace {

using textprops_test::child;
using textprops_test::paramOf;

}  // namespace

// Most tests follow one path: a record goes into the page's own element with changeParam, present
// shows it in the controls, fetch writes the controls back, and paramOf reads the result. Changed
// controls reach the record at fetch, so leaving that call out would compare the old record. Names
// changed through the name dialog are the exception: they are in the record without a fetch by the
// test.
class VariantPagesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { DatafeedMgr::setDatafeedCreator(std::make_shared<DatafeedCreator>()); }

    void eachPageKeepsOneElementOfItsOwn()
    {
        VariantFixWidget fix;
        VariantFileWidget file;
        VariantSerialNumberWidget sequence;
        VariantDateWidget date;
        VariantTimeWidget time;
        // Repeated calls must hand out the same element, since the tests below change it through
        // one call and read it through another.
        QCOMPARE(fix.getEntity(), fix.getEntity());
        std::set<std::string> uuids;
        // The pages have different types, so the list names the base class explicitly. The set
        // drops duplicates; a size of 5 therefore proves that no two pages share a uuid.
        for (VariantBaseWidget* page : std::initializer_list<VariantBaseWidget*>{&fix, &file, &sequence, &date, &time})
            uuids.insert(page->getEntity()->uuid());
        QCOMPARE(uuids.size(), size_t(5));
        QCOMPARE(int(file.getEntity()->type()), int(kDatafeedFile));
        QCOMPARE(int(time.getEntity()->type()), int(kDatafeedTime));
    }

    void fixedTextLineBreakKeepsTheTypedText()
    {
        VariantFixWidget page;
        QCOMPARE(child<QLineEdit>(page, "edit_content")->text(), QString("TEXT"));
        QVERIFY(child<QRadioButton>(page, "radio_text")->isChecked());
        child<QLineEdit>(page, "edit_content")->setText("abc");
        // Choosing the line break changes the kind but not the content: the data becomes a newline
        // while abc stays in the record, ready for a switch back to text.
        child<QRadioButton>(page, "radio_breakLine")->click();
        page.fetch();
        page.getEntity()->initialize();
        QCOMPARE(page.getEntity()->getData(), std::wstring(L"\n"));
        QCOMPARE(paramOf<FixedDataParam>(page).content, std::wstring(L"abc"));

        FixedDataParam odd;
        // Kind 5 belongs to neither button, so present leaves both clear. Fetch then stores 1, the
        // line break kind, so an unknown kind does not survive a confirm.
        odd.fixedType = 5;
        page.getEntity()->changeParam(odd);
        page.present();
        QVERIFY(!child<QRadioButton>(page, "radio_text")->isChecked());
        QVERIFY(!child<QRadioButton>(page, "radio_breakLine")->isChecked());
        page.fetch();
        QCOMPARE(int(paramOf<FixedDataParam>(page).fixedType), 1);
    }

    void filePageDefaultsAndTypeSwitchClearsThePath()
    {
        VariantFileWidget page;
        QVERIFY(child<QRadioButton>(page, "radio_txt")->isChecked());
        QVERIFY(child<QWidget>(page, "edit_columnIndex")->isHidden());
        QVERIFY(!child<QWidget>(page, "check_readAll")->isHidden());
        QCOMPARE(child<QLineEdit>(page, "edit_currentIndex")->text(), QString("1"));
        QCOMPARE(child<QLineEdit>(page, "edit_markIndex")->text(), QString("0"));

        FileDataParam stored;
        stored.filePath = "/data/list.txt";
        page.getEntity()->changeParam(stored);
        page.present();
        QCOMPARE(child<QLineEdit>(page, "edit_filePath")->text(), QString("/data/list.txt"));
        // Changing the type does two things at once: the path is emptied, and the column field
        // takes the place of the read-all box. The type reads 3 afterwards.
        child<QRadioButton>(page, "radio_excel")->click();
        QVERIFY(child<QLineEdit>(page, "edit_filePath")->text().isEmpty());
        QVERIFY(!child<QWidget>(page, "edit_columnIndex")->isHidden());
        QVERIFY(child<QWidget>(page, "check_readAll")->isHidden());
        QCOMPARE(int(page.getFileTypeUi()), 3);
        // A click on the type already chosen clears the path too.
        child<QLineEdit>(page, "edit_filePath")->setText("/data/book.xlsx");
        // Qt emits clicked but not toggled when a checked radio button is clicked again, so the
        // clearing cannot rest on toggled alone.
        child<QRadioButton>(page, "radio_excel")->click();
        QVERIFY(child<QLineEdit>(page, "edit_filePath")->text().isEmpty());
    }

    void fileFieldsNotShownPassThroughAndCsvBecomesText()
    {
        VariantFileWidget page;
        FileDataParam stored;
        // CSV has no button of its own, so neither is checked after present, and fetch stores type
        // 1, the text type. The other fields get distinct values to show that fetch writes into
        // the existing record and does not start from a fresh one.
        stored.fileType = FileDataParam::kCsv;
        stored.startLine = 4;
        stored.endLine = 40;
        stored.sheetNo = 2;
        stored.codecType = 3;
        stored.currentLine = 6;
        stored.enabelSplit = true;
        page.getEntity()->changeParam(stored);
        page.present();
        QVERIFY(!child<QRadioButton>(page, "radio_txt")->isChecked());
        QVERIFY(!child<QRadioButton>(page, "radio_excel")->isChecked());
        page.fetch();
        const auto& got = paramOf<FileDataParam>(page);
        QCOMPARE(int(got.fileType), 1);
        QCOMPARE(got.startLine, uint64_t(4));
        QCOMPARE(got.endLine, uint64_t(40));
        QCOMPARE(got.sheetNo, uint64_t(2));
        QCOMPARE(int(got.codecType), 3);
        QCOMPARE(got.currentLine, uint64_t(6));
        QVERIFY(got.enabelSplit);
    }

    void sequenceNewPageFetchesThreeResetsAndDefaults()
    {
        VariantSerialNumberWidget page;
        QVERIFY(child<QGroupBox>(page, "group_leadZero")->isChecked());
        page.fetch();
        const auto& got = paramOf<SequenceDataParam>(page);
        // A new page writes three reset entries even though none is in use; each is disabled with
        // time 0.
        QCOMPARE(got.timeReset.size(), size_t(3));
        for (const TimeSet& t : got.timeReset) {
            QVERIFY(!t.enable);
            QCOMPARE(t.time, uint32_t(0));
        }
        QVERIFY(got.filterMap.empty());
        // The lead-zero group is checked on a new page, and that is stored as the text 0.
        QCOMPARE(got.leadingText, std::wstring(L"0"));
        QCOMPARE(int(got.numberSystem), 2);
        QCOMPARE(got.endValue, int64_t(100));
    }

    void sequenceFilterTable()
    {
        // An entry is a star directly followed by digits and ends at the first other character. In
        // x*7y*8 the x and y are skipped, giving 7 and 8; *12abc gives 12. A number without a
        // star, or with a space after it as in * 5, gives nothing.
        const struct {
            const char* text;
            std::vector<std::wstring> entries;
        } cases[] = {
            {"*4\n*13", {L"4", L"13"}},
            {"4\n13\n* 5", {}},
            {"*12abc", {L"12"}},
            {"x*7y*8", {L"7", L"8"}},
            {"", {}},
        };
        for (const auto& c : cases)
            QVERIFY2(VariantSerialNumberWidget::parseFilter(c.text) == c.entries, c.text);

        VariantSerialNumberWidget page;
        SequenceDataParam stored;
        // The round trip: entries are stored without the star, shown one per line with it, and
        // parsed back to the same list.
        stored.filterMap = {L"4", L"13"};
        page.getEntity()->changeParam(stored);
        page.present();
        QCOMPARE(child<QPlainTextEdit>(page, "edit_filter")->toPlainText(), QString("*4\n*13"));
        page.fetch();
        QVERIFY(paramOf<SequenceDataParam>(page).filterMap == stored.filterMap);
    }

    void sequenceResetTimesRadixAndFill()
    {
        VariantSerialNumberWidget page;
        SequenceDataParam stored;
        // Reset times are seconds since midnight: 30600 is 8 * 3600 + 30 * 60, shown as 8:30:00.
        // Only one entry is stored, and fetch fills up to three with disabled ones.
        stored.timeReset = {{true, 30600}};
        // The page knows a lead zero but no other fill character, so # comes back as 0.
        stored.leadingText = L"#";
        stored.numberSystem = 77;  // no item: the selection stays
        stored.suffixText = L"-X";
        page.getEntity()->changeParam(stored);
        page.present();
        QCOMPARE(child<QTimeEdit>(page, "timeEdit_reset1")->time().toString("H:mm:ss"), QString("8:30:00"));
        page.fetch();
        // A copy and not a reference, because the variable is assigned again after the second
        // fetch.
        auto got = paramOf<SequenceDataParam>(page);
        QCOMPARE(got.timeReset.size(), size_t(3));
        QVERIFY(got.timeReset[0].enable);
        QCOMPARE(got.timeReset[0].time, uint32_t(30600));
        QVERIFY(!got.timeReset[1].enable);
        QCOMPARE(got.leadingText, std::wstring(L"0"));
        QCOMPARE(int(got.numberSystem), 2);
        QCOMPARE(got.suffixText, std::wstring(L"-X"));

        // Five entries are more than the page handles; fetch brings them down to three.
        stored.timeReset.assign(5, TimeSet{true, 60});
        page.getEntity()->changeParam(stored);
        page.present();
        auto* radix = child<QComboBox>(page, "combo_radix");
        // The item is found by its text, so the test does not depend on its position in the box.
        // Choosing it stores number system 4.
        radix->setCurrentIndex(radix->findText("16-base-big"));
        page.fetch();
        got = paramOf<SequenceDataParam>(page);
        QCOMPARE(got.timeReset.size(), size_t(3));
        QCOMPARE(int(got.numberSystem), 4);
    }

    void dateLabelsComeFromTheGivenDay()
    {
        // The day is passed in, so the expected labels do not change with the date on which the
        // test runs. Month and day appear without a leading zero: 3 and 5.
        VariantDateWidget page(nullptr, QDate(2026, 3, 5));
        QCOMPARE(child<QRadioButton>(page, "radio_yearLong")->text(), QString("Year-2026"));
        QCOMPARE(child<QRadioButton>(page, "radio_yearShort")->text(), QString("Year-26"));
        QCOMPARE(child<QRadioButton>(page, "radio_month")->text(), QString("Month-3"));
        QCOMPARE(child<QRadioButton>(page, "radio_day")->text(), QString("Day-5"));
        QCOMPARE(child<QRadioButton>(page, "radio_monthSign")->text(), QString("Month-A"));
        QCOMPARE(child<QRadioButton>(page, "radio_weekday")->text(), QString("Weekday"));
        QVERIFY(child<QRadioButton>(page, "radio_yearLong")->isChecked());
    }

    void dateWeekdayNamesAreKeyedLikeTheWeekdayNumber()
    {
        VariantDateWidget page;
        auto* weekdays = child<QListWidget>(page, "list_signWeekday");
        QCOMPARE(weekdays->count(), 7);
        // The rows run from Monday as 1 to Sunday as 7, whereas the record keeps Sunday at entry
        // 0; the renaming test covers that difference.
        QCOMPARE(weekdays->item(0)->text(), QString("Day 1 = Mon"));
        QCOMPARE(weekdays->item(6)->text(), QString("Day 7 = Sun"));
        QCOMPARE(child<QListWidget>(page, "list_signMonth")->item(11)->text(), QString("Month 12 = Dec"));
        // A year can reach into a 53rd week, so the list has one row more than 52. The year list
        // starts out empty.
        QCOMPARE(child<QListWidget>(page, "list_signWeekOfYear")->count(), 53);
        QCOMPARE(child<QListWidget>(page, "list_signYear")->count(), 0);
    }

    void dateConfirmKeepsOneElementAndSignedOffsets()
    {
        VariantDateWidget page;
        DateDataParam stored;
        // The page has one choice, so of these two elements only the first, the month name, is
        // left after fetch, and it loses its prefix and suffix.
        stored.elements = {{DateElement::kMonthName, "p", "s"}, {DateElement::kDay, "", ""}};
        stored.dateShifts[0] = -1;
        // Beyond the page's range: 150 comes back as 99, while -1 and -3 keep their sign and
        // value.
        stored.dateShifts[1] = 150;
        stored.dateShifts[2] = -3;
        stored.flags.enableShift = 1;
        stored.flags.calendar = DateDataParamFlags::kCalendarHijri;
        page.getEntity()->changeParam(stored);
        page.present();
        QVERIFY(child<QRadioButton>(page, "radio_monthSign")->isChecked());
        QCOMPARE(child<QStackedWidget>(page, "stackedWidget")->currentWidget()->objectName(), QString("page_signMonth"));
        // Switching the offsets off clears the flag but not the numbers, so they are still there
        // when it is switched on again. The calendar flag must not be touched by this.
        child<QGroupBox>(page, "group_offsetEnable")->setChecked(false);
        page.fetch();
        const auto& got = paramOf<DateDataParam>(page);
        QCOMPARE(got.elements.size(), size_t(1));
        QCOMPARE(int(got.elements[0].type), int(DateElement::kMonthName));
        QVERIFY(got.elements[0].prefixText.empty() && got.elements[0].suffixText.empty());
        QCOMPARE(got.dateShifts[0], -1);
        QCOMPARE(got.dateShifts[1], 99);
        QCOMPARE(got.dateShifts[2], -3);
        QCOMPARE(int(got.flags.enableShift), 0);
        QCOMPARE(int(got.flags.calendar), int(DateDataParamFlags::kCalendarHijri));
    }

    void dateResetPutsTheOffsetsBackToZero()
    {
        VariantDateWidget page;
        DateDataParam stored;
        stored.dateShifts[0] = 2;
        stored.dateShifts[1] = -4;
        stored.dateShifts[2] = 9;
        stored.flags.enableShift = 1;
        page.getEntity()->changeParam(stored);
        page.present();
        // Reset clears the three offset fields and leaves the switch on, which is why enableShift
        // is still 1 after fetch.
        child<QAbstractButton>(page, "btn_reset")->click();
        // The record changes only when the page is confirmed.
        QCOMPARE(paramOf<DateDataParam>(page).dateShifts[1], -4);
        page.fetch();
        const auto& got = paramOf<DateDataParam>(page);
        QCOMPARE(got.dateShifts[0], 0);
        QCOMPARE(got.dateShifts[1], 0);
        QCOMPARE(got.dateShifts[2], 0);
        QCOMPARE(int(got.flags.enableShift), 1);
    }

    void dateUnlistedElementKeepsThePreviousChoice()
    {
        VariantDateWidget page;
        // Sets a known choice first. Day of year has no button, so present leaves this one
        // checked, and fetch then replaces the stored kind with week of year.
        child<QRadioButton>(page, "radio_weekofyearSign")->click();
        DateDataParam stored;
        stored.elements = {{DateElement::kDayOfYearName, "", ""}};
        page.getEntity()->changeParam(stored);
        page.present();
        QVERIFY(child<QRadioButton>(page, "radio_weekofyearSign")->isChecked());
        page.fetch();
        QCOMPARE(int(paramOf<DateDataParam>(page).elements.at(0).type), int(DateElement::kWeekOfYearName));
    }

    // Renaming goes through the name dialog; the weekday row keyed 7 is Sunday's entry 0.
    void namesAreRenamedThroughTheNameDialog()
    {
        VariantDateWidget date;
        auto* weekdays = child<QListWidget>(date, "list_signWeekday");
        QString shownKey;
        // The key is carried out by reference and compared after the dialog has closed.
        ModalAnswer sunday([&shownKey](QDialog* dialog) {
            shownKey = dialog->findChild<QLineEdit*>("edit_src")->text();
            dialog->findChild<QLineEdit*>("edit_des")->setText("");
            dialog->findChild<QAbstractButton*>("btn_ok")->click();
        });
        // Emitting the signal directly spares the test a real mouse event on a visible row. Row 6
        // has key 7, and 7 modulo 7 gives entry 0 of the record.
        emit weekdays->doubleClicked(weekdays->model()->index(6, 0));
        QCOMPARE(shownKey, QString("7"));
        QCOMPARE(paramOf<DateDataParam>(date).weekdayStr[0], std::string());
        // Entry 6 is checked as well, because using the row number as the index would have
        // overwritten Saturday. An empty name is accepted and shown as such.
        QCOMPARE(paramOf<DateDataParam>(date).weekdayStr[6], std::string("Sat"));
        QCOMPARE(weekdays->item(6)->text(), QString("Day 7 = "));

        auto* months = child<QListWidget>(date, "list_signMonth");
        ModalAnswer rejected(ModalAnswer::click("btn_cancel"));
        emit months->doubleClicked(months->model()->index(0, 0));
        QCOMPARE(paramOf<DateDataParam>(date).monthStr[0], std::string("Jan"));

        VariantTimeWidget time;
        child<QRadioButton>(time, "radio_periodSign")->click();
        auto* periods = child<QListWidget>(time, "list_signPeriod");
        ModalAnswer night([](QDialog* dialog) {
            QCOMPARE(dialog->findChild<QLineEdit*>("edit_src")->text(), QString("23:00==>00:00"));
            QVERIFY(dialog->findChild<QLineEdit*>("edit_src")->isReadOnly());
            dialog->findChild<QLineEdit*>("edit_des")->setText("Night");
            dialog->findChild<QAbstractButton*>("btn_ok")->click();
        });
        // Row 23 is the hour from 23:00; its name goes to entry 23, so here row and index agree,
        // unlike for the weekdays.
        emit periods->doubleClicked(periods->model()->index(23, 0));
        QCOMPARE(paramOf<TimeDataParam>(time).timeHourStr[23], std::string("Night"));
        // Type 3 is the named period. It is already in the record although the test has not called
        // fetch on this page.
        QCOMPARE(int(paramOf<TimeDataParam>(time).elements.at(0).type), 3);
    }

    void timePageChoicesPeriodsAndOffsets()
    {
        // The end of the period wraps at midnight: the hour after 23 is written 00:00 and not
        // 24:00.
        QCOMPARE(VariantTimeWidget::periodString(23), QString("23:00==>00:00"));
        QCOMPARE(VariantTimeWidget::periodString(0), QString("00:00==>01:00"));
        VariantTimeWidget page;
        QVERIFY(child<QRadioButton>(page, "radio_hourLong")->isChecked());
        QVERIFY(child<QWidget>(page, "list_signPeriod")->isHidden());
        QCOMPARE(child<QListWidget>(page, "list_signPeriod")->item(0)->text(), QString("00:00==>01:00 = AM"));
        QCOMPARE(child<QListWidget>(page, "list_signPeriod")->item(23)->text(), QString("23:00==>00:00 = PM"));

        TimeDataParam stored;
        // The affixes a and b are dropped by fetch, as on the date page, while the shift of 2 and
        // its flag come through.
        stored.elements = {{3, "a", "b"}};
        stored.timeShifts[0] = 2;
        stored.flags.enableShift = 1;
        page.getEntity()->changeParam(stored);
        page.present();
        QVERIFY(child<QRadioButton>(page, "radio_periodSign")->isChecked());
        QVERIFY(!child<QWidget>(page, "list_signPeriod")->isHidden());
        page.fetch();
        const auto& got = paramOf<TimeDataParam>(page);
        QCOMPARE(got.elements.size(), size_t(1));
        QVERIFY(got.elements[0].prefixText.empty());
        QCOMPARE(got.timeShifts[0], 2);
        QCOMPARE(int(got.flags.enableShift), 1);

        // No button stands for type 99. The earlier choice stays checked, yet the list of names is
        // hidden, so its visibility follows the stored type and not the button.
        stored.elements = {{99, "", ""}};
        page.getEntity()->changeParam(stored);
        page.present();
        QVERIFY(child<QRadioButton>(page, "radio_periodSign")->isChecked());
        QVERIFY(child<QWidget>(page, "list_signPeriod")->isHidden());
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc output included in that same file, after
// the class.
APP_TEST_MAIN(VariantPagesTest)
#include "variantPagesTest.moc"
