// Files of one folder by suffix: case ignored, the suffix taken literally, folders and other
// names left out, a missing folder listed as empty.
#include "appTestMain.h"

#include "foundation/folderListing.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace ternvale;

namespace {

// Leaves an empty file behind, closed when the QFile goes out of scope. A failing QVERIFY returns
// from this helper alone, so the calling test carries on with the failure recorded.
void touch(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

// Takes the order of the folder listing out of the comparison. The sort is case-sensitive, so
// upper case comes first: EN, chs, en.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

}  // namespace

class FolderListingTest : public QObject {
    Q_OBJECT
private slots:
    void namesWithSuffix()
    {
        QTemporaryDir dir;
        // The names en.qm and EN.QM are two files on a case-sensitive file system alone, and the
        // expected lists count both. The name qm has no dot and so no suffix.
        for (const char* name : {"en.qm", "EN.QM", "x.qm.bak", "chs.old.qm", "qm", "plain.txt"})
            touch(dir.filePath(name));
        QDir(dir.path()).mkdir("folder.qm");
        // The name ends at its first dot, not at the suffix: chs.old.qm is listed as chs.
        QCOMPARE(sorted(getFileNamesWithSuffix(dir.path(), "qm")), (QStringList{"EN", "chs", "en"}));
        QCOMPARE(sorted(getFilesWithSuffix(dir.path(), "qm")),
                 sorted({dir.filePath("en.qm"), dir.filePath("EN.QM"), dir.filePath("chs.old.qm")}));
    }

    // The suffix is literal text, not a pattern.
    void suffixIsEscaped_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QStringList>("expected");
        // Read as a pattern, c++ would match one or more c and so accept b.c and c.cc instead of
        // a.c++.
        QTest::newRow("plus signs") << "c++" << QStringList{"a"};
        // An unescaped dot would also let x.qam through.
        QTest::newRow("dot") << "q.m" << QStringList{"d"};
        // As a pattern the parentheses would be a group, matching f.1 and missing e.(1).
        QTest::newRow("parenthesis") << "(1)" << QStringList{"e"};
        QTest::newRow("plain") << "c" << QStringList{"b"};
    }
    void suffixIsEscaped()
    {
        QFETCH(QString, suffix);
        QFETCH(QStringList, expected);
        QTemporaryDir dir;
        for (const char* name : {"a.c++", "b.c", "c.cc", "d.q.m", "x.qam", "e.(1)", "f.1"})
            touch(dir.filePath(name));
        QCOMPARE(sorted(getFileNamesWithSuffix(dir.path(), suffix)), expected);
    }

    void missingFolderListsNothing()
    {
        QVERIFY(getFilesWithSuffix("/nonexistent/folder/here", "qm").isEmpty());
        QVERIFY(getFileNamesWithSuffix("/nonexistent/folder/here", "qm").isEmpty());
    }
};

APP_TEST_MAIN(FolderListingTest)
#include "folderListingTest.moc"
