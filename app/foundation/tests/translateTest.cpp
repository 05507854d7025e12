// Text catalogue: SDK error messages, the fallbacks of the value tables, the low-byte rule and
// which texts pass through the translators.
#include "appTestMain.h"

#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"

#include <QDir>
#include <QFile>
#include <QTranslator>

namespace {

// Checks the texts that the Translate functions return, both as written in the source and with one
// of the application's catalogues installed. The data-driven slots feed rows of a code or stored
// name with the text expected, and the others compare directly. Catalogue scopes the language: a
// translator counts only while its object lives, so tests without one see the source texts. The
// application's own folder is shared state as well, because an oem.ini there changes the safety
// door message, so the order of clearing, writing and removing it matters.
const QString kCommonOemIni = "/res/ui/OEM/oem.ini";

// Replaces the whole file under the application's folder and creates its parent folders first,
// since initTestCase has removed them. QVERIFY returns only from this helper when the file can't
// be opened; the calling test goes on and fails at its own comparison.
void writeCommonOemIni(const QByteArray& content)
{
    const QString path = QCoreApplication::applicationDirPath() + kCommonOemIni;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Installs one of the application's catalogues while it lives.
class Catalogue {
public:
    explicit Catalogue(const QString& lang)
    {
        // A constructor can't report a failed test, so the result is kept for loaded(). Without
        // that check a missing catalogue would show up only as a wrong text.
        m_loaded = m_translator.load(":/Resources/lang/" + lang + ".qm");
        QCoreApplication::installTranslator(&m_translator);
    }
    // The body runs before m_translator is destroyed, so the application drops the translator
    // while it is still whole. This also happens when a failed QCOMPARE returns early, and the
    // next row starts from the source texts.
    ~Catalogue() { QCoreApplication::removeTranslator(&m_translator); }
    bool loaded() const { return m_loaded; }

private:
    QTranslator m_translator;
    bool m_loaded = false;
};

}  // namespace

// Qt Test runs the private slots in declared order and calls a slot once for each row of the slot
// with the same name plus "_data".
class TranslateTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots. An oem.ini left behind by an earlier run would replace the
    // safety door text and break the rows that expect the built-in one.
    void initTestCase() { QDir(QCoreApplication::applicationDirPath() + "/res").removeRecursively(); }

    void sdkErrorMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        QTest::newRow("general failure") << 0x1 << "Operation failed, please contact the supplier[Error 0x1]";
        QTest::newRow("user cancel") << 0x3 << "User cancel[Error 0x3]";
        QTest::newRow("timeout") << 0x200001 << "Operation timeout[Error 0x200001]";
        QTest::newRow("illegal parameter") << 0x210001 << "Illegal parameter[Error 0x210001]";
        QTest::newRow("not opened") << 0x230004 << "Not opened[Error 0x230004]";
        QTest::newRow("parser failed") << 0x270001 << "Parser failed[Error 0x270001]";
        QTest::newRow("waiting for data") << 0x300050 << "Waiting for data[Error 0x300050]";
        QTest::newRow("waiting for signal") << 0x301001 << "Waiting for signal[Error 0x301001]";
        QTest::newRow("parameter file missing") << 0x10000001 << "File is not exist[Error 0x10000001]";
        QTest::newRow("laser alarm") << 0x10000044 << "Laser alarm signal triggered[Error 0x10000044]";
        // Holds only while no oem.ini gives a wording of its own;
        // safetyDoorTextComesFromTheOemFile covers the other case.
        QTest::newRow("safety door, no OEM text") << 0x10000041 << "The safety door is opened[Error 0x10000041]";
        // A code without a text yields the bracketed suffix alone. 0x2A is 42 and must print as
        // 2a, without padding.
        QTest::newRow("unknown code, lower-case hex") << 0x2A << "[Error 0x2a]";
        // Neighbours in the same range don't lend their text: 0x300050 has one, 0x300013 has none.
        QTest::newRow("gap inside a group") << 0x300013 << "[Error 0x300013]";
        QTest::newRow("success") << 0 << "[Error 0x0]";
        // The sign stands after the 0x prefix. Formatting the value as unsigned would give
        // 0xffffffff instead.
        QTest::newRow("negative keeps its sign") << -1 << "[Error 0x-1]";
    }
    void sdkErrorMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, expected);
        QCOMPARE(Translate::qovErrorString(code), expected);
    }

    void sdkErrorMessagesAreTranslated_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("expected");
        // Only the wording is translated; the suffix with the code stays the same in both
        // languages, so a message can be traced whatever the display language.
        QTest::newRow("timeout") << 0x200001 << QString::fromUtf8("操作超时[Error 0x200001]");
        QTest::newRow("waiting for data") << 0x300050 << QString::fromUtf8("等待数据[Error 0x300050]");
        QTest::newRow("safety door") << 0x10000041 << QString::fromUtf8("安全门已打开[Error 0x10000041]");
        QTest::newRow("unknown code") << 0x2A << "[Error 0x2a]";
    }
    void sdkErrorMessagesAreTranslated()
    {
        QFETCH(int, code);
        QFETCH(QString, expected);
        // Built anew for each row and removed at the end of the slot, so no row depends on the one
        // before it.
        Catalogue chinese("tr_chs");
        QVERIFY(chinese.loaded());
        QCOMPARE(Translate::qovErrorString(code), expected);
    }

    // The preset pens carry their material's English name; each window shows it in its own
    // language, whichever of the two forms the pen holds. Names of the user's own are data.
    void penNamesShowInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("position");
        // `stored` is the name the pen holds, `shown` the one expected on screen under the row's
        // catalogue.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("shown");
        const QString wood = QString::fromUtf8("木质");
        const QString steel = QString::fromUtf8("不锈钢");
        QTest::newRow("English, English name") << "tr_en" << 3 << "Wooden" << "Wooden";
        // A pen saved under the Chinese interface must still read as English here, so the lookup
        // has to recognise both forms at position 3, not just the English one.
        QTest::newRow("English, Chinese name") << "tr_en" << 3 << wood << "Wooden";
        QTest::newRow("English, last preset in Chinese") << "tr_en" << 15 << steel << "Stainless Steel";
        QTest::newRow("Chinese, English name") << "tr_chs" << 3 << "Wooden" << wood;
        QTest::newRow("Chinese, first preset") << "tr_chs" << 0 << "Eco-Friendly Paper" << QString::fromUtf8("环保纸");
        QTest::newRow("Chinese, last preset") << "tr_chs" << 15 << "Stainless Steel" << steel;
        QTest::newRow("Chinese, Chinese name") << "tr_chs" << 3 << wood << wood;
        // A name is translated only at its own position. "Fur" isn't the material of position 3,
        // so it counts as the user's text and comes back unchanged.
        QTest::newRow("another position's material") << "tr_chs" << 3 << "Fur" << "Fur";
        QTest::newRow("Chinese name at another position") << "tr_en" << 4 << wood << wood;
        // Position 15 is the last preset, so 16 is the first index beyond the table. It must
        // return the stored name and not read past the end.
        QTest::newRow("past the presets") << "tr_chs" << 16 << "Stone" << "Stone";
        QTest::newRow("negative position") << "tr_chs" << -1 << "Fur" << "Fur";
        // The match is exact: "stone" in lower case is taken as a name the user typed.
        QTest::newRow("letter case differs") << "tr_chs" << 11 << "stone" << "stone";
        QTest::newRow("the user's own name") << "tr_chs" << 2 << "My pen" << "My pen";
        QTest::newRow("empty name") << "tr_chs" << 2 << "" << "";
    }
    void penNamesShowInTheWindowsLanguage()
    {
        QFETCH(QString, language);
        QFETCH(int, position);
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        Catalogue catalogue(language);
        QVERIFY(catalogue.loaded());
        QCOMPARE(Translate::penNameString(position, stored), shown);
    }

    // The rows above have already asked for this code without the file, so in a full run the
    // wording has to be looked up again and not kept from the first call. The OEM text replaces
    // the message only; the code suffix is still added.
    void safetyDoorTextComesFromTheOemFile()
    {
        writeCommonOemIni("[UI]\nEDoorPortWarn=Close the cabinet door\n");
        QCOMPARE(Translate::qovErrorString(0x10000041), QString("Close the cabinet door[Error 0x10000041]"));
        {
            // An OEM wording without a translation entry shows as written in every language.
            Catalogue chinese("tr_chs");
            QCOMPARE(Translate::qovErrorString(0x10000041), QString("Close the cabinet door[Error 0x10000041]"));
        }
        // Later lookups must find the built-in text again.
        QFile::remove(QCoreApplication::applicationDirPath() + kCommonOemIni);
    }

    // The Translate calls run here, while the rows are built, and valueTables only compares the
    // stored results. No Catalogue is alive at this point, so the expected values are source
    // texts.
    void valueTables_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("shape type") << Translate::shapeTypeString(1) << "Circle";
        // 257 is 0x101; its low byte is 1, which gives the same name as the row above.
        QTest::newRow("shape type by low byte") << Translate::shapeTypeString(257) << "Circle";
        // 17 fits in one byte, so masking doesn't change it and the fallback prints the number
        // itself.
        QTest::newRow("shape type unknown") << Translate::shapeTypeString(17) << "[ShapeType] 17";
        QTest::newRow("font type by low byte") << Translate::fontTypeString(0x102) << "Bitmap Font";
        QTest::newRow("variant unknown") << Translate::variantTypeString(9) << "Variant-9";
        QTest::newRow("qr mode by low byte") << Translate::qrcodeModeString(0x108) << "Fill";
        // 0x112 has the low byte 0x12, which is 18, a listed error. The next row takes 19, which
        // has no entry and falls back.
        QTest::newRow("fpga error by low byte") << Translate::upgradeFpgaError(0x112) << "Undefined error";
        QTest::newRow("fpga error unknown") << Translate::upgradeFpgaError(19) << "[upgrade fpga err] 19";
        QTest::newRow("laser type") << Translate::laserTypeString(3) << "Mopa Laser";
        QTest::newRow("laser type unknown") << Translate::laserTypeString(9) << "[Laser]9";
        QTest::newRow("laser leak unknown") << Translate::laserMoTypeString(-2) << "Undefined:-2";
        QTest::newRow("axis letter") << Translate::axisString(7) << "V";
        QTest::newRow("axis unknown is the number") << Translate::axisString(8) << "8";
        QTest::newRow("axis negative is the number") << Translate::axisString(-1) << "-1";
        QTest::newRow("output port") << Translate::gpoIndexString(3) << "OUT3";
        QTest::newRow("output port closed") << Translate::gpoIndexString(-1) << "Close";
        QTest::newRow("input port") << Translate::gpiIndexString(0) << "IN0";
        // Flags are matched as whole values. The low byte of 0x1000 is 0, so the low-byte rule
        // would lose this one.
        QTest::newRow("node edit flag") << Translate::nodeEditTypeString(0x1000) << "Align";
        // 0x3 combines the flags 0x1 and 0x2. A combination has no name of its own and shows as
        // the number.
        QTest::newRow("node edit two flags") << Translate::nodeEditTypeString(0x3) << "NodeEdit-3";
        QTest::newRow("control point cancel") << Translate::controlPointActString(0) << "Cancel";
        QTest::newRow("main view flag") << Translate::mainViewString(0x100) << "Control tool";
        // 0x200 is 512, printed in decimal. The flag 0x100 in the row above is listed, this one
        // isn't.
        QTest::newRow("main view unknown") << Translate::mainViewString(0x200) << "View512";
        QTest::newRow("wobble unknown") << Translate::wobbleTypeString(3) << "[WobbleType] 3";
        QTest::newRow("galvo goto") << Translate::galvoGotoTypeString(6) << "Specify location";
        QTest::newRow("mark state invalid") << Translate::markStateString(-1) << "Invalid status";
        // An unlisted state gives no text at all, unlike the tables that print the number.
        QTest::newRow("mark state unknown is empty") << Translate::markStateString(7) << "";
        QTest::newRow("app upgrade unknown") << Translate::upgradeAppError(8) << "[upgrade app err] 8";
        QTest::newRow("main action") << Translate::mainActString(84) << "IO state";
        QTest::newRow("main action gap") << Translate::mainActString(30) << "Act30";
        QTest::newRow("main action gap 74") << Translate::mainActString(74) << "Act74";
        QTest::newRow("shortcut") << Translate::shortkeyString(0x40001) << "Config setting";
        // 0x4001 is 16385, one hex digit shorter than the listed 0x40001, and must not be taken
        // for it.
        QTest::newRow("shortcut unknown") << Translate::shortkeyString(0x4001) << "Shortkey16385";
        QTest::newRow("direction") << Translate::directString(false) << "Reverse";
        QTest::newRow("user admin") << Translate::userString("Admin") << "Administrator";
        QTest::newRow("user default") << Translate::userString("Default") << "Not Logged In";
        QTest::newRow("other user as is") << Translate::userString("Mia") << "Mia";
        QTest::newRow("language id as is") << Translate::langString("tr_en") << "tr_en";
        QTest::newRow("input conflict") << Translate::inPutPortConflictString(4) << "Conflict with start marking input port";
        // The source text of this fallback is Chinese, so it appears even without a catalogue.
        QTest::newRow("output conflict unknown") << Translate::outPutPortConflictString(9)
                                                 << QString::fromUtf8("与其他输出信号冲突");
        // The second argument is the name to use when the code is unknown; here the code is listed
        // and "x" must be ignored.
        QTest::newRow("barcode name") << Translate::barcodeTypeNameString(154, "x") << "EAN128C";
        QTest::newRow("barcode name unknown") << Translate::barcodeTypeNameString(5, "fallback") << "fallback";
        // Compares two codes of one group with each other. Two empty notes would also be equal,
        // but barcodeNotesExistForEveryListedCode checks that neither is empty.
        QTest::newRow("barcode note shared by a group")
            << Translate::barcodeTypeNoteString(151) << Translate::barcodeTypeNoteString(20);
        QTest::newRow("barcode note unknown") << Translate::barcodeTypeNoteString(1) << "";
        QTest::newRow("barcode icon unknown") << Translate::barcodeTypeIcon(4) << "";
        // The expected path goes through the theme helper too, so the row checks the choice of
        // image and not where the theme keeps it.
        QTest::newRow("barcode icon") << Translate::barcodeTypeIcon(35)
                                      << ternvale::Theme_ImageFilePath("bars/UPCA.png");
    }
    void valueTables()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void barcodeNotesExistForEveryListedCode()
    {
        // A loop has no row name to report, so the message carries the code that failed. The first
        // failure ends the slot.
        for (int code : {3, 7, 8, 9, 13, 16, 18, 20, 23, 24, 25, 34, 37, 55, 57, 58, 71, 72, 84, 89, 92, 97, 115, 116,
                         131, 142, 60, 150, 151, 152, 153, 154})
            QVERIFY2(!Translate::barcodeTypeNoteString(code).isEmpty(), qPrintable(QString::number(code)));
    }

    void fallbackConflictTexts()
    {
        // The input fallback is translated (its source is Chinese); the output one never is.
        const QString otherInput = QString::fromUtf8("与其他输入信号冲突");
        QCOMPARE(Translate::inPutPortConflictString(-1), otherInput);
        // 4 has a text of its own, as a row of valueTables shows, so 5 and -1 try the fallback on
        // both sides of the listed values.
        QCOMPARE(Translate::inPutPortConflictString(5), otherInput);
        // Installed only now, because the two comparisons above need the untranslated source text.
        Catalogue english("tr_en");
        QVERIFY(english.loaded());
        QCOMPARE(Translate::inPutPortConflictString(-1), QString("Conflict with other input signals"));
        QCOMPARE(Translate::inPutPortConflictString(5), QString("Conflict with other input signals"));
        QCOMPARE(Translate::outPutPortConflictString(-1), QString::fromUtf8("与其他输出信号冲突"));
    }

    void translatedWordsAndUntranslatedNames()
    {
        Catalogue chinese("tr_chs");
        QCOMPARE(Translate::cancelString(), QString::fromUtf8("取消"));
        QCOMPARE(Translate::gpoIndexString(-1), QString::fromUtf8("关闭"));
        // The same function translates its word for a closed port but leaves port names alone,
        // since they are labels and not words.
        QCOMPARE(Translate::gpoIndexString(2), QString("OUT2"));
        QCOMPARE(Translate::userString("Operator"), QString::fromUtf8("操作员"));
        QCOMPARE(Translate::barcodeTypeNameString(58, QString()), QString("QR"));
    }

    void documentFilter()
    {
        // DOC_SUFFIX is shared by the whole program, so its value is saved and put back at the
        // end. Setting a suffix here keeps the expected text independent of the default.
        const QString previous = DOC_SUFFIX;
        DOC_SUFFIX = "qazt";
        QCOMPARE(Translate::docTypeFilterString(), QString("File(*.qazt)"));
        {
            Catalogue chinese("tr_chs");
            // The suffix is filled in after the translation. If it were part of the looked-up
            // text, a changed suffix would find no entry.
            QCOMPARE(Translate::docTypeFilterString(), QString::fromUtf8("文件(*.qazt)"));
        }
        DOC_SUFFIX = previous;
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in a .cpp file; it has
// to follow the class.
APP_TEST_MAIN(TranslateTest)
#include "translateTest.moc"
