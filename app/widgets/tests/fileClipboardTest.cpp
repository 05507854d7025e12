// The file manager's copy job on temporary folder trees: collisions answered Yes, No and Cancel,
// "(n)" names, folders pasted beside themselves, into their own sub-folder or onto a folder of
// the same name, cut moving everything, and a paste through the dialog under its waiting box.
#include "fileDialogDriver.h"
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "scriptedMessages.h"

#include "widgets/CFileDialog.h"

#include <QDirIterator>
#include <QTemporaryDir>

using namespace file_dialog_test;

namespace {

// A file that cannot be opened yields a marker text, so a comparison can tell it from an empty
// file.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file and folder below `root`, relative and sorted, folders with a trailing slash.
QStringList treeOf(const QString& root)
{
    QStringList entries;
    // Hidden entries are listed too, so a stray hidden file left by a copy would make a tree
    // comparison fail.
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The slash tells a folder from a file of the same name, and it makes empty folders
        // visible in the result.
        entries << QDir(root).relativeFilePath(path) + (it.fileInfo().isDir() ? "/" : "");
    }
    // QDirIterator promises no order. Sorting goes by character code, which puts "a(1).dxf" before
    // "a.dxf" because "(" comes before "."; expected lists must follow that order.
    entries.sort();
    return entries;
}

// The dialog shown on `folder` of `root`, its one place.
void showFolder(CFileDialog& dialog, const QString& root, const QString& folder)
{
    // The folder argument is relative to root, and the dialog is already in that folder when it is
    // shown.
    dialog.setDeviceList({{root, "Work"}});
    dialog.initializeUi();
    dialog.setCurrentDirectoryPath(root + "/" + folder);
    showDialog(dialog);
}

// Joins the texts of the messages asked so far, and is empty when there were none. Comparing it
// with an empty string makes a failure print the unexpected question instead of a bare count.
QString messageTexts(const ScriptedMessages& messages)
{
    QStringList texts;
    for (const auto& message : messages.asked())
        texts << message.text;
    return texts.join(" | ");
}

}  // namespace

// Most tests call the static copyFileInfos() with the entries, the destination folder and a flag
// that is true for a cut, and then compare folder trees and file contents. The last two go through
// the dialog's own selection, keys and paste(). Each run works in a new QTemporaryDir, which is
// removed with its content at the end, and ScriptedMessages supplies the answers to the questions
// and records what was asked.
class FileClipboardTest : public QObject {
    Q_OBJECT
private slots:
    // A file pasted into its own folder: Yes keeps it as it is, No makes a "(n)" copy before
    // the first dot, Cancel stops.
    void fileIntoItsOwnFolder_data()
    {
        QTest::addColumn<QString>("file");
        // The answer is a button value of CMessageBox, or 0 for a box closed without a choice,
        // which has to end the paste just as Cancel does.
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QStringList>("after");
        // Yes counts as success although nothing is written, since source and target are the same
        // file.
        QTest::newRow("Yes does nothing") << "a.dxf" << int(CMessageBox::Yes) << true
                                          << QStringList({"a.dxf"});
        QTest::newRow("No keeps both") << "a.dxf" << int(CMessageBox::No) << true
                                       << QStringList({"a(1).dxf", "a.dxf"});
        // The number goes before the first dot, not the last: "a.tar.gz" becomes "a(1).tar.gz" and
        // not "a.tar(1).gz".
        QTest::newRow("No before the first dot") << "a.tar.gz" << int(CMessageBox::No) << true
                                                 << QStringList({"a(1).tar.gz", "a.tar.gz"});
        QTest::newRow("No without a suffix") << "README" << int(CMessageBox::No) << true
                                             << QStringList({"README", "README(1)"});
        QTest::newRow("Cancel stops") << "a.dxf" << int(CMessageBox::Cancel) << false
                                      << QStringList({"a.dxf"});
        QTest::newRow("closed box replaces nothing") << "a.dxf" << 0 << false
                                                     << QStringList({"a.dxf"});
    }

    void fileIntoItsOwnFolder()
    {
        QFETCH(QString, file);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(QStringList, after);
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath(file), "drawing");
        // One answer is scripted because one collision is expected; the count below checks that no
        // second question follows.
        ScriptedMessages messages({answer});
        QCOMPARE(CFileDialog::copyFileInfos({QFileInfo(dir.filePath(file))}, dir.path(), false),
                 result);
        QCOMPARE(treeOf(dir.path()), after);
        QCOMPARE(messages.asked().size(), 1);
        // The question names the file alone, without its folder, on a second line.
        QCOMPARE(messages.asked().first().text,
                 "The file already exists, do you want to overwrite it?\n" + file);
        QCOMPARE(messages.asked().first().mask,
                 int(CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel));
        // Reading the content back matters most for Yes: replacing the file by first removing the
        // target would destroy the source as well.
        for (const QString& name : after)
            QCOMPARE(contentOf(dir.filePath(name)), QByteArray("drawing"));
    }

    // Cancel at one collision stops the paste: entries after it are not copied.
    void cancelStopsThePaste()
    {
        QTemporaryDir source, target;
        // Each source file contains its own name, so the text "kept" in the target shows that
        // 2.txt was not overwritten.
        for (const char* name : {"1.txt", "2.txt", "3.txt"})
            app_test::writeFile(source.filePath(name), name);
        app_test::writeFile(target.filePath("2.txt"), "kept");
        ScriptedMessages messages({CMessageBox::Cancel});
        // The order of the list matters: 1.txt is copied before the collision, 2.txt raises the
        // question, and 3.txt must not be reached.
        const QList<QFileInfo> entries{QFileInfo(source.filePath("1.txt")),
                                       QFileInfo(source.filePath("2.txt")),
                                       QFileInfo(source.filePath("3.txt"))};
        QVERIFY(!CFileDialog::copyFileInfos(entries, target.path(), false));
        // What was copied before the Cancel stays in place; the paste is not rolled back.
        QCOMPARE(treeOf(target.path()), QStringList({"1.txt", "2.txt"}));
        QCOMPARE(contentOf(target.filePath("2.txt")), QByteArray("kept"));
    }

    // Pasted beside itself a folder gets a "(n)" name, without a question; its whole name is
    // kept, dots included.
    void folderBesideItself_data()
    {
        QTest::addColumn<QString>("folder");
        // Files get the number before their first dot, but a folder gets it at the very end, so
        // "v1.2" must not become "v1(1).2".
        QTest::addColumn<QString>("copy");
        QTest::newRow("plain name") << "parts" << "parts(1)";
        QTest::newRow("dotted name") << "v1.2" << "v1.2(1)";
    }

    void folderBesideItself()
    {
        QFETCH(QString, folder);
        QFETCH(QString, copy);
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath(folder + "/a.dxf"), "a");
        app_test::writeFile(dir.filePath(folder + "/sub/b.dxf"), "b");
        ScriptedMessages messages;
        // The destination is the folder's own parent, which is what makes this a paste beside
        // itself.
        QVERIFY(CFileDialog::copyFileInfos({QFileInfo(dir.filePath(folder))}, dir.path(), false));
        QCOMPARE(messageTexts(messages), QString());
        QCOMPARE(treeOf(dir.filePath(copy)), QStringList({"a.dxf", "sub/", "sub/b.dxf"}));
        // The source tree must come out unchanged, with no copy nested inside it.
        QCOMPARE(treeOf(dir.filePath(folder)), QStringList({"a.dxf", "sub/", "sub/b.dxf"}));
        // A second paste takes the next free number.
        QVERIFY(CFileDialog::copyFileInfos({QFileInfo(dir.filePath(folder))}, dir.path(), false));
        // With "(1)" taken by the first paste, the second one has to arrive at "(2)". Checking the
        // file in sub shows that this copy is complete in depth too.
        QVERIFY(QFileInfo(dir.filePath(folder + "(2)/sub/b.dxf")).isFile());
    }

    void dottedFolderKeepsItsName()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/v1.2/notes.txt"), "n");
        // No file is written into dst beforehand, so the folder has to be made explicitly.
        QDir(dir.path()).mkpath("dst");
        ScriptedMessages messages;
        QVERIFY(CFileDialog::copyFileInfos({QFileInfo(dir.filePath("src/v1.2"))},
                                           dir.filePath("dst"), false));
        // Without a collision the folder keeps its name, and the part after the dot is not treated
        // as a suffix.
        QCOMPARE(treeOf(dir.filePath("dst")), QStringList({"v1.2/", "v1.2/notes.txt"}));
    }

    // Into itself or one of its sub-folders is refused; into a sibling, even one whose name
    // begins with the folder's, is allowed.
    void folderIntoItsOwnSubfolder_data()
    {
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("its sub-folder") << "work/sub" << false;
        QTest::newRow("deeper inside") << "work/sub/deep" << false;
        QTest::newRow("itself") << "work" << false;
        QTest::newRow("sibling") << "other" << true;
        // "work2" begins with "work", so a plain comparison of path beginnings would wrongly
        // refuse it; the check has to respect the folder boundary.
        QTest::newRow("sibling with a longer name") << "work2" << true;
    }

    void folderIntoItsOwnSubfolder()
    {
        QFETCH(QString, destination);
        QFETCH(bool, allowed);
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("work/a.txt"), "a");
        QDir(dir.path()).mkpath("work/sub/deep");
        QDir(dir.path()).mkpath("other");
        QDir(dir.path()).mkpath("work2");
        // The Ok answers the refusal message. In the allowed rows no message comes up and the
        // answer stays unused.
        ScriptedMessages messages({CMessageBox::Ok});
        QCOMPARE(CFileDialog::copyFileInfos({QFileInfo(dir.filePath("work"))},
                                            dir.filePath(destination), false),
                 allowed);
        QCOMPARE(messageTexts(messages),
                 allowed ? QString() : QString("Cannot copy parent folder to child folder"));
        // For the row "itself" this looks for work/work/a.txt, so a refusal that still left a
        // partial copy of that file would be noticed.
        QCOMPARE(QFileInfo(dir.filePath(destination + "/work/a.txt")).isFile(), allowed);
    }

    // Onto a folder of the same name the contents merge, with the question for each collision.
    void mergeIntoAnExistingFolder()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/parts/a.dxf"), "new a");
        app_test::writeFile(dir.filePath("src/parts/b.dxf"), "new b");
        app_test::writeFile(dir.filePath("src/parts/c.dxf"), "new c");
        app_test::writeFile(dir.filePath("dst/parts/a.dxf"), "old a");
        app_test::writeFile(dir.filePath("dst/parts/b.dxf"), "old b");
        app_test::writeFile(dir.filePath("dst/parts/keep.txt"), "keep");
        // Two answers for three source files: a.dxf and b.dxf exist in the target, while c.dxf is
        // new and is copied without a question.
        ScriptedMessages messages({CMessageBox::Yes, CMessageBox::Yes});
        QVERIFY(CFileDialog::copyFileInfos({QFileInfo(dir.filePath("src/parts"))},
                                           dir.filePath("dst"), false));
        // Exactly two questions also means that the existing folder "parts" raises none itself.
        QCOMPARE(messages.asked().size(), 2);
        QCOMPARE(treeOf(dir.filePath("dst")),
                 QStringList({"parts/", "parts/a.dxf", "parts/b.dxf", "parts/c.dxf",
                              "parts/keep.txt"}));
        QCOMPARE(contentOf(dir.filePath("dst/parts/a.dxf")), QByteArray("new a"));
        QCOMPARE(contentOf(dir.filePath("dst/parts/b.dxf")), QByteArray("new b"));
        // Merging must not clear the target folder first: keep.txt has no counterpart in the
        // source and has to survive.
        QCOMPARE(contentOf(dir.filePath("dst/parts/keep.txt")), QByteArray("keep"));
    }

    // A cut folder moves with everything in it, sub-folders included, and leaves nothing
    // behind; a second paste of the same clipboard finds nothing left to move.
    void cutMovesEverything()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/job/a.dxf"), "a");
        app_test::writeFile(dir.filePath("src/job/sub/b.dxf"), "b");
        app_test::writeFile(dir.filePath("src/job/sub/deep/c.dxf"), "c");
        app_test::writeFile(dir.filePath("src/loose.txt"), "loose");
        QDir(dir.path()).mkpath("dst");
        // The same list serves both pastes below, so at the second one its entries name paths that
        // no longer exist.
        const QList<QFileInfo> clipboard{QFileInfo(dir.filePath("src/job")),
                                         QFileInfo(dir.filePath("src/loose.txt"))};
        ScriptedMessages messages;
        QVERIFY(CFileDialog::copyFileInfos(clipboard, dir.filePath("dst"), true));
        QCOMPARE(treeOf(dir.filePath("dst")),
                 QStringList({"job/", "job/a.dxf", "job/sub/", "job/sub/b.dxf", "job/sub/deep/",
                              "job/sub/deep/c.dxf", "loose.txt"}));
        // The emptied folders job, sub and deep must be gone as well, not just the files in them.
        QCOMPARE(treeOf(dir.filePath("src")), QStringList());
        QCOMPARE(contentOf(dir.filePath("dst/job/sub/deep/c.dxf")), QByteArray("c"));

        // Entries that have vanished are passed over, so the second paste still reports success
        // and asks nothing.
        QVERIFY(CFileDialog::copyFileInfos(clipboard, dir.filePath("dst"), true));
        QCOMPARE(messageTexts(messages), QString());
        // The seven entries are those listed above: three folders and four files.
        QCOMPARE(treeOf(dir.filePath("dst")).size(), 7);
    }

    // A moved file that the operator keeps beside an existing one takes the "(n)" name.
    void cutKeepsBothOnNo()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/a.dxf"), "moved");
        app_test::writeFile(dir.filePath("dst/a.dxf"), "there");
        ScriptedMessages messages({CMessageBox::No});
        QVERIFY(CFileDialog::copyFileInfos({QFileInfo(dir.filePath("src/a.dxf"))},
                                           dir.filePath("dst"), true));
        QCOMPARE(treeOf(dir.filePath("dst")), QStringList({"a(1).dxf", "a.dxf"}));
        // The number goes to the arriving file; the content shows that it is the moved one and not
        // the old one renamed.
        QCOMPARE(contentOf(dir.filePath("dst/a(1).dxf")), QByteArray("moved"));
        QVERIFY(!QFileInfo::exists(dir.filePath("src/a.dxf")));
    }

    void entriesThatAreGoneAreSkipped()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/a.txt"), "a");
        QDir(dir.path()).mkpath("dst");
        ScriptedMessages messages;
        // The missing entry comes first, so the copy of a.txt shows that the paste goes on after
        // it and still returns true.
        QVERIFY(CFileDialog::copyFileInfos({QFileInfo(dir.filePath("src/gone.txt")),
                                            QFileInfo(dir.filePath("src/a.txt"))},
                                           dir.filePath("dst"), false));
        QCOMPARE(treeOf(dir.filePath("dst")), QStringList({"a.txt"}));
        // The calls for a single entry are stricter than the paste: copyFile() reports a missing
        // source as a failure, and copyDirectory() refuses a source that is a file.
        QVERIFY(!CFileDialog::copyFile(QFileInfo(dir.filePath("src/gone.txt")), dir.path(), false));
        QVERIFY(!CFileDialog::copyDirectory(QFileInfo(dir.filePath("src/a.txt")), dir.path(), false));
    }

    // Through the dialog: copy in one folder, paste in another under the waiting box, with the
    // questions answered on the job's thread; the clipboard stays for a second paste.
    void copyAndPasteThroughTheDialog()
    {
        // Declared before the dialog, the temporary folder is destroyed after it, so the dialog
        // never outlives the files it lists.
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/a.dxf"), "a");
        app_test::writeFile(dir.filePath("src/parts/b.dxf"), "b");
        app_test::writeFile(dir.filePath("src/other.txt"), "o");
        QDir(dir.path()).mkpath("dst");
        CFileDialog dialog;
        showFolder(dialog, dir.path(), "src");
        listed(dialog, 3);
        // other.txt stays unselected and must therefore not turn up in dst.
        select(dialog, {"a.dxf", "parts"});
        QTest::keyClick(fileList(dialog), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(dialog.hasPaste());

        // The paste goes into the dialog's current folder, so changing the folder chooses the
        // destination.
        dialog.setCurrentDirectoryPath(dir.filePath("dst"));
        {
            ScriptedMessages messages;
            // The tree is checked right after the key, without a wait, so the paste has to be
            // finished before the key event returns.
            QTest::keyClick(fileList(dialog), Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(messageTexts(messages), QString());
        }
        QCOMPARE(treeOf(dir.filePath("dst")), QStringList({"a.dxf", "parts/", "parts/b.dxf"}));
        // The source still holds its four entries: a.dxf, other.txt, parts and parts/b.dxf.
        QCOMPARE(treeOf(dir.filePath("src")).size(), 4);
        QVERIFY(dialog.hasPaste());

        // Again: parts merges into the first copy, and each colliding file is kept beside it.
        {
            // The two collisions are a.dxf and parts/b.dxf. The folder parts comes from src, not
            // from dst itself, so it merges and gets no "(1)" name.
            ScriptedMessages messages({CMessageBox::No, CMessageBox::No});
            dialog.paste();
            QCOMPARE(messages.asked().size(), 2);
        }
        QCOMPARE(treeOf(dir.filePath("dst")),
                 QStringList({"a(1).dxf", "a.dxf", "parts/", "parts/b(1).dxf", "parts/b.dxf"}));
        // The dialog lists the top level of dst alone, so the five entries of the tree appear as
        // three, and the folder has no trailing slash here.
        QCOMPARE(listed(dialog, 3), QStringList({"a(1).dxf", "a.dxf", "parts"}));
    }

    void cutAndPasteThroughTheDialog()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("src/job/a.dxf"), "a");
        app_test::writeFile(dir.filePath("src/job/sub/b.dxf"), "b");
        QDir(dir.path()).mkpath("dst");
        CFileDialog dialog;
        showFolder(dialog, dir.path(), "src");
        listed(dialog, 1);
        select(dialog, {"job"});
        QTest::keyClick(fileList(dialog), Qt::Key_X, Qt::ControlModifier);
        dialog.setCurrentDirectoryPath(dir.filePath("dst"));
        ScriptedMessages messages;
        // A direct call takes the place of the key here, and it too has to return after the files
        // have been moved.
        dialog.paste();
        QCOMPARE(treeOf(dir.filePath("dst")), QStringList({"job/", "job/a.dxf", "job/sub/",
                                                           "job/sub/b.dxf"}));
        // An empty source shows that the cut mark set by Ctrl+X reached the job: after a copy, job
        // would still be there.
        QCOMPARE(treeOf(dir.filePath("src")), QStringList());
        QCOMPARE(messageTexts(messages), QString());
    }
};

// The moc output for the Q_OBJECT class above has to be included in this file, because the class
// is not declared in a header.
APP_TEST_MAIN(FileClipboardTest)
#include "fileClipboardTest.moc"
