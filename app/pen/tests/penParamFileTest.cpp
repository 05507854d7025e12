// The pen parameter file: a full round trip of every key, and what the reader makes of files
// that are not what it expects.
#include "foundation/tests/appTestMain.h"
#include "pen/penParamFile.h"
#include "pen/penText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Every exported value differs from a new pen's, so a key the reader skipped would show.
QovPenParam unusualPen(int i)
{
    // Index-dependent fields tell the pens apart, so a value landing in the wrong pen shows as
    // well as a lost one: pen 3 gets markCount 5, runSpeed 1503.5 and laserPower 23.
    QovPenParam p;
    p.penId = i;
    // The two Chinese characters take six bytes in UTF-8, so the round trip also covers non-ASCII
    // names while staying well below the length at which names are cut.
    pentext::setName(p, QStringLiteral("材质%1").arg(i));
    // Even pens are enabled and odd ones disabled, so both values pass through the file.
    p.bEnable = (i % 2) == 0;
    p.markCount = 2 + i;
    // The fractions used here (.5, .25, .75) are exact in binary floating point, which lets the
    // comparison below use == after a trip through text.
    p.runSpeed = 1500.5f + float(i);
    p.laserPower = 20 + i;
    p.effectWaitTime = 7 + i;
    p.current = 2.5f;
    p.laserFreq = 45.25f;
    p.pulseWidth = 3.75f;
    p.mopaPulse = 200 + i;
    p.openDelay = -40;
    p.shutDelay = 210;
    p.endDelay = 95;
    p.cornerDelay = 33;
    p.bChangeCornerDelay = false;
    p.pointTime = 555;
    p.openBehind = 12;
    p.jumpSpeed = 3210.5f;
    p.jumpMinDelay = 150;
    p.jumpMaxDelay = 750;
    p.jumpMaxDist = 12.5f;
    p.penExt.LightId = 0;
    p.penExt.SpeedPer = 44;
    return p;
}

// Compares the 24 exported fields, one for each key in the file. A key added to the format has to
// be added here, in unusualPen and in the key count of the round trip. Fields the file does not
// carry, such as wobble, are left out on purpose; strcmp ignores whatever lies behind the name's
// terminator.
bool sameExportedValues(const QovPenParam& a, const QovPenParam& b)
{
    return a.penId == b.penId && std::strcmp(a.penName, b.penName) == 0 && a.bEnable == b.bEnable &&
           a.markCount == b.markCount && a.runSpeed == b.runSpeed && a.laserPower == b.laserPower &&
           a.effectWaitTime == b.effectWaitTime && a.current == b.current && a.laserFreq == b.laserFreq &&
           a.pulseWidth == b.pulseWidth && a.mopaPulse == b.mopaPulse && a.openDelay == b.openDelay &&
           a.shutDelay == b.shutDelay && a.endDelay == b.endDelay && a.cornerDelay == b.cornerDelay &&
           a.bChangeCornerDelay == b.bChangeCornerDelay && a.pointTime == b.pointTime &&
           a.openBehind == b.openBehind && a.jumpSpeed == b.jumpSpeed && a.jumpMinDelay == b.jumpMinDelay &&
           a.jumpMaxDelay == b.jumpMaxDelay && a.jumpMaxDist == b.jumpMaxDist &&
           a.penExt.LightId == b.penExt.LightId && a.penExt.SpeedPer == b.penExt.SpeedPer;
}

}  // namespace

// Runs penParamExport and penParamImport against files in one temporary folder. Export reports the
// bytes written and import the number of pens it changed; for both, 0 is the failure result.
// Import works in place on the caller's table, so the cases fill that table with recognisable
// values first and then check what changed and what did not.
class PenParamFileTest : public QObject {
    Q_OBJECT
private:
    // Shared by all cases and deleted with the test object, so cases that must not see each
    // other's data use different file names.
    QTemporaryDir m_dir;
    // Builds the path without creating anything, so it also serves for files and folders that must
    // not exist.
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // WriteOnly truncates, so the malformed rows can reuse one name. The data is flushed when f
    // goes out of scope, before the importer opens the file. The return type has to stay void
    // because QVERIFY leaves with a plain return.
    void write(const QString& name, const QByteArray& text)
    {
        QFile f(file(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // One import below takes its limits from the parameter store; with these variables
        // redirected it does not find the user's own settings.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_dir.path().toUtf8() + "/" + var);
    }

    void roundTripKeepsEveryKey()
    {
        QovPenArray pens(32);
        for (int i = 0; i < 32; ++i)
            pens[size_t(i)] = unusualPen(i);
        const int bytes = penParamExport(pens, file("all.json"));
        QCOMPARE(bytes, int(QFileInfo(file("all.json")).size()));

        // The file carries exactly the 24 keys per pen.
        QFile f(file("all.json"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonArray array = QJsonDocument::fromJson(f.readAll()).array();
        QCOMPARE(array.size(), 32);
        // Checked on the raw JSON because the importer replaces a missing key with a default and
        // would not report it.
        QCOMPARE(array.at(0).toObject().keys().size(), 24);
        QCOMPARE(array.at(3).toObject().value("penName").toString(), QStringLiteral("材质3"));

        QovPenArray back(32);
        // The limits are passed explicitly, so the result does not depend on the controller record
        // in the store.
        QCOMPARE(penParamImport(back, file("all.json"), PenValueLimits{}), 32);
        // back starts with new pens, so a match with the unusual values can come from the file
        // alone. The index is the message, since a failed bool would not say which pen differs.
        for (int i = 0; i < 32; ++i)
            QVERIFY2(sameExportedValues(back[size_t(i)], pens[size_t(i)]), qPrintable(QString::number(i)));
        // The fractional speed comes back as written, not as a default.
        QCOMPARE(back[0].runSpeed, 1500.5f);
    }

    void exportToAFolderThatIsNotThereFails()
    {
        // The exporter is expected to report failure and not to create the missing folders.
        QovPenArray pens(2);
        QCOMPARE(penParamExport(pens, file("missing/folder/pens.json")), 0);
        QVERIFY(!QFile::exists(file("missing/folder/pens.json")));
    }

    void malformedInputs_data()
    {
        // Qt Test pairs this function with malformedInputs by its _data suffix and runs that slot
        // once for each row.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        QTest::newRow("empty file") << QByteArray() << 0;
        QTest::newRow("not JSON") << QByteArray("[{\"penId\": 1,") << 0;
        QTest::newRow("top-level object") << QByteArray("{\"penId\": 1}") << 0;
        QTest::newRow("top-level number") << QByteArray("42") << 0;
        // Well-formed, but with no pens in it: the result is the same 0 as for a broken file.
        QTest::newRow("empty array") << QByteArray("[]") << 0;
    }
    void malformedInputs()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        write("bad.json", text);
        QovPenArray pens(32);
        // A recognisable pen in the table shows whether a refused file has overwritten anything.
        pens[0] = unusualPen(0);
        QCOMPARE(penParamImport(pens, file("bad.json"), PenValueLimits{}), result);
        QVERIFY(sameExportedValues(pens[0], unusualPen(0)));
        QCOMPARE(pens.size(), size_t(32));
    }

    void missingFileFails()
    {
        QovPenArray pens(1);
        QCOMPARE(penParamImport(pens, file("nothing.json"), PenValueLimits{}), 0);
    }

    void elementsBeyondTheTableAreLeftAndShortFilesChangeTheirPensOnly()
    {
        QJsonArray forty;
        // The importer stops at the shorter of file and table: 40 elements into 32 pens give 32,
        // and 10 elements give 10.
        for (int i = 0; i < 40; ++i)
            forty.append(QJsonObject{{"markCount", 5}});
        write("forty.json", QJsonDocument(forty).toJson());
        QovPenArray pens(32);
        QCOMPARE(penParamImport(pens, file("forty.json"), PenValueLimits{}), 32);
        QCOMPARE(pens.size(), size_t(32));
        QCOMPARE(pens[31].markCount, 5);

        QJsonArray ten;
        for (int i = 0; i < 10; ++i)
            ten.append(QJsonObject{{"markCount", 9}});
        write("ten.json", QJsonDocument(ten).toJson());
        // The table still holds 5 everywhere from the first import, so pen 9 turning to 9 while
        // pen 10 keeps 5 marks exactly where the short file ended.
        QCOMPARE(penParamImport(pens, file("ten.json"), PenValueLimits{}), 10);
        QCOMPARE(pens[9].markCount, 9);
        QCOMPARE(pens[10].markCount, 5);
    }

    // Keys that are missing or of the wrong type give a new pen's values.
    void oddElementsTakeThePenDefaults()
    {
        // In order: a lone name, an element that is no object, wrong types for five keys, a number
        // out of range, and a name that is too long.
        const QByteArray text = R"([
            {"penName": "A"},
            "not an object",
            {"runSpeed": "fast", "markCount": 2.5, "bEnable": 1, "penName": 7, "LightId": null},
            {"penId": 7, "markCount": 1e12},
            {"penName": "0123456789012345678901234567890123456789"}
        ])";
        write("odd.json", text);
        QovPenArray pens(5);
        // Every pen starts with unusual values, so a default found afterwards was written by the
        // import and not left over.
        for (auto& p : pens)
            p = unusualPen(1);
        // The element that is no object counts too; its pen is reset to defaults.
        QCOMPARE(penParamImport(pens, file("odd.json"), PenValueLimits{}), 5);
        const QovPenParam fresh;
        QCOMPARE(pentext::name(pens[0]), QStringLiteral("A"));
        QCOMPARE(pens[0].runSpeed, fresh.runSpeed);
        QCOMPARE(pens[0].penExt.LightId, 1);
        QCOMPARE(pens[0].penExt.SpeedPer, fresh.penExt.SpeedPer);
        QCOMPARE(pens[0].jumpMinDelay, fresh.jumpMinDelay);
        QCOMPARE(pens[0].pulseWidth, fresh.pulseWidth);
        QCOMPARE(pentext::name(pens[1]), QStringLiteral("Default"));
        QCOMPARE(pens[2].runSpeed, fresh.runSpeed);
        QCOMPARE(pens[2].markCount, fresh.markCount);
        // The number 1 is not taken as a bool. unusualPen(1) is disabled, so true is the default.
        QCOMPARE(pens[2].bEnable, true);
        QCOMPARE(pentext::name(pens[2]), QStringLiteral("Default"));
        // Pen numbers are taken as they come; an integer beyond 32 bits is a default.
        QCOMPARE(pens[3].penId, 7);
        QCOMPARE(pens[3].markCount, fresh.markCount);
        // Forty digits are cut to 31 bytes.
        QCOMPARE(pentext::name(pens[4]), QStringLiteral("0123456789012345678901234567890"));
        // What the file does not carry stays.
        QCOMPARE(pens[0].wobble.bEnable, unusualPen(1).wobble.bEnable);
    }

    void powerAndFrequencyAreClampedToTheController()
    {
        // The first pen lies above both ranges and the second below them, so one file tests both
        // ends.
        write("hot.json", R"([{"laserPower": 250, "laserFreq": 5000.0}, {"laserPower": -3, "laserFreq": 1.0}])");
        QovTolmParam fibre;
        fibre.laserParam.laserType = kLaserFiber;
        fibre.tolmExtParam.laserExtPara.fiber.fMinPWMFreq = 20.0f;
        fibre.tolmExtParam.laserExtPara.fiber.fMaxPWMFreq = 200.0f;
        QovPenArray pens(2);
        // Power is held to 0..100 and frequency to the fibre record's 20..200: 250 and 5000 become
        // 100 and 200, -3 and 1 become 0 and 20.
        QCOMPARE(penParamImport(pens, file("hot.json"), PenValueLimits::of(fibre)), 2);
        QCOMPARE(pens[0].laserPower, 100);
        QCOMPARE(pens[0].laserFreq, 200.0f);
        QCOMPARE(pens[1].laserPower, 0);
        QCOMPARE(pens[1].laserFreq, 20.0f);

        // Without a PWM range the editor's own frequency range holds; by default the store's
        // controller record "default" gives the limits.
        QovTolmParam co2;
        co2.laserParam.laserType = kLaserCO2;
        QCOMPARE(penParamImport(pens, file("hot.json"), PenValueLimits::of(co2)), 2);
        QCOMPARE(pens[0].laserFreq, 2000.0f);
        QCOMPARE(penParamImport(pens, file("hot.json")), 2);
        // The exact bound depends on the stored record, so the check is limited to the editor's
        // upper limit.
        QVERIFY(pens[0].laserFreq <= 2000.0f);
        QCOMPARE(pens[0].laserPower, 100);
    }

    void namesAreCutOnCharacterBoundaries()
    {
        // Eleven three-byte characters are 33 bytes: ten fit whole.
        const QString chinese = QString(11, QChar(0x6750));
        QovPenParam p;
        pentext::setName(p, chinese);
        QCOMPARE(pentext::name(p), QString(10, QChar(0x6750)));
        QCOMPARE(int(std::strlen(p.penName)), 30);
        // With one byte for each character the full 31 bytes are used.
        pentext::setName(p, QString(40, QLatin1Char('x')));
        QCOMPARE(pentext::name(p).size(), 31);
        // A four-byte character after 29 ASCII bytes does not fit; two ASCII bytes would.
        pentext::setName(p, QString(29, QLatin1Char('a')) + QString::fromUcs4(U"\U0001F600"));
        // 29 + 4 = 33 bytes exceed the limit of 31, so the whole character is dropped instead of
        // leaving half of its bytes.
        QCOMPARE(pentext::name(p), QString(29, QLatin1Char('a')));
    }
};

// The moc output is included below because the Q_OBJECT class is declared in this .cpp and not in
// a header.
APP_TEST_MAIN(PenParamFileTest)
#include "penParamFileTest.moc"
