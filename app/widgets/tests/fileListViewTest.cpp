// The file manager's list view and icons: without a dialog it is a plain tree view, with one a
// right click opens the dialog's menu for the selection the click has made, and every folder
// and file shows the theme's one folder or file icon.
#include "fileDialogDriver.h"
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "popupAnswer.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/themeResources.h"
#include "widgets/CFileIconProvider.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>

using namespace file_dialog_test;

namespace {

// A theme picture of one colour, so that the icon shown tells which picture it came from.
void writeThemePicture(const QString& name, const QColor& colour)
{
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = ternvale::Theme_ImageFilePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(picture.save(path));
}

QColor iconColour(const QIcon& icon)
{
    return icon.pixmap(16, 16).toImage().pixelColor(8, 8);
}

}  // namespace

class FileListViewTest : public QObject {
    Q_OBJECT
private slots:
    void plainTreeViewWithoutADialog()
    {
        QTemporaryDir dir;
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            app_test::writeFile(dir.filePath(name), "x");
        CFileListView view;
        view.fileSystemModel()->setRootPath(dir.path());
        view.setRootIndex(view.fileSystemModel()->index(dir.path()));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(view.fileSystemModel()->rowCount(view.rootIndex()), 3);
        view.sortByColumn(0, Qt::AscendingOrder);
        view.setCurrentIndex(view.fileSystemModel()->index(dir.filePath("a.txt")));
        QTest::keyClick(&view, Qt::Key_Down);
        QCOMPARE(view.currentIndex().data().toString(), QString("b.txt"));
        PopupAnswer answer("");
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier,
                          view.visualRect(view.currentIndex()).center());
        // Without a dialog the view opens no menu of its own.
        QVERIFY(answer.lookedAgain());
        QVERIFY(!answer.opened);
        QVERIFY(!view.fileSystemModel()->nameFilterDisables());
        QVERIFY(view.fileSystemModel()->isReadOnly());
        QCOMPARE(view.columnWidth(0), CUiPropertyObj::scaledScreenWidth(200));
    }

    // The menu is built on release, for the row the right press has just selected.
    void rightClickServesTheNewSelection()
    {
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("docs/a.dxf"), "x");
        app_test::writeFile(dir.filePath("b.dxf"), "x");
        const QString root = CFileDialog::cleanPathString(dir.path());
        CFileDialog dialog;
        dialog.setDeviceList({{root, "Work"}});
        dialog.setOptions(CFileDialog::OptOpen | CFileDialog::OptRename);
        dialog.initializeUi();
        dialog.setCurrentDirectoryPath(root);
        showDialog(dialog);
        listed(dialog, 2);
        select(dialog, {"b.dxf"});
        CFileListView* view = fileList(dialog);
        const QRect docsRow = view->visualRect(view->fileSystemModel()->index(root + "/docs"));
        PopupAnswer answer("Open");
        QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, docsRow.center());
        QVERIFY(answer.opened);
        QCOMPARE(answer.seenEntries, QStringList({"Open", "Rename"}));
        // "Open" is enabled only for one selected folder: it was, and it opened.
        QCOMPARE(dialog.currentDirectoryPath(), root + "/docs");
    }

    void oneIconForEveryFolderAndFile()
    {
        writeThemePicture("file_folder.png", QColor(200, 150, 0));
        writeThemePicture("file_file.png", QColor(0, 90, 200));
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("photo.png"), "x");
        app_test::writeFile(dir.filePath("notes.txt"), "x");
        QDir(dir.path()).mkpath("folder.d");
        CFileIconProvider icons;
        QCOMPARE(iconColour(icons.icon(QFileInfo(dir.filePath("folder.d")))), QColor(200, 150, 0));
        QCOMPARE(iconColour(icons.icon(QFileInfo(dir.filePath("photo.png")))), QColor(0, 90, 200));
        QCOMPARE(iconColour(icons.icon(QFileInfo(dir.filePath("notes.txt")))), QColor(0, 90, 200));
    }
};

APP_TEST_MAIN(FileListViewTest)
#include "fileListViewTest.moc"
