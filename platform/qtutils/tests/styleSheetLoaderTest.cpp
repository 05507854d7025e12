// Style-sheet preprocessor on small generated fixture folders: imports (recursive, repeated,
// unterminated, several on a line, base-folder precedence), variables and rgba(#hex, alpha).
#include "qtutils/QsseFileLoader.h"

#include <QtTest>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using Qsse::QsseFileLoader;

namespace {

// Runs the loader on style sheets written into temporary folders and compares both the resulting
// text and the reported messages. The data-driven load() and rgba() tests each build a new folder
// and a new loader per row, so no variable carries over; the remaining tests cover the size limit
// and what one loader keeps between loads. The QVERIFY in this helper records a failure and
// returns from the helper alone, so the calling test goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Each expected pattern (the whole message, "*" standing for any text) matches one message, and
// there are no other messages.
void checkMessages(const QStringList& messages, const QStringList& expected)
{
    for (const QString& pattern : expected) {
        // escape() turns "*" into "\*", which is then replaced by ".*"; everything else in the
        // pattern stays literal, and anchoring makes it cover the whole message.
        const QRegularExpression re(
            QRegularExpression::anchoredPattern(QRegularExpression::escape(pattern).replace("\\*", ".*")));
        bool found = false;
        for (const QString& message : messages)
            found = found || re.match(message).hasMatch();
        QVERIFY2(found, qPrintable(pattern + " not in: " + messages.join(" | ")));
    }
    QCOMPARE(messages.size(), expected.size());
}

}  // namespace

// Each "_data" slot supplies the rows for the slot of the same name without that suffix.
class StyleSheetLoaderTest : public QObject {
    Q_OBJECT
private slots:
    // Files are laid out in a fresh folder; "base/" holds the loader's default folder.
    void load_data()
    {
        QTest::addColumn<QVariantMap>("files");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("messages");

        // The import line vanishes without leaving a blank line, and the rest of the file is still
        // written.
        QTest::newRow("file importing itself")
            << QVariantMap{{"self.qss", "@import \"self.qss\";\nA { x: 1; }\n"}} << "self.qss" << "A { x: 1; }\n"
            << QStringList{"style sheet file *self.qss\" cannot be processed recursively."};
        // The imported text comes first because it is written at the place of the import clause.
        QTest::newRow("cycle through a second file")
            << QVariantMap{{"a.qss", "@import 'b.qss';\nA {}\n"}, {"b.qss", "@import 'a.qss';\nB {}\n"}} << "a.qss"
            << "B {}\nA {}\n" << QStringList{"*a.qss\" cannot be processed recursively."};
        // Here the first import has already left the file stack, so the message differs from the
        // recursive case.
        QTest::newRow("file imported twice")
            << QVariantMap{{"main.qss", "@import \"part.qss\";\n@import \"part.qss\";\nM {}\n"}, {"part.qss", "P {}\n"}}
            << "main.qss" << "P {}\nM {}\n" << QStringList{"style sheet file *part.qss\" already processed."};
        QTest::newRow("import without semicolon")
            << QVariantMap{{"main.qss", "@import \"part.qss\"\nM {}\n"}, {"part.qss", "P {}\n"}} << "main.qss"
            << "P {}\nM {}\n" << QStringList{"import clause for \"part.qss\" in file *main.qss\" not terminated with semicolon."};
        // The blank between the clauses is consumed with the first one, so the second starts the
        // remaining line.
        QTest::newRow("two imports on one line, in order")
            << QVariantMap{{"main.qss", "@import \"a.qss\"; @import 'b.qss';\n"}, {"a.qss", "A {}\n"}, {"b.qss", "B {}\n"}}
            << "main.qss" << "A {}\nB {}\n" << QStringList{};
        // A failed import costs only its own clause; the importing file is still processed.
        QTest::newRow("missing import")
            << QVariantMap{{"main.qss", "@import \"nothere.qss\";\nM {}\n"}} << "main.qss" << "M {}\n"
            << QStringList{"style sheet file *nothere.qss\" does not exist."};
        QTest::newRow("import name from a variable")
            << QVariantMap{{"main.qss", "$part: p.qss;\n@import \"$part\";\n"}, {"p.qss", "P {}\n"}} << "main.qss"
            << "P {}\n" << QStringList{};
        // "b.qss" is found beside "a.qss" because the folder of the importing file is on top of
        // the folder stack.
        QTest::newRow("relative import in a subfolder")
            << QVariantMap{{"main.qss", "@import \"sub/a.qss\";\n"}, {"sub/a.qss", "@import \"b.qss\";\n"},
                           {"sub/b.qss", "SubB {}\n"}}
            << "main.qss" << "SubB {}\n" << QStringList{};
        // The lookup in "base/" uses the bare name "x.qss" and comes before the path relative to
        // "main.qss".
        QTest::newRow("base folder wins over the including file's folder")
            << QVariantMap{{"main.qss", "@import \"sub/x.qss\";\n"}, {"sub/x.qss", "X { from: sub; }\n"},
                           {"base/x.qss", "X { from: base; }\n"}}
            << "main.qss" << "X { from: base; }\n" << QStringList{};
        QTest::newRow("variables")
            << QVariantMap{{"v.qss", "$c: #ff0000;\nQWidget { color: $c; }\n"}} << "v.qss"
            << "QWidget { color: #ff0000; }\n" << QStringList{};
        // The message quotes just the matched definition, which is the clause in force while the
        // variable is created.
        QTest::newRow("redefined variable keeps its first value")
            << QVariantMap{{"v.qss", "$c: red;\n$c: blue;\nA { color: $c; }\n"}} << "v.qss" << "A { color: red; }\n"
            << QStringList{"style sheet variable $c in \"$c: blue;\" in file *v.qss\" is already defined."};
        // The variable is replaced by nothing, but the line still has other text and so keeps its
        // line end.
        QTest::newRow("undefined variable becomes empty")
            << QVariantMap{{"v.qss", "A { color: $missing; }\n"}} << "v.qss" << "A { color: ; }\n"
            << QStringList{"style sheet variable $missing in \"A { color: $missing; }\" in file *v.qss\" is not defined."};
        // Two definitions on one line also show that each is cut off before the next is matched.
        QTest::newRow("variable names with dashes and underscores")
            << QVariantMap{{"v.qss", "$main-bg: #111111; $a_1-b: 2px;\nA { background: $main-bg; margin: $a_1-b; }\n"}}
            << "v.qss" << "A { background: #111111; margin: 2px; }\n" << QStringList{};
        QTest::newRow("variable built from variables")
            << QVariantMap{{"v.qss", "$a: 1px;\n$b: $a solid;\nA { border: $b; }\n"}} << "v.qss"
            << "A { border: 1px solid; }\n" << QStringList{};
        // The blank second line yields the leading line end. The comment is removed across its
        // line break, leaving "A {}", and the indented definition leaves only blanks, which are
        // dropped.
        QTest::newRow("definition lines vanish, empty lines stay, comments go")
            << QVariantMap{{"v.qss", "$a: 1;\n\n/* one\n two */A {}\n  $b: 2;\n"}} << "v.qss" << "\nA {}\n"
            << QStringList{};
        // The definition has to stand before the import, since the imported file is expanded at
        // that point.
        QTest::newRow("variables shared with imported files")
            << QVariantMap{{"main.qss", "$c: #00ff00;\n@import \"p.qss\";\n"}, {"p.qss", "P { color: $c; }\n"}}
            << "main.qss" << "P { color: #00ff00; }\n" << QStringList{};
    }
    void load()
    {
        QFETCH(QVariantMap, files);
        QFETCH(QString, entry);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        // The folder exists in every row but is empty unless the row places files in it, so names
        // normally fall through to the importing file's folder.
        QDir(dir.path()).mkdir("base");
        for (auto it = files.constBegin(); it != files.constEnd(); ++it)
            writeFile(dir.filePath(it.key()), it.value().toString().toUtf8());
        QsseFileLoader loader(dir.filePath("base"));
        QCOMPARE(loader.loadStyleSheet(dir.filePath(entry)), expected);
        checkMessages(loader.messages(), messages);
    }

    void rgba_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        // The hex pairs 33, 66 and 99 are 51, 102 and 153 in decimal.
        QTest::newRow("hex and alpha") << "background: rgba(#336699, 0.5);" << "background: rgba(51, 102, 153, 0.5);";
        QTest::newRow("alpha clamped above") << "c: rgba(#336699, 7);" << "c: rgba(51, 102, 153, 1.0);";
        QTest::newRow("alpha clamped below") << "c: rgba(#336699, -2);" << "c: rgba(51, 102, 153, 0.0);";
        QTest::newRow("any letter case") << "c: RGBA(#336699,0.5);" << "c: rgba(51, 102, 153, 0.5);";
        // The last six characters, "ff8800", are used, so the "0x" prefix plays no part.
        QTest::newRow("0x form") << "c: rgba(0xff8800, 0.3);" << "c: rgba(255, 136, 0, 0.3);";
        QTest::newRow("four arguments stay") << "c: rgba(255, 0, 0, 128);" << "c: rgba(255, 0, 0, 128);";
        // "#3366" has five characters, fewer than the six needed, so the call is left as written.
        QTest::newRow("short colour stays") << "c: rgba(#3366, 0.5);" << "c: rgba(#3366, 0.5);";
        QTest::newRow("bad hex stays") << "c: rgba(#33gg99, 0.5);" << "c: rgba(#33gg99, 0.5);";
        QTest::newRow("alpha not a number stays") << "c: rgba(#336699, x);" << "c: rgba(#336699, x);";
        // The url() call yields no replacement, and the position of the later call is still the
        // right one.
        QTest::newRow("other function stays, later call replaced")
            << "c: url(a.png) rgba(#000000, 0.3);" << "c: url(a.png) rgba(0, 0, 0, 0.3);";
        // $c comes from the first line that rgba() writes into the file, so the colour is
        // substituted before the function is converted.
        QTest::newRow("colour from a variable") << "c: rgba($c, 0.3);" << "c: rgba(255, 136, 0, 0.3);";
    }
    void rgba()
    {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        // The definition line is present for every row and leaves no output, so the expected text
        // is the tested line alone.
        writeFile(dir.filePath("r.qss"), ("$c: #ff8800;\n" + line + "\n").toUtf8());
        QsseFileLoader loader(dir.filePath("base"));
        QCOMPARE(loader.loadStyleSheet(dir.filePath("r.qss")), expected + "\n");
        // Calls that are not converted are left alone silently, so even the rows with bad
        // arguments expect no message.
        QVERIFY(loader.messages().isEmpty());
    }

    void overLargeFileRefused()
    {
        QTemporaryDir dir;
        // One byte over the limit. writeFile() opens without text mode, so line ends are not
        // translated and the size on disk is exact.
        QByteArray big(1000001, 'a');
        for (int i = 100; i < big.size(); i += 100)
            big[i] = '\n';
        writeFile(dir.filePath("big.qss"), big);
        writeFile(dir.filePath("main.qss"), "@import \"big.qss\";\nM {}\n");
        QsseFileLoader loader(dir.filePath("base"));
        QCOMPARE(loader.loadStyleSheet(dir.filePath("main.qss")), QString("M {}\n"));
        // The number is matched by "*" because it is formatted with the locale's digit grouping.
        checkMessages(loader.messages(), {"style sheet file *big.qss\" exceeds limit of * bytes."});
        QCOMPARE(QsseFileLoader::maxAllowedFileSize(), qint64(1000000));
    }

    void emptyNameAndKeptVariables()
    {
        QTemporaryDir dir;
        writeFile(dir.filePath("a.qss"), "$c: red;\n");
        writeFile(dir.filePath("b.qss"), "B { color: $c; }\n");
        QsseFileLoader loader(dir.filePath("base"));
        QCOMPARE(loader.loadStyleSheet(""), QString());
        checkMessages(loader.messages(), {"style sheet file \"\" will be ignored - empty style sheet file name."});
        // This file yields no text; it is loaded just for the variable it leaves in the loader.
        loader.loadStyleSheet(dir.filePath("a.qss"));
        // A second load on the same loader starts with fresh messages but keeps the variables.
        QCOMPARE(loader.loadStyleSheet(dir.filePath("b.qss")), QString("B { color: red; }\n"));
        QVERIFY(loader.messages().isEmpty());
    }
};

// The loader needs no GUI classes, so the test runs without a display. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(StyleSheetLoaderTest)
#include "styleSheetLoaderTest.moc"
