// Text, file-name, version and JSON-path utilities, and the configure.json look-ups.
#include "appTestMain.h"

#include "foundation/AppConfigure.h"
#include "foundation/CAppConfigureData.h"
#include "foundation/textUtils.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using namespace ternvale;

namespace {

// QVERIFY returns from the enclosing function on failure, so this helper has to return void. A
// failed open is recorded and ends only the helper, and the calling test runs on. Missing parent
// folders are created first, and an existing file is replaced.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The bytes may still sit in the file's buffer here. The QFile destructor closes the file on
    // return, so the caller reads the full content.
    file.write(content);
}

// Each shape serves a case of the path walk: nested objects, a number where text is asked for, and
// an array that mixes objects with a plain text and holds an object whose member name is empty.
QJsonObject sampleObject()
{
    return QJsonDocument::fromJson(R"({
        "a": {"b": {"c": "abc", "n": 5}, "t": "top"},
        "list": [{"name": "zero"}, "text", {"": {"name": "empty-key"}}],
        "Language": [{"Name": "zh-CN", "Title": "cn"}, {"Name": "en", "Title": "en title"}]
    })").object();
}

// Computed on each call rather than held in a constant, because applicationDirPath() needs the
// application object to exist first.
const QString configurePath() { return QCoreApplication::applicationDirPath() + "/configure.json"; }

}  // namespace

// Qt Test runs initTestCase first, then the slots in order, each slot with a matching _data
// function once per row. The file tests write to temporary folders of their own; configureFile
// alone writes beside the executable.
class UtilsTest : public QObject {
    Q_OBJECT
private slots:
    // configureFile leaves its last configure.json in place, so a file from an earlier run has to
    // go before that test can check the absent case.
    void initTestCase() { QFile::remove(configurePath()); }

    void tokens()
    {
        wchar_t text[] = L"a, b,,c";
        wchar_t* cursor = text;
        QStringList tokens;
        // Null alone ends the loop. The two adjacent commas give a non-null pointer to an empty
        // token, which is why four tokens are expected and not three.
        while (wchar_t* token = GpxGetNextString(cursor, L',', true))
            tokens.append(QString::fromWCharArray(token));
        QCOMPARE(tokens, (QStringList{"a", "b", "", "c"}));
        // Asking again after the last token must keep returning null rather than start over or
        // read past the end.
        QVERIFY(GpxGetNextString(cursor, L',', true) == nullptr);

        wchar_t untrimmed[] = L" x; y";
        cursor = untrimmed;
        // Without trimming the leading blank belongs to the token, whereas the first text above
        // lost the blank before "b".
        QCOMPARE(QString::fromWCharArray(GpxGetNextString(cursor, L';', false)), QString(" x"));
        wchar_t* null = nullptr;
        QVERIFY(GpxGetNextString(null, L',', true) == nullptr);
    }

    // The name starts after the last separator of either kind, and the extension after the last
    // dot within that name. For "x.tar.gz" this gives "gz" and leaves "x.tar" as the base.
    void fileNameParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("base");
        QTest::newRow("bare name") << "report.txt" << "report.txt" << "txt" << "report";
        QTest::newRow("backslashes") << "C:\\x\\y.txt" << "y.txt" << "txt" << "y";
        // A search for the last dot over the whole path would give "old/file" as the extension
        // here; this row and the next keep folder dots out of it.
        QTest::newRow("dot only in a folder") << "dir.old/file" << "file" << "" << "file";
        QTest::newRow("folder dots, last separator") << "/a/b.c/d" << "d" << "" << "d";
        QTest::newRow("two extensions") << "x.tar.gz" << "x.tar.gz" << "gz" << "x.tar";
        QTest::newRow("trailing slash") << "/a/b/" << "" << "" << "";
        QTest::newRow("no dot, no separator") << "README" << "README" << "" << "README";
    }
    void fileNameParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, base);
        QCOMPARE(getFileName(path), name);
        QCOMPARE(getFileExtension(path), extension);
        QCOMPARE(getFileNameNoExtension(path), base);
    }

    void readTextFile()
    {
        QTemporaryDir dir;
        // The three escaped bytes are one character in UTF-8, so the comparison below fails if the
        // content is decoded byte by byte.
        writeFile(dir.filePath("t.txt"), "line \xe4\xb8\x80\nsecond\n");
        QString text = "unchanged";
        // A failed read must leave the caller's text as it was, hence the preset value.
        QVERIFY(!readFileContent(dir.filePath("missing.txt"), text));
        QCOMPARE(text, QString("unchanged"));
        QVERIFY(isFileExists(dir.filePath("t.txt")));
        QVERIFY(readFileContent(dir.filePath("t.txt"), text));
        QCOMPARE(text, QString::fromUtf8("line \xe4\xb8\x80\nsecond\n"));
    }

    // "compare" is exactly -1, 0 or 1, by number and not by text: 1.2.3 is below 1.2.10 because 3
    // < 10. "sub" is true when b begins with all components of a, so 2.0 equals 2 yet is no
    // sub-version match, since b has no second component.
    void versions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("compare");
        QTest::addColumn<bool>("sub");
        QTest::newRow("prefix ignored, numeric order") << "V1.2.3" << "1.2.10" << -1 << false;
        QTest::newRow("missing component is 0") << "2.0" << "2" << 0 << false;
        QTest::newRow("no version is 0") << "abc" << "0" << 0 << true;
        QTest::newRow("1.10 newer than 1.9") << "1.10" << "1.9" << 1 << false;
        QTest::newRow("equal") << "1.2" << "1.2" << 0 << true;
        QTest::newRow("sub-version") << "1.2" << "1.2.7" << -1 << true;
        QTest::newRow("longer is no sub-version") << "1.2.7" << "1.2" << 1 << false;
        QTest::newRow("different component") << "1.3" << "1.2.3" << 1 << false;
        QTest::newRow("suffix hides the version") << "2.1.3-beta" << "0" << 0 << true;
    }
    void versions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, compare);
        QFETCH(bool, sub);
        QCOMPARE(CompareVersion(a, b), compare);
        // Swapping the arguments must flip the sign. IsSubVersion gets no such check because it
        // depends on direction: 1.2 covers 1.2.7 but not the reverse.
        QCOMPARE(CompareVersion(b, a), -compare);
        QCOMPARE(IsSubVersion(a, b), sub);
    }

    void versionStart()
    {
        QCOMPARE(GetVerStart("V2.1.3"), QString("2.1.3"));
        // Leading letters are skipped, but the version has to run to the end of the text, so a
        // suffix leaves nothing.
        QCOMPARE(GetVerStart("2.1.3-beta"), QString());
        QCOMPARE(GetVerStart("2.1.3"), QString("2.1.3"));
    }

    // The expected texts follow the walk in GetJsonValue: a separator or bracket uses up the name
    // collected so far, and a name left at the end is looked up as text. Every dead end gives an
    // empty text, not an error.
    void jsonValue_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("nested member") << "a/b/c" << "abc";
        QTest::newRow("backslash") << "a\\b\\c" << "abc";
        QTest::newRow("number is no text") << "a/b/n" << "";
        QTest::newRow("member after index") << "list[0]name" << "zero";
        QTest::newRow("text element at the end") << "list[1]" << "text";
        QTest::newRow("text element not at the end") << "list[1]x" << "";
        // After "[2]" no name is collected, so the slash looks up the member with the empty name,
        // and "name" is then read inside that. To read a member of the element itself, leave out
        // the slash, as in "list[0]name".
        QTest::newRow("slash after index descends into empty name") << "list[2]/name" << "empty-key";
        QTest::newRow("index out of range") << "list[5]name" << "";
        QTest::newRow("negative index") << "list[-1]name" << "";
        QTest::newRow("no closing bracket") << "list[0" << "";
        QTest::newRow("no name collected") << "a/" << "";
        QTest::newRow("missing member") << "nothing/here" << "";
    }
    void jsonValue()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(GetJsonValue(sampleObject(), path), expected);
    }

    void jsonObject()
    {
        const QJsonObject o = sampleObject();
        // A trailing name is not descended into: "a/b" yields the object that holds b, and only
        // the closing slash in "a/b/" yields b itself.
        QCOMPARE(GetJsonObject(o, "a/b"), o.value("a").toObject());
        QCOMPARE(GetJsonObject(o, "a/b/"), o.value("a").toObject().value("b").toObject());
        QCOMPARE(GetJsonObject(o, "list[0]"), o.value("list").toArray().at(0).toObject());
        QCOMPARE(GetJsonObject(o, "list[0]/"), QJsonObject());
        QCOMPARE(GetJsonObject(o, "list[1]"), QJsonObject());
        QCOMPARE(GetJsonObject(o, "list[9]"), QJsonObject());
    }

    void jsonFile()
    {
        QTemporaryDir dir;
        QJsonObject object;
        // Valid JSON, but its top level is an array, which is refused just like broken text or a
        // missing file.
        writeFile(dir.filePath("array.json"), "[1,2]");
        QVERIFY(!OpenJsonObject(object, dir.filePath("array.json")));
        writeFile(dir.filePath("broken.json"), "{\"a\": ");
        QVERIFY(!OpenJsonObject(object, dir.filePath("broken.json")));
        QVERIFY(!OpenJsonObject(object, dir.filePath("missing.json")));
        writeFile(dir.filePath("ok.json"), "{\"a\": {\"b\": \"c\"}}");
        QVERIFY(OpenJsonObject(object, dir.filePath("ok.json")));
        QCOMPARE(GetJsonValue(dir.filePath("ok.json"), "a/b"), QString("c"));
        QCOMPARE(GetJsonObject(dir.filePath("ok.json"), "a/").value("b").toString(), QString("c"));
        QCOMPARE(GetJsonValue(dir.filePath("array.json"), "a/b"), QString());
    }

    void scrambling()
    {
        QCOMPARE(DecryptString(EncryptString("abc")), QString("abc"));
        // Sixteen ASCII characters are sixteen bytes, hence 32 digits. The comparison with plain
        // hex shows that the key is really applied.
        const QString hex = EncryptString("Hello, world 123");
        QVERIFY(QRegularExpression("^[0-9A-F]+$").match(hex).hasMatch());
        QCOMPARE(hex.size(), 32);
        QVERIFY(hex != QString("Hello, world 123").toLatin1().toHex().toUpper());
        QCOMPARE(DecryptString(hex), QString("Hello, world 123"));
        QCOMPARE(DecryptString("ABC"), QString());
        QCOMPARE(EncryptString(""), QString());
    }

    // One configure.json per process: absent, then not an object, then a real one; a failed
    // read is retried on the next look-up.
    void configureFile()
    {
        // Without a file the title is empty, while the resource folder falls back to the
        // executable's folder.
        QCOMPARE(AppConfigure::getTitle(), QString());
        QCOMPARE(AppConfigure::getResourceDir(), QCoreApplication::applicationDirPath());

        writeFile(configurePath(), "[1, 2]");
        QCOMPARE(AppConfigure::getTitle(), QString());
        QCOMPARE(AppConfigure::getConfigureJsonValue("Language[0]"), QJsonObject());

        writeFile(configurePath(), R"({"AppTitle": "Title", "AppVersion": "1.2.3", "ResourceDir": " res/ ",
            "Language": [{"Name": "en", "Text": "e"}, {"Name": "zh-CN", "Text": "z"}]})");
        QCOMPARE(AppConfigure::getTitle(), QString("Title"));
        QCOMPARE(AppConfigure::getVersion(), QString("1.2.3"));
        QCOMPARE(AppConfigure::getConfigureValue("Language[1]Name"), QString("zh-CN"));
        QCOMPARE(AppConfigure::getConfigureValue("Language[5]Name"), QString());
        // As in the path rows above, the slash after an index asks for a member with an empty
        // name, which this entry lacks.
        QCOMPARE(AppConfigure::getConfigureValue("Language[1]/Name"), QString());
        QCOMPARE(AppConfigure::getConfigureJsonValue("Language[0]").value("Text").toString(), QString("e"));
        QCOMPARE(AppConfigure::getConfigureJsonValue("Language[0]/"), QJsonObject());
        // This test selects no language, and the zh-CN entry is returned although it stands
        // second. Look-up by name is case-sensitive, as "EN" shows.
        QCOMPARE(CAppConfigureData::getObject().getLanguageData().value("Text").toString(), QString("z"));
        QCOMPARE(CAppConfigureData::getObject().findLanguage("en").value("Text").toString(), QString("e"));
        QCOMPARE(CAppConfigureData::getObject().findLanguage("EN"), QJsonObject());

        const QString res = QCoreApplication::applicationDirPath() + "/res";
        // The configured " res/ " loses its blanks and its closing slash and is taken relative to
        // the executable's folder.
        QCOMPARE(AppConfigure::getResourceDir(), res);
        QCOMPARE(AppConfigure::getImage("logo", "png"), res + "/image/logo.png");
        QCOMPARE(AppConfigure::getAppIcon(), res + "/image/App.icns");
    }
};

APP_TEST_MAIN(UtilsTest)
#include "utilsTest.moc"
