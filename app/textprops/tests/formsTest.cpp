// The forms of the variable-data editors: every page and dialog carries the widgets its form
// names, each slot named after a widget runs once per signal, and every picture the folder names
// exists in the theme. Each form is also shown in both languages, with a screenshot of each.
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"
#include "textprops/BarWidget.h"
#include "textprops/CustomValueDialog.h"
#include "textprops/QrCodeWidget.h"
#include "textprops/TextWidget.h"
#include "textprops/VariantDatabaseWidget.h"
#include "textprops/VariantDateWidget.h"
#include "textprops/VariantFileWidget.h"
#include "textprops/VariantFixWidget.h"
#include "textprops/VariantKeyboardWidget.h"
#include "textprops/VariantNetworkWidget.h"
#include "textprops/VariantSerialNumberWidget.h"
#include "textprops/VariantSerialPortWidget.h"
#include "textprops/VariantTimeWidget.h"
#include "textprops/VariantWidget.h"
#include "textprops/VarintSettingDialog.h"
#include "widgets/tests/modalAnswer.h"

#include "datafeed/datafeedMgr.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QImage>
#include <QRegularExpression>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace {

// One row of the form table. name must equal the window's objectName and also names its
// screenshot, widgets lists object names to look for below the window, and make builds a new
// window on each call, so the same row serves several tests without sharing state.
struct Form {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
    QStringList widgets;
};

// Turns a window class into a factory that can sit in the table. It passes no arguments, so W must
// be constructible without them; a form that needs a fixed date or a title writes its own lambda
// instead. The returned unique_ptr<W> converts to unique_ptr<QWidget>.
template <class W>
std::function<std::unique_ptr<QWidget>()> maker()
{
    return [] { return std::make_unique<W>(); };
}

// Both ends are included: numbered("check_reset%1", 1, 3) gives check_reset1, check_reset2 and
// check_reset3. With from greater than to, the list is empty.
QStringList numbered(const QString& pattern, int from, int to)
{
    QStringList names;
    for (int i = from; i <= to; ++i)
        names << pattern.arg(i);
    return names;
}

// The table is built again for each call, but no window exists until a row's make is called. An
// empty widget list, as the database page has, leaves just the object name to be compared. When a
// widget is renamed in a form, its row here must follow.
std::vector<Form> allForms()
{
    return {
        {"VariantWidget", maker<VariantWidget>(),
         {"widget_3", "label_3", "label_fontValidPrompt", "edit_content", "check_variable", "widget_variant",
          "list_variant", "widget_5", "btn_var_add", "btn_var_remove", "btn_var_moveup", "btn_var_movedown",
          "btn_var_edit"}},
        {"VarintSettingDialog", maker<VarintSettingDialog>(),
         {"groupBox_21", "widget_type", "groupBox_2", "widget_container", "widget", "btn_ok", "btn_cancel"}},
        {"VariantFixWidget", maker<VariantFixWidget>(),
         {"groupBox", "radio_text", "radio_breakLine", "label", "edit_content"}},
        {"VariantFileWidget", maker<VariantFileWidget>(),
         {"widget", "radio_txt", "radio_excel", "widget_2", "label", "edit_filePath", "btn_filePath", "label_2",
          "edit_currentIndex", "label_column", "edit_columnIndex", "label_3", "edit_increment", "label_4",
          "edit_markCount", "label_5", "edit_markIndex", "check_loop", "check_readAll"}},
        {"VariantSerialNumberWidget", maker<VariantSerialNumberWidget>(),
         QStringList{"widget", "label", "edit_startIndex", "label_2", "edit_currentIndex", "label_3",
                     "edit_endIndex", "label_4", "edit_increment", "check_loop", "label_5", "edit_markCount",
                     "label_6", "edit_markIndex", "label_7", "combo_radix", "widget_2", "btn_radixSetting",
                     "group_filter", "edit_filter", "groupBox", "check_hourReset", "label_9", "group_leadZero",
                     "label_8", "edit_length"}
             + numbered("check_reset%1", 1, 3) + numbered("timeEdit_reset%1", 1, 3)},
        {"VariantDateWidget", [] { return std::make_unique<VariantDateWidget>(nullptr, QDate(2026, 3, 5)); },
         {"groupBox", "radio_yearLong", "radio_yearShort", "radio_yearSign", "radio_month", "radio_monthSign",
          "radio_day", "radio_daySign", "radio_dayofyear", "radio_weekday", "radio_weekdaySign",
          "radio_weekofyear", "radio_weekofyearSign", "stackedWidget", "page_signYear", "list_signYear",
          "page_signMonth", "list_signMonth", "page_signWeekday", "list_signWeekday", "page_signDay",
          "list_signDay", "page_signWeekOfYear", "list_signWeekOfYear", "page_none", "widget",
          "check_enableLeadingZero", "group_offsetEnable", "label", "spin_offset_year", "label_2",
          "spin_offset_month", "label_3", "spin_offset_day", "btn_reset"}},
        // The date and time pages name the dialog when they open it.
        {"CustomValueDialog",
         []() -> std::unique_ptr<QWidget> {
             auto dialog = std::make_unique<CustomValueDialog>();
             // The title is looked up when the factory runs, under the date page's translation
             // context, so it comes out in the language whose translator is installed at that
             // moment.
             dialog->setWindowTitle(QCoreApplication::translate("VariantDateWidget", "Field modification"));
             return dialog;
         },
         {"widget", "edit_src", "label_2", "edit_des", "widget_3", "btn_ok", "btn_cancel"}},
        {"VariantTimeWidget", maker<VariantTimeWidget>(),
         {"groupBox", "radio_hourLong", "radio_hourShort", "radio_minute", "radio_second", "radio_periodSign",
          "list_signPeriod", "check_enableLeadZero"}},
        {"VariantKeyboardWidget", maker<VariantKeyboardWidget>(),
         {"widget", "widget_2", "label", "edit_tip", "check_fixedCharCount", "label_2", "edit_fixedCharCount",
          "check_min", "label_3", "edit_min", "check_max", "label_4", "edit_max"}},
        {"VariantNetworkWidget", maker<VariantNetworkWidget>(),
         {"widget", "label_8", "label", "edit_serverIp", "label_2", "edit_serverPort", "label_3", "edit_timeout",
          "label_6", "edit_cmd", "check_persistentConnection"}},
        {"VariantSerialPortWidget", maker<VariantSerialPortWidget>(),
         {"widget", "label", "combo_port", "label_2", "combo_baud", "label_3", "combo_databit", "label_4",
          "combo_stopbit", "label_5", "combo_parity", "label_10", "edit_timeout", "label_6", "edit_cmd"}},
        {"VariantDatabaseWidget", maker<VariantDatabaseWidget>(), {}},
        {"TextWidget", maker<TextWidget>(),
         {"widget_2", "label", "combo_fontType", "label_2", "combo_font", "widget", "btn_fill", "btn_style",
          "btn_output", "textStyleWidget", "widget1", "label_3", "cb_fontSize", "label_4", "cb_alignment", "label_5",
          "cb_horizontal", "cb_vertical", "cb_down2up", "cb_right2left", "label_8", "cb_style", "label_6",
          "le_wordSpacing", "label_7", "le_lineSpacing", "pbtnMoreSettings", "widget_variant"}},
        {"BarWidget", maker<BarWidget>(),
         {"widget_2", "label", "combo_barType", "widget", "btn_fill", "btn_style", "btn_output", "widget_4",
          "ckbInvert", "ckbText", "wg_FontSetting", "label_2", "cb_SelectFont", "label_3", "cb_PenNum", "label_4",
          "cb_FontSize", "pbtnMoreSettings", "widget_variant"}},
        {"QrCodeWidget", maker<QrCodeWidget>(),
         {"widget_2", "label", "combo_barType", "widget", "btn_fill", "btn_style", "btn_output", "widget_3",
          "ckbInvert", "ckbText", "verticalWidget", "lb_SelectFont", "cb_SelectFont", "lb_PenNum", "cb_PenNum",
          "lb_FontSize", "cb_FontSize", "pbtnMoreSettings", "widget_variant"}},
    };
}

}  // namespace

// The cases walk the form table or build a few windows themselves, and each window lives only
// inside its case. Qt Test calls the private slots in the order they are declared, with
// initTestCase first.
class FormsTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before the first case, so the creator of data elements is in place before a page is
    // built.
    void initTestCase() { DatafeedMgr::setDatafeedCreator(std::make_shared<DatafeedCreator>()); }

    void everyFormCarriesItsNamedWidgets()
    {
        for (const Form& form : allForms()) {
            std::unique_ptr<QWidget> window = form.make();
            // The object name is compared first, so a row paired with the wrong class fails here
            // rather than with a list of missing widgets.
            QCOMPARE(window->objectName(), QString(form.name));
            // findChild searches the whole tree below the window, so a widget may move to another
            // container without breaking this. It looks for QWidget only: a layout, action or
            // button group listed in the table would not be found.
            for (const QString& name : form.widgets)
                QVERIFY2(window->findChild<QWidget*>(name) != nullptr, qPrintable(QString(form.name) + "::" + name));
        }
    }

    // Each page and the name dialog in English and in Chinese, with a screenshot of each;
    // the editor, the element dialog and the text and code pages are shown with content by their own tests.
    void everyFormInBothLanguages()
    {
        for (const Form& form : allForms()) {
            // form.name is a char pointer, so it is wrapped in a QString to compare the text
            // instead of the addresses.
            if (QString(form.name) == "VariantWidget" || QString(form.name) == "VarintSettingDialog" ||
                QString(form.name) == "TextWidget" || QString(form.name) == "BarWidget" ||
                QString(form.name) == "QrCodeWidget")
                continue;
            // The helper takes the factory rather than a finished window and returns a list of
            // complaints; an empty list means that both languages passed.
            QCOMPARE(AppScreens::saveInBothLanguages(form.name, form.make), QStringList());
        }
    }

    // Slots named after a widget are connected once, whether by the form or by the class.
    void namedSlotsRunOncePerSignal()
    {
        VariantWidget editor;
        QSignalSpy edits(&editor, &VariantWidget::signal_edit);
        // click() toggles the box as a user would, and the one toggle must reach signal_edit once;
        // a slot connected twice would show here as a count of 2.
        editor.findChild<QCheckBox*>("check_variable")->click();
        QCOMPARE(edits.count(), 1);

        // Each button gets a dialog of its own, because the first click already ends exec().
        // finished is emitted for accepting and for rejecting, so one counter serves both buttons.
        for (const char* button : {"btn_ok", "btn_cancel"}) {
            CustomValueDialog names;
            QSignalSpy finished(&names, &QDialog::finished);
            // The answer has to be set up before exec(), which does not return until the dialog is
            // closed.
            ModalAnswer answer(ModalAnswer::click(button));
            names.exec();
            QCOMPARE(finished.count(), 1);
        }

        // A second chooser, were the slot connected twice, is answered by the second hook.
        VariantFileWidget file;
        // The Excel choice comes first because the kind of file decides the filter of the chooser,
        // which is compared at the end.
        file.findChild<QAbstractButton*>("radio_excel")->click();
        int opened = 0;
        QStringList filters;
        // Counts the dialog whatever its type, but reads filters only from a QFileDialog. If
        // something else opened, filters would stay empty and the last comparison would fail. The
        // counters are declared before the two hooks, so the references held here stay valid as
        // long as the hooks do.
        const auto cancel = [&opened, &filters](QDialog* dialog) {
            ++opened;
            if (auto* chooser = qobject_cast<QFileDialog*>(dialog))
                filters = chooser->nameFilters();
            dialog->reject();
        };
        ModalAnswer first(cancel);
        ModalAnswer second(cancel);
        file.findChild<QAbstractButton*>("btn_filePath")->click();
        // Each chooser runs inside the click and is answered there: a second one would have
        // been counted by the time the click returns, and none is left open.
        QCOMPARE(opened, 1);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // The whole list is compared, so an additional filter such as one for text files would
        // fail as well.
        QCOMPARE(filters, QStringList{"Excel Files (*.xls *.xlsx)"});
    }

    // Every picture the folder's forms and code name: a theme image name or a resource path.
    void everyPictureTheFolderNamesExists()
    {
        // Group 1 takes an optional leading colon, then word characters, slashes, dots and hyphens
        // up to a known extension. From "url(:/images/a.png)" it captures ":/images/a.png". A
        // space ends a name, so "my icon.png" would yield just "icon.png". The extension is
        // matched in lower case.
        const QRegularExpression picture(QStringLiteral("(:?[\\w/.-]+\\.(?:png|svg|ico|bmp|jpg|gif))"));
        // No subdirectory flag is given, so only the files directly in the folder are read and the
        // tests below it are left out.
        QDirIterator files(TEXTPROPS_SOURCE_DIR, {"*.ui", "*.cpp", "*.h", "*.qss", "*.qrc"}, QDir::Files);
        int forms = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The bool counts as 0 or 1, so forms ends up as the number of .ui files.
            forms += file.fileName().endsWith(".ui");
            // The file is searched as plain text, so a picture named in a comment must exist too.
            auto names = picture.globalMatch(QString::fromUtf8(file.readAll()));
            while (names.hasNext()) {
                const QString name = names.next().captured(1);
                // A leading colon marks a Qt resource path, which is used as it is; a bare name is
                // looked up among the default theme's images. The path is then loaded as a QImage,
                // which is null both for a missing file and for one that cannot be decoded, so a
                // damaged picture fails too.
                const QString path = name.startsWith(':')
                    ? name
                    : ternvale::ThemeDrawingPath(QString(APP_RES_DIR) + "/ui/theme/default/images/" + name);
                QVERIFY2(!QImage(path).isNull(), qPrintable(file.fileName() + ": " + name));
            }
        }
        // Without this count the case would pass with nothing checked if the folder were wrong or
        // empty. Adding or removing a .ui file means changing the number.
        QCOMPARE(forms, 21);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so the moc output has to be included after
// it; Qt Test finds the test slots through that meta-object.
APP_TEST_MAIN(FormsTest)
#include "formsTest.moc"
