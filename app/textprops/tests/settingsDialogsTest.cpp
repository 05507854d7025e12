// The settings dialogs of texts and codes: what each shows and keeps by code type, records the
// code generator refuses, the text style dialog and panel, the content and record-output dialogs
// with the records folder they keep files in, the consent asked before marking writes record
// files, and the page actions that open the dialogs.
#include "editor/RecordFileGuard.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/Translate.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "textprops/BarPropertyDialog.h"
#include "textprops/BarWidget.h"
#include "textprops/OutputFileDialog.h"
#include "textprops/QrCodePropertyDialog.h"
#include "textprops/TextPropertyDialog.h"
#include "textprops/TextSetDialog.h"
#include "textprops/TextStyleWidget.h"
#include "textprops/TextWidget.h"
#include "widgets/CComboBox.h"
#include "widgets/CLineEdit.h"
#include "widgets/CMessageBox.h"
#include "widgets/CNumberDoubleEdit.h"

#include "datafeed/fixedData.h"
#include "shape/barCodeEntity.h"
#include "shape/barcodeProperty.h"
#include "shape/textEntity.h"
#include "textprops/VariantWidget.h"
#include "utils/dataRecorder.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

using editor_test::SceneFixture;

namespace {

// Records the message boxes instead of showing them, answering as told.
struct Boxes {
    // The installed function holds a pointer to this object, so the object must outlive the last
    // box that may open. Each box is recorded as "title: text", and every one gets the same
    // answer.
    explicit Boxes(int answer = CMessageBox::Ok)
    {
        CMessageBox::setAnswerFunction([this, answer](const QString& text, const QString& title, int) {
            shown << title + ": " + text;
            return answer;
        });
    }
    // Clears the answer function instead of restoring an earlier one. Two of these must therefore
    // not overlap: when the inner one ends, the outer one no longer records.
    ~Boxes() { CMessageBox::setAnswerFunction({}); }
    QStringList shown;
};

// Looks up a child by type and name together, so a widget of another class counts as missing. The
// test program then stops with the name instead of running on with a null pointer.
template <class T>
T* child(QWidget& parent, const char* name)
{
    T* w = parent.findChild<T*>(QString::fromLatin1(name));
    if (w == nullptr)
        qFatal("no %s", name);
    return w;
}

// Runs `act` on the modal dialog the next exec() opens.
void whenModal(std::function<void(QWidget*)> act)
{
    // exec() blocks its caller, so the action cannot simply follow it. The timer fires inside the
    // dialog's own event loop, polls every 10 ms until a modal widget is there, and acts on it
    // once. It has to be started before the call that opens the dialog.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before act runs, because act may spin an event loop of its own and the timer
            // would then fire again. deleteLater is needed as the timer is still delivering its
            // signal.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

// Only the type and the content are set; the other fields keep the defaults of the record, and a
// test changes just those it is about.
DS_BarCode barcode(int type, const wchar_t* content)
{
    DS_BarCode r;
    r.codeType = type;
    r.text = content;
    return r;
}

DS_QrCode qrcode(int type, const wchar_t* content)
{
    DS_QrCode r;
    r.codeType = type;
    r.text = content;
    return r;
}

// A folder for the record files of this program.
QString recordsFolder()
{
    // The static is initialised on the first call, so the records folder is set once and later
    // calls return the same path. The path is read back from record_files, so that the tests
    // compare with the spelling the program itself uses.
    static const QString folder = [] {
        const QString path = QDir::current().absoluteFilePath(QStringLiteral("records"));
        utils::dataRecorder::setRecordsFolder(utils::path(path.toStdString()));
        return record_files::folder();
    }();
    return folder;
}

}  // namespace

// Most dialog cases put a record in with setParam, change or click children found by name, and
// read m_param or the apply signal. The page cases at the end work on a shape in a scene and count
// undo steps to see what was committed. Boxes takes the message boxes in the cases where one may
// open, so that none waits for a user.
class SettingsDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // The contents suit their types, so that the generator's check passes and only the check digit
    // is under test. offered stands for two things: whether the box is shown, and whether the flag
    // survives.
    void checkDigitFollowsTheCodeType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<bool>("offered");
        QTest::newRow("Code 11") << 1 << "12345" << true;
        QTest::newRow("Code 39") << 8 << "ABC123" << true;
        QTest::newRow("Codabar") << 18 << "A12345B" << true;
        QTest::newRow("Code 128") << 20 << "ABC123" << false;
        QTest::newRow("extended Code 39") << 9 << "abc123" << false;
        QTest::newRow("EAN-13") << 13 << "123456789012" << false;
    }
    void checkDigitFollowsTheCodeType()
    {
        QFETCH(int, type);
        QFETCH(QString, content);
        QFETCH(bool, offered);
        Boxes boxes;
        DS_BarCode record = barcode(type, content.toStdWString().c_str());
        // The flag is set for each type on purpose. Code 11 keeps it, while Code 128, which does
        // not offer the box, must come out of fetch() without it.
        record.flags |= DS_BarCode::kCheckDigit;
        BarPropertyDialog dialog;
        dialog.setParam(record);
        QCOMPARE(!child<QCheckBox>(dialog, "check_sum")->isHidden(), offered);
        QVERIFY(dialog.fetch());
        QCOMPARE(bool(dialog.m_param.flags & DS_BarCode::kCheckDigit), offered);
        QCOMPARE(boxes.shown, QStringList());
    }

    void gs1OnlyForDataMatrix_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("offered");
        QTest::newRow("QR Code") << kBarcodeQrCode << false;
        QTest::newRow("Data Matrix") << kBarcodeDataMatrix << true;
        QTest::newRow("PDF417") << kBarcodePdf417 << false;
    }
    void gs1OnlyForDataMatrix()
    {
        QFETCH(int, type);
        QFETCH(bool, offered);
        DS_QrCode record = qrcode(type, L"HELLO");
        // All three flags start as true. No fetch() follows, so setParam alone must already have
        // cleared gs1 and its separator for QR Code and PDF417.
        record.gs1 = record.gs1Separator = record.bracket = true;
        QrCodePropertyDialog dialog;
        dialog.setParam(record);
        QCOMPARE(!child<QGroupBox>(dialog, "check_gs1")->isHidden(), offered);
        QCOMPARE(dialog.m_param.gs1, offered);
        QCOMPARE(dialog.m_param.gs1Separator, offered);
        QVERIFY(dialog.m_param.bracket);  // not a GS1 flag of its own: it passes through
    }

    // A list the type has no options for is disabled (rows: hidden with its label) and stores 0.
    void emptyOptionListsAreDisabled_data()
    {
        // The first three columns say whether a list is enabled; rows says whether the row list
        // and its label are shown.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("level");
        QTest::addColumn<bool>("version");
        QTest::addColumn<bool>("mask");
        QTest::addColumn<bool>("rows");
        QTest::newRow("QR Code") << kBarcodeQrCode << true << true << true << false;
        QTest::newRow("Data Matrix") << kBarcodeDataMatrix << false << true << false << false;
        QTest::newRow("PDF417") << kBarcodePdf417 << true << true << false << true;
    }
    void emptyOptionListsAreDisabled()
    {
        QFETCH(int, type);
        QFETCH(bool, level);
        QFETCH(bool, version);
        QFETCH(bool, mask);
        QFETCH(bool, rows);
        Boxes boxes;
        QrCodePropertyDialog dialog;
        DS_QrCode record = qrcode(type, L"HELLO");
        // A mask of 3 is given to each type. QR Code has masks to choose from; for Data Matrix and
        // PDF417 the stored value must fall back to 0.
        record.mask = 3;
        dialog.setParam(record);
        QCOMPARE(child<CComboBox>(dialog, "combo_level")->isEnabled(), level);
        QCOMPARE(child<CComboBox>(dialog, "combo_version")->isEnabled(), version);
        QCOMPARE(child<CComboBox>(dialog, "combo_mask")->isEnabled(), mask);
        // The list must be filled exactly when it is enabled, so an enabled but empty list fails
        // here.
        QCOMPARE(child<CComboBox>(dialog, "combo_mask")->count() > 0, mask);
        QCOMPARE(!child<CComboBox>(dialog, "combo_row")->isHidden(), rows);
        QCOMPARE(!child<QLabel>(dialog, "label_row")->isHidden(), rows);
        QVERIFY(dialog.fetch());
        if (!mask)
            QCOMPARE(int(dialog.m_param.mask), 0);
        if (!rows)
            QCOMPARE(int(dialog.m_param.row), 0);
        // Another type's options are never left over from the one shown before.
        dialog.initCodeType(kBarcodeDataMatrix);
        // In the QR Code and PDF417 rows the level list was filled a moment ago. Data Matrix has
        // no levels, so a count above 0 would mean that entries were added without clearing the
        // list.
        QCOMPARE(child<CComboBox>(dialog, "combo_level")->count(), 0);
        QCOMPARE(boxes.shown, QStringList());
    }

    // Values the lists do not offer or the boxes do not hold come out as what was shown.
    void codeValuesOutsideTheirChoices()
    {
        Boxes boxes;
        DS_QrCode record = qrcode(kBarcodeQrCode, L"HELLO");
        // Four values that cannot be shown as they are: a version and a mode that are not in their
        // lists, a proportion below its range and a scale above it.
        record.version = 99;
        record.mode = 4;
        record.proportion = 0;
        record.scaleX = 150;
        QrCodePropertyDialog dialog;
        dialog.setParam(record);
        QVERIFY(child<QCheckBox>(dialog, "check_direction")->isHidden());
        QVERIFY(dialog.fetch());
        // The expected version is read from the table of size options instead of being written
        // here, so the case holds when the options change: an unlisted version becomes the first
        // one.
        QCOMPARE(int(dialog.m_param.version), BarcodeProperty::supportedSizeOptions(kBarcodeQrCode)->front().value);
        QCOMPARE(int(dialog.m_param.mode), 8);
        // Numbers go to the nearest limit: 0 is raised to 1, and 150 is lowered to 100.
        QCOMPARE(int(dialog.m_param.proportion), 1);
        QCOMPARE(int(dialog.m_param.scaleX), 100);
    }

    // The readable text: size whole points from 1 to 20, spacing kept within 0.0001, custom text
    // and fill carried through groups that are off or hidden.
    void readableTextConversions()
    {
        Boxes boxes;
        DS_BarCode record = barcode(20, L"ABC123");
        // 25 is above the limit of 20 points, so the field shows 20 and fetch() stores 20.
        record.textParam.charHeight = 25;
        // A difference of 0.00003 is less than the tolerance of 0.0001, so the stored spacing must
        // come back exactly and not as the rounded number of the field. Otherwise opening the
        // dialog and pressing OK would change the record.
        record.textParam.charSpace = 1.00003;
        record.customText = L"#-#";
        // The fill group is hidden for this barcode, so the user cannot see the flag; it must
        // still be there after fetch().
        record.flags |= DS_BarCode::kFill;
        BarPropertyDialog dialog;
        dialog.setParam(record);
        QCOMPARE(child<CNumberDoubleEdit>(dialog, "edit_text_height")->text(), QString("20"));
        QVERIFY(child<QGroupBox>(dialog, "group_fill")->isHidden());
        QVERIFY(dialog.fetch());
        QCOMPARE(dialog.m_param.textParam.charHeight, 20.0f);
        QCOMPARE(dialog.m_param.textParam.charSpace, 1.00003);
        QVERIFY(dialog.m_param.customText == L"#-#");
        QVERIFY(dialog.m_param.flags & DS_BarCode::kFill);
        QVERIFY(dialog.m_param.textParam.font);  // a record without a font takes the first listed
    }

    // A record the generator refuses keeps the dialog open with the record from before, and
    // Apply sends nothing.
    void aRefusedRecordIsPutBack()
    {
        Boxes boxes;
        BarPropertyDialog dialog;
        // EAN-13 takes digits only, so each record read from the dialog is refused because of its
        // content, even though the margin changed below is a valid value.
        dialog.setParam(barcode(kBarcodeEan13, L"NOT DIGITS"));
        QSignalSpy applied(&dialog, &BarPropertyDialog::signal_apply);
        child<CNumberDoubleEdit>(dialog, "edit_margin_top")->setValue(3);
        child<QPushButton>(dialog, "btn_apply")->click();
        QCOMPARE(applied.count(), 0);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown.at(0).startsWith("Tip: "), qPrintable(boxes.shown.at(0)));
        // Both sides must be back at 0: the record, and the field in which 3 was entered. If only
        // the record were restored, the next OK would send the refused margin again.
        QCOMPARE(dialog.m_param.marginTop, 0.0);
        QCOMPARE(child<CNumberDoubleEdit>(dialog, "edit_margin_top")->value(), 0.0);
        // OK goes through the same check. The result stays 0, which is not QDialog::Accepted, and
        // the second message box shows that the record was checked again.
        child<QPushButton>(dialog, "btn_ok")->click();
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(boxes.shown.size(), 2);

        // The same dialog is used again with twelve digits, to show that a refusal leaves nothing
        // behind that blocks a later Apply.
        dialog.setParam(barcode(kBarcodeEan13, L"123456789012"));
        child<CNumberDoubleEdit>(dialog, "edit_margin_top")->setValue(3);
        child<QPushButton>(dialog, "btn_apply")->click();
        QCOMPARE(applied.count(), 1);
        // at(0).at(0) is the first argument of the first emission: the record sent by Apply, with
        // the new margin in it.
        QCOMPARE(applied.at(0).at(0).value<DS_BarCode>().marginTop, 3.0);
    }

    // The style group is hidden and disabled: whatever it holds passes through, the corner
    // alignments of the text page included.
    void textStyleKeepsTheAlignment_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("checked");
        // The corner alignments 6 to 9 have no radio button of their own, so the empty name means
        // that none of the five may be checked.
        for (int a = 6; a <= 9; ++a)
            QTest::addRow("corner %d", a) << a << QString();
        QTest::newRow("left") << 1 << "radio_align_left";
        QTest::newRow("top") << 2 << "";  // a horizontal text has no top: it moves to the centre
        QTest::newRow("centre") << 3 << "radio_align_center";
        QTest::newRow("right") << 5 << "radio_align_right";
    }
    void textStyleKeepsTheAlignment()
    {
        QFETCH(int, align);
        QFETCH(QString, checked);
        DS_Text record;
        record.textParam.alignType = CharAlignType(align);
        TextPropertyDialog dialog;
        dialog.setParam(record);
        // The "top" row also has an empty name, which matches no button; the second half of the
        // condition expects the centre button for it. So with 2 only the centre is on, with 6 none
        // is, and with 1 only the left one.
        for (const char* name : {"radio_align_left", "radio_align_top", "radio_align_center", "radio_align_bottom",
                                 "radio_align_right"})
            QCOMPARE(child<QRadioButton>(dialog, name)->isChecked(),
                     checked == QLatin1String(name) || (align == 2 && QLatin1String(name) == "radio_align_center"));
        child<QPushButton>(dialog, "btn_ok")->click();
        // Pressing OK with no button checked must not replace a corner by a default: 7 stays 7,
        // and only 2 becomes 3.
        QCOMPARE(int(dialog.m_param.textParam.alignType), align == 2 ? 3 : align);

        // The panel has to follow the same rule as the dialog. Clicking bold sends the whole
        // record, so an alignment lost inside the panel would show up in a change that has nothing
        // to do with it.
        TextStyleWidget panel;
        panel.setParam(record);
        QSignalSpy applied(&panel, &TextStyleWidget::signal_apply);
        child<QCheckBox>(panel, "check_bold")->click();
        QCOMPARE(applied.count(), 1);
        const DS_Text sent = applied.at(0).at(0).value<DS_Text>();
        QCOMPARE(int(sent.textParam.alignType), align == 2 ? 3 : align);
        QVERIFY(sent.textParam.styleFlags & TextParam::kStyleBold);
    }

    void textStyleDialogValues()
    {
        DS_Text record;
        // The two spacings show both sides of the tolerance. 0.123 differs from the shown 0.12 by
        // 0.003, so the rounded value is stored; 1.00003 is close enough to what is shown and is
        // kept exactly.
        record.textParam.rowSpace = 0.123;
        record.textParam.charSpace = 1.00003;
        // 30 is beyond the limit and comes out as 15; the radius of 0 in the path settings is
        // raised to 0.01, the smallest value the field shows.
        record.textParam.italicAngle = 30;
        record.pathTextParam.radius = 0;
        record.pathTextParam.offsetX = 4;
        record.textParam.styleFlags |= TextParam::kStyleEqualWidth;
        TextPropertyDialog dialog;
        dialog.setParam(record);
        QCOMPARE(child<CNumberDoubleEdit>(dialog, "edit_arc_radius")->text(), QString("0.01"));
        // The group is disabled, so the user cannot change what it holds, and the equal-width flag
        // set above must be found again after OK.
        QVERIFY(!child<QWidget>(dialog, "groupBox")->isEnabled());
        child<QPushButton>(dialog, "btn_ok")->click();
        const DS_Text& out = dialog.m_param;
        QCOMPARE(out.textParam.rowSpace, 0.12);
        QCOMPARE(out.textParam.charSpace, 1.00003);
        QCOMPARE(out.textParam.italicAngle, 15.0);
        QCOMPARE(out.pathTextParam.radius, 0.01);
        QCOMPARE(out.pathTextParam.offsetX, 0.0);
        QVERIFY(out.textParam.styleFlags & TextParam::kStyleEqualWidth);
        // Laying out the arc never puts a text on it: the group alone does.
        QVERIFY(!out.pathTextParam.isOnArc());
        // The same dialog now gets a record that is on the arc. The flags are compared as one
        // number, so a flag added or lost on the way fails as well as a wrong one.
        record.pathTextParam.pathFlags = PathTextParam::kOnArc | PathTextParam::kClockwise;
        dialog.setParam(record);
        child<QPushButton>(dialog, "btn_ok")->click();
        QCOMPARE(int(dialog.m_param.pathTextParam.pathFlags), PathTextParam::kOnArc | PathTextParam::kClockwise);
    }

    // Switching the arrangement moves an alignment that does not fit it to the centre.
    void arrangementMovesAMisfitAlignment()
    {
        // Starts from a pair that fits: vertical text aligned to the top, with the top button
        // offered and the left one hidden. Changing to horizontal swaps the two and leaves the top
        // alignment without a button.
        TextStyleWidget panel;
        DS_Text record;
        record.textParam.styleFlags |= TextParam::kStyleVertical;
        record.textParam.alignType = kAlignTop;
        panel.setParam(record);
        QVERIFY(child<QRadioButton>(panel, "radio_align_top")->isChecked());
        QVERIFY(child<QRadioButton>(panel, "radio_align_left")->isHidden());
        QSignalSpy applied(&panel, &TextStyleWidget::signal_apply);
        child<QRadioButton>(panel, "radio_arrange_hor")->click();
        // Two fields change, the arrangement and the alignment, but the panel must send a single
        // signal. Otherwise one click would reach the receiver as two edits.
        QCOMPARE(applied.count(), 1);
        QCOMPARE(int(panel.param().textParam.alignType), int(kAlignCenter));
        QVERIFY(child<QRadioButton>(panel, "radio_align_top")->isHidden());
        QVERIFY(!(panel.param().textParam.styleFlags & TextParam::kStyleVertical));
        // After this call the bold box must be both cleared and disabled.
        panel.EnableBold(false, true);
        QVERIFY(!child<QCheckBox>(panel, "check_bold")->isChecked());
        QVERIFY(!child<QCheckBox>(panel, "check_bold")->isEnabled());
    }

    void outputDialogRoundTrip()
    {
        // A default record first: the group is off, and a checkable QGroupBox disables its
        // children when it is off. Their check states can still be read and must show the
        // defaults.
        OutputFileDialog fresh;
        fresh.setParam(DataRecordParam());
        QVERIFY(!child<QGroupBox>(fresh, "group_enable")->isChecked());
        QVERIFY(!child<QCheckBox>(fresh, "check_outputContent")->isEnabled());
        QVERIFY(child<QCheckBox>(fresh, "check_outputContent")->isChecked());
        QVERIFY(child<QCheckBox>(fresh, "check_outputTime")->isChecked());
        QVERIFY(!child<QCheckBox>(fresh, "check_repeat")->isChecked());
        QCOMPARE(child<QTimeEdit>(fresh, "timeEdit")->time(), QTime(8, 0, 0));

        // The values set here are the opposite of what the default record showed, so a field that
        // setParam or OK skips comes out wrong below.
        DataRecordParam record;
        record.writeToFile = false;  // the other settings are kept inside the disabled group
        record.writeAfterMark = false;
        record.writeTimeToFile = false;
        record.enableDupCheck = true;
        record.overwrite = true;
        record.timedReset = true;
        record.resetTime.setTime(23, 59, 59);
        record.filePath = "lot 7/marked.txt";
        OutputFileDialog dialog;
        dialog.setParam(record);
        child<QPushButton>(dialog, "btn_ok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const DataRecordParam& out = dialog.m_param;
        QCOMPARE(out.writeToFile, false);
        QCOMPARE(out.writeAfterMark, false);
        QCOMPARE(out.writeTimeToFile, false);
        QCOMPARE(out.enableDupCheck, true);
        QCOMPARE(out.overwrite, true);
        QCOMPARE(out.timedReset, true);
        QCOMPARE(QTime(out.resetTime.hour(), out.resetTime.minute(), out.resetTime.second()), QTime(23, 59, 59));
        QCOMPARE(QString::fromStdString(out.filePath), QString("lot 7/marked.txt"));

        // Turning the group on changes only the widget. Cancel must leave m_param as setParam
        // stored it, with writing still off.
        OutputFileDialog cancelled;
        cancelled.setParam(record);
        child<QGroupBox>(cancelled, "group_enable")->setChecked(true);
        child<QPushButton>(cancelled, "btn_cancel")->click();
        QCOMPARE(cancelled.m_param.writeToFile, false);
    }

    // A chosen record file is kept only inside the records folder, stored relative to it.
    void recordFilesStayInTheRecordsFolder()
    {
        const QString folder = recordsFolder();
        QDir(folder).mkpath(QStringLiteral("lots"));
        const QString outside = QDir::current().absoluteFilePath(QStringLiteral("outside"));
        QDir().mkpath(outside);
        // A link inside the records folder that leads out of it. A path through it looks like one
        // inside the folder when only the text is compared, so the check has to resolve links.
        QFile::link(outside, QDir(folder).filePath(QStringLiteral("escape")));

        Boxes boxes;
        OutputFileDialog dialog;
        DataRecordParam record;
        record.filePath = "before.txt";
        dialog.setParam(record);
        auto* path = child<CLineEdit>(dialog, "edit_filePath");
        QVERIFY(!path->isEnabled());

        // marked.txt need not exist yet; only its folder does. The field holds the relative path
        // that is stored, while the tooltip shows the full one.
        QVERIFY(dialog.takeChosenFile(QDir(folder).filePath(QStringLiteral("lots/marked.txt"))));
        QCOMPARE(path->text(), QString("lots/marked.txt"));
        QCOMPARE(path->toolTip(), QDir(folder).filePath(QStringLiteral("lots/marked.txt")));
        QCOMPARE(boxes.shown, QStringList());
        // Five ways to miss the folder: an absolute path elsewhere, a neighbouring folder, a path
        // that starts inside and climbs out (lots/../../x.txt ends up beside the folder), a path
        // through the link, and a directory instead of a file.
        for (const QString& refused : {QStringLiteral("/etc/passwd"), outside + QStringLiteral("/x.txt"),
                                       folder + QStringLiteral("/lots/../../x.txt"),
                                       folder + QStringLiteral("/escape/x.txt"), folder + QStringLiteral("/lots")}) {
            // Cleared for each path, so that the count of 1 belongs to this refusal alone.
            boxes.shown.clear();
            QVERIFY2(!dialog.takeChosenFile(refused), qPrintable(refused));
            QCOMPARE(boxes.shown.size(), 1);
            QVERIFY2(boxes.shown.at(0).contains(folder) || boxes.shown.at(0).contains("escape"),
                     qPrintable(boxes.shown.at(0)));
            // A refusal leaves the last accepted file in the field, and OK stores that one at the
            // end.
            QCOMPARE(path->text(), QString("lots/marked.txt"));
        }
        boxes.shown.clear();
        // An empty name is also turned down, but without a message, since cancelling is not a
        // mistake.
        QVERIFY(!dialog.takeChosenFile(QString()));  // a cancelled chooser
        QCOMPARE(boxes.shown, QStringList());
        child<QPushButton>(dialog, "btn_ok")->click();
        QCOMPARE(QString::fromStdString(dialog.m_param.filePath), QString("lots/marked.txt"));
    }

    // Marking a document that writes record files asks once per document, naming the files.
    void markingAsksOncePerDocument()
    {
        const QString folder = recordsFolder();
        // Consents are remembered outside the documents, so they are dropped first; one given
        // earlier in this program would suppress a question counted below.
        record_files::forgetConsents();
        SceneFixture first;
        SceneFixture second;
        SceneFixture plain;
        // Makes a text that writes the given record file. The path is relative, and the question
        // must show it joined to the records folder.
        auto recorded = [](const char* file) {
            auto text = std::make_shared<TextEntity>("text", L"A1");
            DataRecordParam record;
            record.writeToFile = true;
            record.filePath = file;
            text->setDataRecordParam(record);
            text->generateLogicPath();
            return text;
        };
        // Two texts share one file, and the document is still asked about once.
        first.add({recorded("a.txt"), recorded("a.txt")});
        second.add({recorded("b.txt")});
        plain.add({std::make_shared<TextEntity>("text", L"A1")});
        {
            // The block ends the refusing answer before the agreeing one is installed, because the
            // destructor of Boxes clears the shared answer function.
            Boxes refuse(CMessageBox::No);
            QVERIFY(!record_files::confirmMarking(nullptr, first.doc));
            QCOMPARE(refuse.shown.size(), 1);
            QVERIFY2(refuse.shown.at(0).contains(QDir(folder).filePath("a.txt")), qPrintable(refuse.shown.at(0)));
        }
        Boxes boxes(CMessageBox::Yes);
        // Without a record file, confirmMarking agrees straight away and shows nothing.
        QVERIFY(record_files::confirmMarking(nullptr, plain.doc));
        QCOMPARE(boxes.shown.size(), 0);
        QVERIFY(record_files::confirmMarking(nullptr, first.doc));  // refused before: asked again
        QCOMPARE(boxes.shown.size(), 1);
        // From here the number of boxes tells the story: the first document is not asked again and
        // stays at 1, the second document has no consent yet and makes it 2, and the new file in
        // the first document makes it 3.
        QVERIFY(record_files::confirmMarking(nullptr, first.doc));
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(record_files::confirmMarking(nullptr, second.doc));
        QCOMPARE(boxes.shown.size(), 2);
        // A file the document did not write with consent is asked for again.
        first.add({recorded("c.txt")});
        QVERIFY(record_files::confirmMarking(nullptr, first.doc));
        QCOMPARE(boxes.shown.size(), 3);
        // The third question names only what is new: c.txt is in it, and a.txt, already agreed to,
        // is not.
        QVERIFY(boxes.shown.at(2).contains("c.txt") && !boxes.shown.at(2).contains("a.txt"));
    }

    void textSetDialog()
    {
        TextSetDialog dialog(nullptr, QStringLiteral("LOT-7"));
        auto* edit = child<QPlainTextEdit>(dialog, "edit_content");
        // "LOT-7" has five characters, so position 5 is the end. With nothing selected, the first
        // key typed adds to the text instead of replacing it.
        QCOMPARE(edit->textCursor().position(), 5);
        QVERIFY(!edit->textCursor().hasSelection());
        edit->textCursor().insertText(QStringLiteral("\nB"));
        child<QPushButton>(dialog, "btn_ok")->click();
        // The line break comes back as a plain "\n", not as the paragraph separator that text
        // cursors use internally.
        QCOMPARE(dialog.m_text, QString("LOT-7\nB"));
        TextSetDialog cancelled(nullptr, QStringLiteral("LOT-7"));
        child<QPlainTextEdit>(cancelled, "edit_content")->setPlainText(QStringLiteral("other"));
        child<QPushButton>(cancelled, "btn_cancel")->click();
        QCOMPARE(cancelled.m_text, QString("LOT-7"));
    }

    // The text page's style action: OK keeps a corner alignment and commits the dialog's other
    // fields; the output action commits the record settings.
    void textPageActions()
    {
        SceneFixture f;
        auto shape = std::make_shared<TextEntity>("text", L"ABC");
        TextParam t = shape->textParam();
        // A corner alignment has no button in the style dialog, so it shows whether the page's
        // style action passes on what the dialog cannot display.
        t.alignType = kAlignTopRight;
        shape->setTextParam(t);
        shape->generateLogicPath();
        f.add({shape});
        // Waits with the event loop running until the scene has its object for the shape;
        // findObjectByShape below needs it.
        QTRY_COMPARE(f.scene->objList().size(), size_t(1));
        TextWidget page;
        page.setObject(DocScene::findObjectByShape(f.scene->objList(), shape));
        // Set up before on_btn_style_clicked(), which returns only after the dialog has closed.
        // Apply commits the width scale and OK then commits the spacing type.
        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<TextPropertyDialog*>(modal);
            QVERIFY(dialog);
            child<CNumberDoubleEdit>(*dialog, "edit_charWidthScale")->setValue(2);
            child<QPushButton>(*dialog, "btn_apply")->click();
            child<QRadioButton>(*dialog, "radio_spacetype_edge")->setChecked(true);
            child<QPushButton>(*dialog, "btn_ok")->click();
        });
        page.on_btn_style_clicked();
        // One undo step for Apply and one for OK; adding the shape does not count as a step.
        QCOMPARE(f.undoSteps(), size_t(2));
        QCOMPARE(int(shape->textParam().alignType), int(kAlignTopRight));
        QCOMPARE(shape->textParam().charWidthScale, 2.0);
        QCOMPARE(int(shape->textParam().spaceType), int(kCharSpaceEdge));

        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<OutputFileDialog*>(modal);
            QVERIFY(dialog);
            child<QGroupBox>(*dialog, "group_enable")->setChecked(true);
            // Hands the path over directly, as if it had been picked, so no file chooser has to be
            // answered. The page then stores it relative to the records folder, as "text.txt".
            dialog->takeChosenFile(QDir(recordsFolder()).filePath(QStringLiteral("text.txt")));
            child<QPushButton>(*dialog, "btn_ok")->click();
        });
        page.on_btn_output_clicked();
        // The output settings add exactly one step to the two made by the style dialog.
        QCOMPARE(f.undoSteps(), size_t(3));
        QVERIFY(shape->getDataRecordParam().writeToFile);
        QCOMPARE(QString::fromStdString(shape->getDataRecordParam().filePath), QString("text.txt"));
    }

    // The barcode page's settings action: each Apply commits, Cancel leaves what was applied.
    void barcodePageSettings()
    {
        SceneFixture f;
        auto shape = std::make_shared<BarCodeEntity>("code", L"ABC123");
        shape->generateLogicPath();
        f.add({shape});
        QTRY_COMPARE(f.scene->objList().size(), size_t(1));
        BarWidget page;
        auto object = DocScene::findObjectByShape(f.scene->objList(), shape).dynamicCast<BarCodeObject>();
        page.setObject(object);
        // 0.5 is applied, then 0.8 is entered and cancelled. One undo step and a module width of
        // 0.5 show that Apply was committed and that Cancel neither undid it nor sent the later
        // value.
        whenModal([](QWidget* modal) {
            auto* dialog = qobject_cast<BarPropertyDialog*>(modal);
            QVERIFY(dialog);
            child<CNumberDoubleEdit>(*dialog, "edit_width")->setValue(0.5);
            child<QPushButton>(*dialog, "btn_apply")->click();
            child<CNumberDoubleEdit>(*dialog, "edit_width")->setValue(0.8);
            child<QPushButton>(*dialog, "btn_cancel")->click();
        });
        page.on_btn_style_clicked();
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(object->prop().moduleWidth, 0.5);
    }

    // With the element list in use, the joined element values are checked; a refusal shows the
    // checker's own text, puts the page back to the stored record and changes nothing.
    void aRefusedListInUseChangesNothing()
    {
        SceneFixture f;
        auto shape = std::make_shared<BarCodeEntity>("code", L"123456789012");
        // The type is set before the path is generated, so the code is built as EAN-13. Its twelve
        // digits are accepted, which makes the element's letters below the only reason for a
        // refusal.
        shape->setBarcodeType(kBarcodeEan13);
        shape->generateLogicPath();
        f.add({shape});
        QTRY_COMPARE(f.scene->objList().size(), size_t(1));
        auto object = DocScene::findObjectByShape(f.scene->objList(), shape).dynamicCast<BarCodeObject>();
        BarWidget page;
        page.setObject(object);
        QCOMPARE(page.record().codeType, kBarcodeEan13);

        auto element = std::make_shared<FixedDataEntity>();
        FixedDataParam param;
        param.content = L"LETTERS";
        element->changeParam(param);
        element->initialize();
        DatafeedEntityList list;
        list.append(element->uuid(), element);
        auto* editor = child<VariantWidget>(page, "widget_variant");
        // The switch and the list are set first and present() comes after them, so that the editor
        // shows what the page is about to read.
        editor->setUseSourceList(true);
        editor->setDatafeedList(list);
        editor->present();
        Boxes boxes;
        // Emitted by hand in place of a user's edit; the page reacts to it by reading and checking
        // the whole record.
        emit editor->signal_edit();
        QCOMPARE(boxes.shown.size(), 1);
        // The expected message comes from asking the checker directly about the same record and
        // the joined value. The code must not be 0, or the comparison would be with the text of a
        // success.
        const int code = BarCodeObject::checkProp(page.record(), L"LETTERS");
        QVERIFY(code != 0);
        QCOMPARE(boxes.shown.at(0), CMessageBox::MSG_STRING_TIP() + ": " + Translate::qovErrorString(code));
        // Nothing may remain of the attempt: no undo step, no list in use on the shape, no
        // elements on the object. The page and the editor must be switched back as well, or the
        // next edit would send the refused list again.
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(!shape->dsEnabled());
        QCOMPARE(object->datafeeds().size(), size_t(0));
        QVERIFY(!page.record().useSourceList);
        QVERIFY(!editor->isUseSourceList());  // presented again from the stored record
    }

    void screenshots()
    {
        // QVERIFY2 returns from this lambda only, so a dialog that fails marks the case as failed
        // while the ones after it are still checked and get their screenshots.
        const auto check = [](const char* name, std::function<std::unique_ptr<QWidget>()> factory) {
            const QStringList wrong = AppScreens::saveInBothLanguages(name, std::move(factory));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
        };
        check("BarPropertyDialog", [] {
            auto dialog = std::make_unique<BarPropertyDialog>();
            DS_BarCode record = barcode(8, L"TERNVALE26");
            // The readable text is turned on, so the part of the dialog that depends on it is
            // pictured in use.
            record.flags |= DS_BarCode::kShowText;
            record.textParam.charHeight = 8;
            dialog->setParam(record);
            return dialog;
        });
        check("QrCodePropertyDialog", [] {
            auto dialog = std::make_unique<QrCodePropertyDialog>();
            dialog->setParam(qrcode(kBarcodeDataMatrix, L"TERNVALE"));
            return dialog;
        });
        check("TextPropertyDialog", [] {
            auto dialog = std::make_unique<TextPropertyDialog>();
            DS_Text record;
            // The text is put on the arc with a fixed range, so the screenshot shows the arc
            // settings filled in; a default record would leave them off.
            record.pathTextParam.pathFlags = PathTextParam::kOnArc | PathTextParam::kFixedRange;
            record.pathTextParam.radius = 25;
            dialog->setParam(record);
            return dialog;
        });
        check("TextStyleWidget", [] {
            auto panel = std::make_unique<TextStyleWidget>();
            panel->setParam(DS_Text());
            return panel;
        });
        check("OutputFileDialog", [] {
            auto dialog = std::make_unique<OutputFileDialog>();
            DataRecordParam record;
            // Writing must be on here, because the other settings are disabled while it is off.
            record.writeToFile = true;
            record.timedReset = true;
            record.filePath = "line 3/serials.txt";
            dialog->setParam(record);
            return dialog;
        });
        check("TextSetDialog", [] { return std::make_unique<TextSetDialog>(nullptr, QStringLiteral("LOT 2026-0042")); });
    }
};

// As Q_OBJECT is used in a .cpp file, its moc output is included last, after the class it
// describes.
APP_TEST_MAIN(SettingsDialogsTest)
#include "settingsDialogsTest.moc"
