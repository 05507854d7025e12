// The file dialog front end and the preview dialog: cancelling a file or folder dialog gives an
// empty path, the preview row is added, replaced and released as the dialog promises; with a
// screenshot of the preview dialog.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "widgets/CDialog.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/FilePreviewDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Rejects the next modal dialog as the operator's Cancel would, and remembers what it showed.
class CancelNextDialog {
public:
    // Construct this before the call that opens the dialog: that call blocks in the dialog's own
    // event loop, and the timer started here ticks inside that loop.
    CancelNextDialog()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            // The cast gives null both when no modal widget is up and when the modal widget is of
            // another type; either way the next tick looks again.
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            // Stopping first means that one object answers one dialog; no later tick can overwrite
            // the values read below.
            m_poll.stop();
            title = dialog->windowTitle();
            folder = dialog->directory().absolutePath();
            filters = dialog->nameFilters();
            mode = dialog->fileMode();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
            // Ends the modal loop, so the blocked static call returns to the test.
            dialog->reject();
        });
        m_poll.start();
    }

    QString title;
    QString folder;
    QStringList filters;
    // AnyFile and a false dirsOnly are both values the folder test refuses, so a dialog that was
    // never caught cannot pass there.
    QFileDialog::FileMode mode = QFileDialog::AnyFile;
    bool dirsOnly = false;

private:
    QTimer m_poll;
};

}  // namespace

// Checks the static entry points through CancelNextDialog, which copies a dialog's settings while
// it is open so that they can be compared after the call has returned. The FilePreviewDialog tests
// need no modal loop: they build the dialog directly and look at its flags, labels and grid
// layout.
class FileDialogFrontEndTest : public QObject {
    Q_OBJECT
private slots:
    void cancelGivesEmptyPath_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("open") << false;
        QTest::newRow("save") << true;
    }

    void cancelGivesEmptyPath()
    {
        QFETCH(bool, save);
        QTemporaryDir dir;
        app_test::writeFile(dir.filePath("part.dxf"), "0\nEOF\n");
        const QString filter = "Drawings (*.dxf *.plt);;All (*)";
        // Polling has to be running before either static call below, since neither returns until
        // the dialog is closed.
        CancelNextDialog cancel;
        const QString chosen =
            save ? FileDialogProxy::getSaveFileName(nullptr, "Save drawing", dir.path(), filter)
                 : FileDialogProxy::getOpenFileName(nullptr, "Open drawing", dir.path(), filter);
        QVERIFY(chosen.isEmpty());
        // The arguments reach the dialog unchanged.
        QCOMPARE(cancel.title, save ? QString("Save drawing") : QString("Open drawing"));
        // Both sides pass through QDir::absolutePath(), so separators and a trailing slash make no
        // difference.
        QCOMPARE(cancel.folder, QDir(dir.path()).absolutePath());
        // The single filter string is split at the double semicolon into two name filters.
        QCOMPARE(cancel.filters, QStringList({"Drawings (*.dxf *.plt)", "All (*)"}));
    }

    void folderDialogShowsFoldersOnlyAndCancelGivesEmptyPath()
    {
        QTemporaryDir dir;
        CancelNextDialog cancel;
        QVERIFY(FileDialogProxy::getExistingDirectory(nullptr, "Library folder", dir.path()).isEmpty());
        QCOMPARE(cancel.title, QString("Library folder"));
        QCOMPARE(cancel.folder, QDir(dir.path()).absolutePath());
        // Either mode limits the choice to directories, so the test accepts both.
        QVERIFY(cancel.mode == QFileDialog::Directory || cancel.mode == QFileDialog::DirectoryOnly);
        QVERIFY(cancel.dirsOnly);
    }

    void previewDialogIsAnExistingFileChooser()
    {
        FilePreviewDialog dialog(nullptr, "Open document", QDir::tempPath(), "Docs (*.qazt)");
        QCOMPARE(dialog.fileMode(), QFileDialog::ExistingFile);
        QVERIFY(dialog.testOption(QFileDialog::DontUseCustomDirectoryIcons));
        // The toolkit adds the system-menu hint; the frame has no buttons but close.
        QCOMPARE(dialog.windowFlags() & CDialog::defaultWindowFlags(),
                 CDialog::defaultWindowFlags());
        QVERIFY(!(dialog.windowFlags()
                  & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(dialog.labelText(QFileDialog::Accept), QString("Ok"));
        QCOMPARE(dialog.labelText(QFileDialog::LookIn), QString("Look in"));
        QCOMPARE(dialog.labelText(QFileDialog::FileType), QString("File type"));
        // The preview is placed in this grid, so another layout type would leave it without a row.
        QVERIFY(qobject_cast<QGridLayout*>(dialog.layout()) != nullptr);
    }

    // A preview goes into a new row spanning the grid; the next one replaces the widget (the old
    // one is deleted) in a further row; null only deletes.
    void previewWidgetRows()
    {
        FilePreviewDialog dialog;
        auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
        QVERIFY(grid != nullptr);
        // Taken as a baseline because the toolkit decides how many rows its own layout has.
        const int rowsBefore = grid->rowCount();

        // QPointer turns null when the label is destroyed, which lets the test see the deletion
        // without touching a dead object.
        QPointer<QLabel> first = new QLabel("first preview");
        dialog.setPreviewWidget(first);
        QCOMPARE(grid->rowCount(), rowsBefore + 1);
        QCOMPARE(first->parentWidget(), static_cast<QWidget*>(&dialog));
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // The item added last has the highest index, so this reads the position of the preview.
        grid->getItemPosition(grid->count() - 1, &row, &column, &rowSpan, &columnSpan);
        // Rows count from 0, so the new row's index equals the old count: with 4 rows before, the
        // preview is in row 4 and the count is 5.
        QCOMPARE(row, rowsBefore);
        QCOMPARE(column, 0);
        QCOMPARE(columnSpan, grid->columnCount());

        QPointer<QLabel> second = new QLabel("second preview");
        dialog.setPreviewWidget(second);
        // No event loop runs between the call and this check, so the old widget must be deleted at
        // once; a deferred delete would fail here.
        QVERIFY(first.isNull());
        // A QGridLayout does not shrink when an item leaves, so the first preview's row still
        // counts and the second adds another.
        QCOMPARE(grid->rowCount(), rowsBefore + 2);
        QCOMPARE(dialog.previewWidget(), static_cast<QWidget*>(second.data()));

        dialog.setPreviewWidget(nullptr);
        QVERIFY(second.isNull());
        QCOMPARE(dialog.previewWidget(), static_cast<QWidget*>(nullptr));
        QCOMPARE(grid->rowCount(), rowsBefore + 2);
    }

    void screenshot()
    {
        QTemporaryDir dir;
        // Gives the listing in the picture some files that match the dialog's filter.
        for (const char* name : {"bracket.qazt", "lid.qazt", "nameplate.qazt"})
            app_test::writeFile(dir.filePath(name), "doc");
        FilePreviewDialog dialog(nullptr, "Open document", dir.path(), "Documents (*.qazt)");
        auto* preview = new QLabel("Preview of the highlighted document");
        preview->setAlignment(Qt::AlignCenter);
        preview->setMinimumHeight(120);
        preview->setStyleSheet("background: white; border: 1px solid #c0c0c0;");
        dialog.setPreviewWidget(preview);
        dialog.resize(720, 520);
        dialog.show();
        app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "FilePreviewDialog");
    }
};

APP_TEST_MAIN(FileDialogFrontEndTest)
#include "fileDialogFrontEndTest.moc"
