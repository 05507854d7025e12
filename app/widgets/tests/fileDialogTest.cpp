// The file manager dialog on temporary folder trees: filter splitting and suffixes, quoted
// multi-selection, the name field's rules, re-rooting, the remembered folder, the places list,
// the static entry points, the context menu and keys, new folder, rename and remove; with a
// screenshot of the dialog.
#include "fileDialogDriver.h"
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "popupAnswer.h"
#include "scriptedMessages.h"

#include "widgets/CComboBox.h"
#include "widgets/CFileDialog.h"
#include "widgets/CFileListView.h"
#include "widgets/CInputDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace file_dialog_test;

namespace {

// root/docs holds two drawings, a text and a file without a dot; root/v1.2 has a dot in its
// name; root/empty is empty.
class FileTree {
public:
    // The two mkpath() calls make the folders that hold no file; the tests count on exactly three
    // entries in the root: docs, empty and v1.2.
    FileTree()
    {
        for (const char* file : {"docs/a.dxf", "docs/b.dxf", "docs/notes.txt", "docs/README"})
            app_test::writeFile(path(file), "content");
        QDir(m_dir.path()).mkpath("v1.2");
        QDir(m_dir.path()).mkpath("empty");
    }
    // Cleaned with the dialog's own function, so the tests can compare paths with the dialog's as
    // plain strings.
    QString root() const { return CFileDialog::cleanPathString(m_dir.path()); }
    QString path(const QString& relative) const { return root() + "/" + relative; }

private:
    // Deletes the whole tree when the FileTree goes. The tests declare the tree before the dialog,
    // so the dialog is destroyed first and never outlives its folders.
    QTemporaryDir m_dir;
};

// A dialog of the mode with one place, the tree's root, prepared as exec() would.
std::unique_ptr<CFileDialog> makeDialog(const FileTree& tree, CFileDialog::Mode mode,
                                        const QStringList& filters = {},
                                        const QString& folder = QString())
{
    // Mode and properties are set before initializeUi(), and the tests read the widgets after it.
    // The dialog is not shown here; tests that need focus, keys or a selection call showDialog()
    // themselves.
    auto dialog = std::make_unique<CFileDialog>();
    dialog->setMode(mode);
    CFileDialog::PropertyTag property;
    property.devices = {{tree.root(), "Work"}};
    property.nameFilters = filters;
    // Without a folder the dialog starts in the root, which is also its single place.
    property.path = folder.isEmpty() ? tree.root() : folder;
    dialog->setDialogProperty(property);
    dialog->initializeUi();
    return dialog;
}

}  // namespace

// Most tests follow one path: build a FileTree, get a prepared dialog from makeDialog(), wait with
// listed() until the model has read the folder, select rows or type a name, then compare the
// dialog's answers with the tree on disk. Modal questions would block a test, so message boxes,
// menus and the input dialog get their answers from helpers that are set up before the action that
// opens them. The dialog remembers its last folder across instances, so a test that depends on the
// starting folder sets it or leaves it behind on purpose.
class FileDialogTest : public QObject {
    Q_OBJECT
private slots:
    void filterSplitting_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("pieces");
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("double semicolon") << "A (*.a);;B (*.b)" << QStringList({"A (*.a)", "B (*.b)"});
        QTest::newRow("line breaks") << "A (*.a)\nB (*.b)" << QStringList({"A (*.a)", "B (*.b)"});
        // Once a double semicolon is found, line breaks no longer separate: "B\nC" stays one
        // piece.
        QTest::newRow("semicolons win over line breaks")
            << "A (*.a);;B\nC" << QStringList({"A (*.a)", "B\nC"});
        // Four semicolons are two separators with nothing between them, hence an empty piece in
        // the middle.
        QTest::newRow("empty parts kept") << "A;;;;B" << QStringList({"A", "", "B"});
    }

    void filterSplitting()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, pieces);
        QCOMPARE(qt_make_filter_list(filter), pieces);
    }

    void nameFiltersAreSplitAndSimplified()
    {
        CFileDialog dialog;
        // Two entries give three filters: the first is split at the double semicolon, then each
        // piece loses its outer blanks and has inner runs of blanks reduced to one.
        dialog.setNameFilters({"  Drawings   (*.dxf  *.plt) ;;All (*)", "Text (*.txt)"});
        QCOMPARE(dialog.nameFilters(),
                 QStringList({"Drawings (*.dxf *.plt)", "All (*)", "Text (*.txt)"}));
    }

    // The name typed in save mode gets the filter's only suffix unless it has a dot anywhere.
    void defaultSuffix_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        // The column "chosen" is relative to the tree's root; the test turns it into a full path
        // before comparing.
        QTest::newRow("one pattern adds it") << "Drawings (*.dxf)" << "docs" << "part" << "docs/part.dxf";
        // The dot in "part.rev" counts as a suffix, so the result is not "part.rev.dxf".
        QTest::newRow("a typed suffix stays") << "Drawings (*.dxf)" << "docs" << "part.rev" << "docs/part.rev";
        // An empty filter text stands for no filter list at all, which leaves the dialog with its
        // default of every file.
        QTest::newRow("any file adds none") << "" << "docs" << "part" << "docs/part";
        // With two patterns there is no single suffix to choose, so the name stays as typed.
        QTest::newRow("two patterns add none") << "Vectors (*.dxf *.plt)" << "docs" << "part" << "docs/part";
        QTest::newRow("no parentheses") << "Everything" << "docs" << "part" << "docs/part";
        // The dot in the folder's name counts as well: the path "v1.2/part" already has one, so no
        // suffix is added although the filter has a single pattern.
        QTest::newRow("dot in the folder") << "Drawings (*.dxf)" << "v1.2" << "part" << "v1.2/part";
    }

    void defaultSuffix()
    {
        QFETCH(QString, filter);
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        FileTree tree;
        // An empty filter must become an empty list; a list holding one empty string would be a
        // filter of its own.
        auto dialog = makeDialog(tree, CFileDialog::Save,
                                 filter.isEmpty() ? QStringList() : QStringList{filter},
                                 tree.path(folder));
        // Checks the starting folder first, because the typed name is resolved against it.
        QCOMPARE(dialog->currentDirectoryPath(), tree.path(folder));
        nameField(*dialog)->setText(typed);
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_yes"), Qt::LeftButton);
        // The named file does not exist in any row, yet the dialog accepts: save mode does not ask
        // for an existing file.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{tree.path(chosen)});
    }

    void suffixHelpers()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Save, {"Drawings (*.dxf)", "Vectors (*.dxf *.plt)"});
        // The first filter is the current one until another is set, and its single pattern gives
        // the suffix.
        QCOMPARE(dialog->defaultSuffix(), QString("dxf"));
        // A relative name is taken inside the root.
        QCOMPARE(dialog->addDefaultSuffixToFile("part"), tree.root() + "/part.dxf");
        // The path of an existing folder comes back unchanged, although its name has no dot.
        QCOMPARE(dialog->addDefaultSuffixToFile(tree.path("empty")), tree.path("empty"));
        dialog->setCurrentNameFilter("Vectors (*.dxf *.plt)");
        QCOMPARE(dialog->currentSupportedSuffix(), QStringList({"dxf ", "plt"}));
        // The suffix follows the current filter: after the switch there are two patterns, so there
        // is no default.
        QCOMPARE(dialog->defaultSuffix(), QString());
    }

    // "(*.*)" is every file, also those without a dot; a real pattern hides the others.
    void filtersDecideTheListedFiles_data()
    {
        QTest::addColumn<QStringList>("filters");
        QTest::addColumn<QStringList>("names");
        // The expected names are in the order of QStringList::sort(), which compares
        // case-sensitively and puts capitals first, so README leads.
        QTest::newRow("default filter") << QStringList() << QStringList({"README", "a.dxf", "b.dxf", "notes.txt"});
        QTest::newRow("text only") << QStringList{"Text (*.txt)"} << QStringList({"notes.txt"});
        QTest::newRow("no parentheses") << QStringList{"Everything"}
                                        << QStringList({"README", "a.dxf", "b.dxf", "notes.txt"});
    }

    void filtersDecideTheListedFiles()
    {
        QFETCH(QStringList, filters);
        QFETCH(QStringList, names);
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Open, filters, tree.path("docs"));
        // The expected size tells listed() how many rows to wait for. When they do not appear in
        // time it returns what is there, and the comparison then shows the difference.
        QCOMPARE(listed(*dialog, names.size()), names);
    }

    // Two or more names are quoted; confirming gives every path in the current folder.
    void quotedMultiSelection()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Open, {}, tree.path("docs"));
        showDialog(*dialog);
        // The names are not needed here; the call waits for the four files of docs so that the
        // rows exist before they are selected.
        listed(*dialog, 4);
        // Attached after loading, so what it records comes from the selection below.
        QSignalSpy changed(dialog.get(), &CFileDialog::currentChanged);
        // The rows are added to the selection one after the other, so the name field is rewritten
        // as the selection grows.
        select(*dialog, {"a.dxf", "b.dxf"});
        QCOMPARE(nameField(*dialog)->text(), QString("\"a.dxf\" \"b.dxf\""));
        // The last signal still carries a.dxf, although b.dxf was the row selected last.
        QCOMPARE(changed.last().at(0).toString(), tree.path("docs/a.dxf"));
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_yes"), Qt::LeftButton);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(),
                 QStringList({tree.path("docs/a.dxf"), tree.path("docs/b.dxf")}));
        // The single-file getter gives the first entry of selectedFiles().
        QCOMPARE(dialog->selectedFile(), tree.path("docs/a.dxf"));
    }

    // With files in the entry filter, folders are no names; the emitted path is the first row's.
    void foldersAreNoChosenNames()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Open);
        showDialog(*dialog);
        // The root lists its three folders: docs, empty and v1.2.
        listed(*dialog, 3);
        // Written while the dialog is open, so the model has to notice the change on disk; the
        // next line waits for the fourth row.
        app_test::writeFile(tree.path("top.dxf"), "x");
        listed(*dialog, 4);
        QSignalSpy changed(dialog.get(), &CFileDialog::currentChanged);
        select(*dialog, {"docs", "top.dxf"});
        // One file remains once the folder is left out, and a single name is written without
        // quotes.
        QCOMPARE(nameField(*dialog)->text(), QString("top.dxf"));
        QCOMPARE(changed.last().at(0).toString(), tree.path("docs"));

        // What the operator is typing is left alone.
        nameField(*dialog)->activateWindow();
        nameField(*dialog)->setFocus();
        // Focus arrives through window events, so it is polled for. Without it the field would not
        // count as being typed in and the selection below would overwrite the text.
        QTRY_VERIFY(nameField(*dialog)->hasFocus());
        nameField(*dialog)->setText("typed");
        // Cleared first so that selecting top.dxf again is a real change of selection.
        fileList(*dialog)->clearSelection();
        select(*dialog, {"top.dxf"});
        QCOMPARE(nameField(*dialog)->text(), QString("typed"));
    }

    // Open mode needs an existing file: an empty name chooses nothing and a missing one is
    // reported; the dialog stays open in both cases.
    void openModeConfirm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("message");
        // An empty message column means that no message box is expected.
        QTest::newRow("empty name") << "" << false << "";
        // The quotes are taken as marks around a name, so this is the same case as an empty field.
        QTest::newRow("quotes around nothing") << "\"\"" << false << "";
        // %1 is replaced by the tree's root in the test, since the temporary path is not known
        // when the rows are built.
        QTest::newRow("missing file") << "gone.dxf" << false << "File is not existed:%1/docs/gone.dxf";
        QTest::newRow("existing file") << "a.dxf" << true << "";
    }

    void openModeConfirm()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, message);
        FileTree tree;
        // Has to exist before the click: it answers the message box with Ok, so the test is not
        // held up by a modal box.
        ScriptedMessages messages({CMessageBox::Ok});
        auto dialog = makeDialog(tree, CFileDialog::Open, {}, tree.path("docs"));
        showDialog(*dialog);
        nameField(*dialog)->setText(typed);
        QTest::mouseClick(child<QPushButton>(*dialog, "btn_yes"), Qt::LeftButton);
        // The dialog must be shown beforehand for this to mean anything; a dialog that was never
        // shown would also be invisible after a refusal.
        QCOMPARE(dialog->isVisible(), !accepted);
        QCOMPARE(dialog->selectedFiles().isEmpty(), !accepted);
        const auto asked = messages.asked();
        // Refusing an empty name is silent, refusing a missing file takes exactly one message.
        QCOMPARE(asked.size(), message.isEmpty() ? 0 : 1);
        // Guards the calls to first(), which need a list that is not empty.
        if (!message.isEmpty()) {
            QCOMPARE(asked.first().text, message.arg(tree.root()));
            QCOMPARE(asked.first().title, CMessageBox::MSG_STRING_TIP());
            QCOMPARE(asked.first().mask, int(CMessageBox::Ok));
        }
    }

    // A folder outside the root becomes the new root; the go-up button works inside it only.
    void reRooting()
    {
        FileTree tree;
        // A second temporary folder beside the tree, so it lies under none of the dialog's places.
        QTemporaryDir elsewhere;
        auto dialog = makeDialog(tree, CFileDialog::Manage);
        auto* dirUp = child<QPushButton>(*dialog, "btn_dirUp");
        auto* places = child<QListWidget>(*dialog, "list_dev");
        QCOMPARE(dialog->rootPath(), tree.root());
        // The single place is the tree's root, so its row is current while the dialog is rooted
        // there.
        QCOMPARE(places->currentRow(), 0);
        // The current folder is the root itself, so there is nothing above it to go to.
        QVERIFY(!dirUp->isEnabled());

        dialog->setCurrentDirectoryPath(tree.path("docs"));
        // A folder below the root changes the current folder and leaves the root as it was.
        QCOMPARE(dialog->rootPath(), tree.root());
        QVERIFY(dirUp->isEnabled());
        QCOMPARE(child<QLabel>(*dialog, "label_pathValue")->text(), tree.path("docs"));
        // One step up from docs leads to the root, which is as far as the button goes.
        QTest::mouseClick(dirUp, Qt::LeftButton);
        QCOMPARE(dialog->currentDirectoryPath(), tree.root());

        const QString outside = CFileDialog::cleanPathString(elsewhere.path());
        dialog->setCurrentDirectoryPath(outside);
        QCOMPARE(dialog->rootPath(), outside);
        QCOMPARE(dialog->currentDirectoryPath(), outside);
        QVERIFY(!dirUp->isEnabled());
        // No place has this folder, so the list has no current row.
        QCOMPARE(places->currentRow(), -1);

        // Missing folders and files are no places to go.
        dialog->setCurrentDirectoryPath(tree.path("missing"));
        dialog->setCurrentDirectoryPath(tree.path("docs/a.dxf"));
        dialog->setCurrentDriverPath(tree.path("missing"));
        // All three calls are refused without a trace: root and current folder are still those of
        // the last valid move.
        QCOMPARE(dialog->rootPath(), outside);
        QCOMPARE(dialog->currentDirectoryPath(), outside);

        // The root comes first, the path to judge second: 0 is the same folder, 1 a folder below
        // it, -1 anything else, such as the parent.
        QCOMPARE(CFileDialog::isRoot("/a/b", "/a/b"), 0);
        QCOMPARE(CFileDialog::isRoot("/a/b", "/a/b/c"), 1);
        QCOMPARE(CFileDialog::isRoot("/a/b", "/a"), -1);
        // With one argument the answer does not depend on rootPath(): the dialog is rooted in the
        // outside folder now, yet the tree's root, its single place, gives 0 and the outside
        // folder gives -1.
        QCOMPARE(dialog->isRoot(tree.path("docs")), 1);
        QCOMPARE(dialog->isRoot(tree.root()), 0);
        QCOMPARE(dialog->isRoot(outside), -1);
    }

    void placesList()
    {
        FileTree tree;
        CFileDialog dialog;
        // The first and third entries are the same folder, differing by a trailing slash, and the
        // second does not exist; all three still get a row.
        dialog.setDeviceList({{tree.path("docs"), "Docs"},
                              {tree.path("missing"), "Gone"},
                              {tree.path("docs") + "/", "Docs again"}});
        dialog.initializeUi();
        auto* places = child<QListWidget>(dialog, "list_dev");
        QCOMPARE(places->count(), 3);
        QCOMPARE(places->item(2)->toolTip(), tree.path("docs"));  // cleaned
        // Two places with the same folder: the later row is current.
        dialog.slot_deviceList_clicked(places->item(0));
        QCOMPARE(dialog.rootPath(), tree.path("docs"));
        // The current row is looked up from the new root, not taken from the click, so clicking
        // row 0 ends on row 2.
        QCOMPARE(places->currentRow(), 2);
        // A place whose folder is gone changes nothing.
        dialog.slot_deviceList_clicked(places->item(1));
        QCOMPARE(dialog.rootPath(), tree.path("docs"));
        QCOMPARE(places->currentRow(), 2);

        dialog.appendDeviceList({{tree.path("v1.2") + "/", "Release"}});
        // Appended places go through the same cleaning as set ones: the trailing slash is gone.
        QCOMPARE(dialog.deviceList().last().path, tree.path("v1.2"));
        QCOMPARE(dialog.rootDriver(tree.path("v1")), tree.path("v1.2"));
        // A path that matches no place gives an empty string.
        QCOMPARE(dialog.rootDriver(tree.path("nowhere")), QString());
    }

    void standardPlaces()
    {
        const QVector<CFileDialog::DevicePropertTag> places = CFileDialog::defaultDeviceList(false);
        QStringList names;
        for (const auto& place : places) {
            names << place.name;
            // Cleaning a place's path once more changes nothing, so the paths are already in the
            // form that the dialog compares.
            QCOMPARE(place.path, CFileDialog::cleanPathString(place.path));
            QVERIFY(!place.path.isEmpty());
        }
        // Names and order are both fixed by this check, so adding or moving a standard place means
        // changing this list.
        QCOMPARE(names, QStringList({"User data", "System", "Log", "Font", "Plugin"}));
        // With true the list may be longer; the number of further entries is left open, so only
        // the lower limit is tested.
        QVERIFY(CFileDialog::defaultDeviceList(true).size() >= places.size());
        CFileDialog dialog;
        // mid() stops at the end of a shorter list, so a size of 5 proves that a new dialog starts
        // with at least five places.
        QCOMPARE(dialog.deviceList().mid(0, 5).size(), 5);
        QCOMPARE(dialog.windowTitle(), QString("File manage"));
    }

    // The next dialog opens in the folder and under the root the previous one was left in.
    void rememberedFolder()
    {
        FileTree tree;
        {
            // The inner block destroys the first dialog before the second is built, so what the
            // second one knows must be kept outside the instances.
            auto first = makeDialog(tree, CFileDialog::Manage);
            first->setCurrentDirectoryPath(tree.path("docs"));
        }
        CFileDialog second;
        // Read before any setup: the constructor alone brings back the folder and the root.
        QCOMPARE(second.currentDirectoryPath(), tree.path("docs"));
        QCOMPARE(second.rootPath(), tree.root());
        second.setDeviceList({{tree.path("empty"), "Empty"}});
        second.initializeUi();
        // The new place does not contain the remembered root, and still neither the places nor
        // initializeUi() moves the dialog there.
        QCOMPARE(second.rootPath(), tree.root());
        QCOMPARE(second.currentDirectoryPath(), tree.path("docs"));
        // The remembered folder lies below the remembered root, so going up is possible at once.
        QVERIFY(child<QPushButton>(second, "btn_dirUp")->isEnabled());
    }

    // A file given as the path names the name field and opens its folder.
    void pathNamingAFile()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Save, {}, tree.path("docs/a.dxf"));
        QCOMPARE(nameField(*dialog)->text(), QString("a.dxf"));
        QCOMPARE(dialog->currentDirectoryPath(), tree.path("docs"));
        // The root becomes the file's folder, not the place above it, although the place contains
        // docs.
        QCOMPARE(dialog->rootPath(), tree.path("docs"));
        QVERIFY(QFileInfo(dialog->rootPath()).isDir());
    }

    // Filter first, folder second, caption third.
    void staticEntryArgumentOrder()
    {
        FileTree tree;
        QString title, folder, filter;
        QTimer poll;
        poll.setInterval(5);
        // The static call below blocks until its dialog closes, so the dialog is read and
        // confirmed from this timer inside the dialog's event loop.
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<CFileDialog*>(QApplication::activeModalWidget());
            // A dialog that is modal but not yet visible is left for a later tick, so the values
            // are read from the dialog as it is shown.
            if (dialog == nullptr || !dialog->isVisible())
                return;
            // Stopped before the click, so that no further tick handles the same dialog twice.
            poll.stop();
            // Copied into the test's variables while the dialog exists; they are compared after
            // the static call has returned.
            title = dialog->windowTitle();
            folder = dialog->currentDirectoryPath();
            filter = child<CComboBox>(*dialog, "combo_fileType")->currentText();
            QVERIFY(!child<QWidget>(*dialog, "widget_fileType")->isHidden());
            // The filter has one pattern, so "b" becomes "b.dxf", which exists in docs and is
            // therefore accepted in open mode.
            nameField(*dialog)->setText("b");
            QTest::mouseClick(child<QPushButton>(*dialog, "btn_yes"), Qt::LeftButton);
        });
        poll.start();
        const QString chosen = CFileDialog::getOpenFileName("Drawings (*.dxf)", tree.path("docs"),
                                                            "Pick a drawing");
        QCOMPARE(title, QString("Pick a drawing"));
        QCOMPARE(folder, tree.path("docs"));
        QCOMPARE(filter, QString("Drawings (*.dxf)"));
        QCOMPARE(chosen, tree.path("docs/b.dxf"));
    }

    void manageModeHidesTheNameRow()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Manage);
        // isHidden() is used because this dialog is never shown: isVisible() would be false for
        // every child and prove nothing.
        QVERIFY(child<QWidget>(*dialog, "widget_fileType")->isHidden());
        QVERIFY(child<QWidget>(*dialog, "widget_custom")->isHidden());
        QPointer<QLabel> extra = new QLabel("extra");
        dialog->setCustomWidget(extra);
        // Setting a widget brings the row up, even in manage mode.
        QVERIFY(!child<QWidget>(*dialog, "widget_custom")->isHidden());
        dialog->setCustomWidget(nullptr);
        // Null deletes the former widget at once and hides the row again.
        QVERIFY(extra.isNull());
        QVERIFY(child<QWidget>(*dialog, "widget_custom")->isHidden());
    }

    // The menu offers the entries of the set option bits with their enable rules; options 0
    // show no menu, while the keys still work.
    void contextMenuAndKeys()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Manage);
        showDialog(*dialog);
        // Waits for the three folders, so that docs has a row to select.
        listed(*dialog, 3);
        select(*dialog, {"docs"});
        {
            // Must exist before the menu opens, because it picks the named entry while
            // createMenuActions() is busy with the menu. The inner blocks end one answer before
            // the next menu.
            PopupAnswer answer("New folder");
            dialog->createMenuActions(QPoint(20, 20));
            QVERIFY(answer.opened);
            // A new dialog has all option bits set, so this is the full menu in its order.
            QCOMPARE(answer.seenEntries, QStringList({"Open", "New folder", "Rename", "Copy",
                                                      "Cut", "Remove", "Paste"}));
        }
        QVERIFY(QFileInfo(tree.path("NewFolder")).isDir());
        // The name NewFolder is taken by now, so the next free one, with a number in parentheses,
        // is used.
        dialog->mkdir();
        QVERIFY(QFileInfo(tree.path("NewFolder(1)")).isDir());

        // Two bits leave two entries, still in the order of the full menu.
        dialog->setOptions(CFileDialog::OptOpen | CFileDialog::OptPaste);
        {
            PopupAnswer answer("Open");
            dialog->createMenuActions(QPoint(20, 20));
            QCOMPARE(answer.seenEntries, QStringList({"Open", "Paste"}));
        }
        // Open on a selected folder goes into it instead of closing the dialog.
        QCOMPARE(dialog->currentDirectoryPath(), tree.path("docs"));

        dialog->setOptions(0);
        // The view shows docs now; its four files must be loaded before a.dxf can be selected.
        listed(*dialog, 4);
        select(*dialog, {"a.dxf"});
        {
            // With no entry to pick, this helper just watches whether a menu opens.
            PopupAnswer answer("");
            QTest::mouseClick(fileList(*dialog)->viewport(), Qt::RightButton, Qt::NoModifier,
                              QPoint(10, 5));
            // That no menu was seen counts only once the helper has looked again after the click;
            // without this check the next one could pass too early.
            QVERIFY(answer.lookedAgain());
            QVERIFY(!answer.opened);
        }
        // The copy key works although its option bit is off, and hasPaste() shows that something
        // was taken.
        QTest::keyClick(fileList(*dialog), Qt::Key_C, Qt::ControlModifier);
        QVERIFY(dialog->hasPaste());
    }

    // Remove asks first; only Yes removes, files and folders with their contents.
    void removeAsksFirst()
    {
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Manage);
        showDialog(*dialog);
        listed(*dialog, 3);
        // One folder with files and one without, so that both kinds of removal are covered.
        select(*dialog, {"docs", "empty"});
        {
            // The block limits this answer to one question; the next block brings its own.
            ScriptedMessages messages({CMessageBox::No});
            // The key is tried here and rm() is called directly below; both lead to the same
            // question.
            QTest::keyClick(fileList(*dialog), Qt::Key_Delete);
            QCOMPARE(messages.asked().size(), 1);
            QCOMPARE(messages.asked().first().text, QString("Sure to remove selected files?"));
            QCOMPARE(messages.asked().first().mask, int(CMessageBox::Yes | CMessageBox::No));
        }
        // After No the files must still be on disk, which is checked there and not in the view.
        QVERIFY(QFileInfo::exists(tree.path("docs/a.dxf")));
        {
            ScriptedMessages messages({CMessageBox::Yes});
            dialog->rm();
        }
        QVERIFY(!QFileInfo::exists(tree.path("docs")));
        QVERIFY(!QFileInfo::exists(tree.path("empty")));
        // A folder that was not selected stays.
        QVERIFY(QFileInfo::exists(tree.path("v1.2")));
    }

    // The new name must stay a name inside the current folder.
    void rename_data()
    {
        // The number is what the input dialog returns: in these rows 2 confirms the typed name and
        // 1 cancels.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after");
        const QStringList unchanged{"README", "a.dxf", "b.dxf", "notes.txt"};
        // The expected list is sorted, so c.dxf stands after b.dxf and not in the place of a.dxf.
        QTest::newRow("plain name") << 2 << "c.dxf" << QStringList({"README", "b.dxf", "c.dxf", "notes.txt"});
        QTest::newRow("cancelled") << 1 << "c.dxf" << unchanged;
        // Confirming the old name is no change and must not harm the file.
        QTest::newRow("same name") << 2 << "a.dxf" << unchanged;
        // Taken as a path, this would move the file into the tree's root; the last check of the
        // test looks for it there.
        QTest::newRow("parent folder") << 2 << "../a.dxf" << unchanged;
        QTest::newRow("into a sub-folder") << 2 << "sub/a.dxf" << unchanged;
        // A backslash is refused like a slash, also on systems where a file name could contain
        // one.
        QTest::newRow("backslash") << 2 << "x\\a.dxf" << unchanged;
        QTest::newRow("dot dot") << 2 << ".." << unchanged;
        QTest::newRow("empty") << 2 << "" << unchanged;
    }

    void rename()
    {
        QFETCH(int, answer);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        FileTree tree;
        auto dialog = makeDialog(tree, CFileDialog::Manage, {}, tree.path("docs"));
        showDialog(*dialog);
        listed(*dialog, 4);
        select(*dialog, {"a.dxf"});
        CInputDialog::InputSet asked;
        // Stands in for the modal input dialog: it records what was asked and returns the row's
        // answer. The new text is written back on confirmation alone, as a cancelled dialog would
        // leave it.
        CInputDialog::setAnswerFunction([&](const CInputDialog::InputSet& set, QString& text) {
            asked = set;
            if (answer == 2)
                text = typed;
            return answer;
        });
        dialog->rename();
        // The function is static and captures this test's local variables, so it has to be removed
        // before they go out of scope.
        CInputDialog::setAnswerFunction({});
        QCOMPARE(asked.title, QString("Rename"));
        // The question starts with the present name of the selected file.
        QCOMPARE(asked.text, QString("a.dxf"));
        // Read from disk, so the result does not depend on when the model notices the change.
        QStringList names = QDir(tree.path("docs")).entryList(QDir::Files);
        names.sort();
        QCOMPARE(names, after);
        // The tree's root holds folders only, so a file found here would have left docs through
        // the rename.
        QCOMPARE(QDir(tree.root()).entryList(QDir::Files), QStringList());
    }

    // In each shipped language, with the catalogues loaded as the application loads them: no
    // text of the other language, none cut, no blank button.
    void screenshot()
    {
        FileTree tree;
        // Together with the four files of the tree, docs now holds seven, the number waited for
        // below.
        for (const char* file : {"docs/bracket.qazt", "docs/nameplate.qazt", "docs/logo.png"})
            app_test::writeFile(tree.path(file), "content");
        // Language and catalogue folder are static settings shared by the whole program; they are
        // kept here and put back after the loop.
        const QString previousFolder = CUiPropertyObj::getLanguageDirection();
        const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        QStringList wrong;
        for (const bool chinese : {false, true}) {
            // Set before the dialog is built, so that its texts are created in this language.
            CUiPropertyObj::setCurrentLanguage(chinese ? QStringLiteral("tr_chs") : QStringLiteral("tr_en"));
            auto dialog = std::make_unique<CFileDialog>();
            dialog->setMode(CFileDialog::Open);
            CFileDialog::PropertyTag property;
            property.devices = {{tree.root(), "Work"}, {tree.path("v1.2"), "Release"},
                                {tree.path("empty"), "USB disk"}};
            property.nameFilters = QStringList{"All files (*.*)", "Drawings (*.dxf)"};
            property.path = tree.path("docs");
            dialog->setDialogProperty(property);
            // The mode's own title, in the language shown.
            dialog->setCaption(QString());
            // Comes after the caption is cleared, and the dialog is shown after that, so the
            // picture has the final title.
            dialog->initializeUi();
            showDialog(*dialog);
            listed(*dialog, 7);
            select(*dialog, {"a.dxf", "b.dxf"});
            // The folder's caption and its path read as two texts: at least a space between them.
            auto* caption = child<QLabel>(*dialog, "label_path");
            auto* path = child<QLabel>(*dialog, "label_pathValue");
            // The caption's visible end is its label's x, plus the left edge of its contents, plus
            // the width of the text. The label's own right edge would not do, since the label may
            // be wider than its text.
            const int captionEnd = caption->x() + caption->contentsRect().left() +
                                   caption->fontMetrics().horizontalAdvance(caption->text());
            const int pathStart = path->x() + path->contentsRect().left();
            QVERIFY2(pathStart - captionEnd >= path->fontMetrics().horizontalAdvance(' '),
                     qPrintable(QStringLiteral("'%1' ends at %2, the path starts at %3")
                                    .arg(caption->text())
                                    .arg(captionEnd)
                                    .arg(pathStart)));
            // A file's size and date are written in the language shown, whatever the system's.
            auto* files = child<CFileListView>(*dialog, "list_file");
            // The lookup by path gives the name column; in QFileSystemModel column 1 is the size
            // and column 3 the date of the last change, reached through sibling().
            const QModelIndex file = files->fileSystemModel()->index(tree.path("docs/logo.png"));
            QVERIFY(file.isValid());
            const QString size = file.sibling(file.row(), 1).data().toString();
            const QString date = file.sibling(file.row(), 3).data().toString();
            // The file holds the word "content", which is 7 bytes long.
            QCOMPARE(size, chinese ? QStringLiteral("7 字节") : QStringLiteral("7 bytes"));
            const QDateTime written = QFileInfo(tree.path("docs/logo.png")).lastModified();
            // The expected date is built from the file's real time with an explicit locale, so the
            // comparison does not depend on the system's settings.
            const QLocale locale = chinese ? QLocale(QLocale::Chinese, QLocale::China) : QLocale(QLocale::English);
            QCOMPARE(date, locale.toString(written, QLocale::ShortFormat));
            if (chinese)
                QVERIFY2(AppScreens::hasCjk(date), qPrintable(date));
            // Findings are gathered over both languages and judged at the end, so a fault in the
            // English screen does not hide those in the Chinese one.
            wrong << AppScreens::checkShownScreen(QStringLiteral("CFileDialog"), dialog.get(), chinese);
        }
        // Restored before the final check, because a failing QVERIFY2 returns from the test at
        // once. The folder comes first, as it did when the language was set up.
        CUiPropertyObj::setLanguageDirection(previousFolder);
        // An empty name means that no language had been chosen before, so there is none to go back
        // to.
        if (!previousLanguage.isEmpty())
            CUiPropertyObj::setCurrentLanguage(previousLanguage);
        AppScreens::tellFindings(wrong);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

APP_TEST_MAIN(FileDialogTest)
#include "fileDialogTest.moc"
