// The material library and PDF pages panels, alone and inside the document area: which pictures
// they list, adding and deleting pictures, the library folder, handing a picture to the placing
// tools, the width set by the handle and kept for the next run, and the PDF pages of a document.
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tests/editorTestSupport.h"
#include "editor/tests/fakeConversions.h"
#include "editor/tools/MaterialTool.h"
#include "editor/tools/PdfTool.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MaterialDlg.h"
#include "mainwindow/PdfDlg.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/SplitWidget.h"
#include "widgets/tests/popupAnswer.h"
#include "widgets/tests/scriptedMessages.h"
#include "widgets/uiCacheGeometry.h"

#include "qovlink/qovDirMgr.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QTemporaryDir>

#include <mutex>

namespace {

// Answers the file and folder dialogs from a script and records what each one showed.
class ScriptedDialogs {
public:
    // One entry for each dialog asked, in the order they came. The flag that comes first in the
    // callback's arguments is dropped, so a test tells the dialogs apart by their caption.
    struct Asked {
        QString caption;
        QString directory;
        QString filter;
    };
    // Answers are handed out from the front, one for each dialog. When the list is empty a dialog
    // gets an empty string, which the panels take as cancelled, so a default-built object cancels
    // whatever is asked. The installed function holds `this` and is shared by the whole program:
    // keep one object alive at a time, because the destructor of any of them clears whichever
    // function is installed.
    explicit ScriptedDialogs(QStringList answers = {}) : m_answers(std::move(answers))
    {
        FileDialogProxy::setAnswerFunction(
            [this](bool, const QString& caption, const QString& directory, const QString& filter) {
                // Held over both the record and the taking of the answer, so that the n-th record
                // belongs to the n-th answer even if dialogs are asked from different threads.
                std::lock_guard<std::mutex> lock(m_lock);
                m_asked.append({caption, directory, filter});
                return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
            });
    }
    ~ScriptedDialogs() { FileDialogProxy::setAnswerFunction({}); }
    QList<Asked> asked() const
    {
        // A copy is returned under the lock, so a caller can keep reading it while later dialogs
        // add to the original.
        std::lock_guard<std::mutex> lock(m_lock);
        return m_asked;
    }

private:
    // Mutable because asked() is const and still has to lock it.
    mutable std::mutex m_lock;
    QStringList m_answers;
    QList<Asked> m_asked;
};

// The picture converter for the time of one test.
struct InstalledConversions {
    // The fixture keeps its own reference next to the one it installs, so a test can change the
    // fake's answers, such as `pages`, after the installation.
    InstalledConversions() : fake(std::make_shared<FakeConversions>()) { PictureConversions::install(fake); }
    ~InstalledConversions() { PictureConversions::install(nullptr); }
    std::shared_ptr<FakeConversions> fake;
};

// The suffix of the path picks the file format, so one helper makes png, jpg and bmp files. A
// failed QVERIFY in a helper returns from the helper alone: the test is marked failed but its next
// lines still run.
void writePicture(const QString& path, QColor colour)
{
    QImage image(48, 32, QImage::Format_RGB32);
    image.fill(colour);
    // The painter is a temporary that ends with this statement, so the white patch (x 8 to 27, y 8
    // to 19) is complete before the image is saved.
    QPainter(&image).fillRect(8, 8, 20, 12, Qt::white);
    QVERIFY(image.save(path));
}

// A file that cannot be opened gives the same empty array as an empty file. Two missing files
// would therefore compare equal, so a test that compares contents must also check that one of them
// exists.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Reads the whole parameter set, changes one field and sets it back, which leaves the other
// settings as they were. An empty folder means that no library is configured, and the panel then
// falls back to its default. Call it before building a MaterialDlg, whose constructor already
// loads the folder.
void setStoreLocation(const QString& folder)
{
    UiParam param = UiParamMgr::instance()->get();
    param.storeLocation = folder.toUtf8().toStdString();
    UiParamMgr::instance()->set(param);
}

QString storeLocation()
{
    return QString::fromStdString(UiParamMgr::instance()->get().storeLocation);
}

// Both panels give their list the same object name, so the helpers built on this one serve either
// of them. A panel without such a child gives null, which the callers do not test for.
ImageListView* listOf(QWidget& panel)
{
    return panel.findChild<ImageListView*>("lvwImages");
}

int rowCount(QWidget& panel)
{
    return listOf(panel)->model()->rowCount();
}

// A set, because the tests do not rely on the order of the rows. A path listed twice collapses
// into one entry here; rowCount() is the check that would show it.
QSet<QString> listedPaths(QWidget& panel)
{
    QSet<QString> paths;
    ImageListView* list = listOf(panel);
    for (int row = 0; row < list->model()->rowCount(); ++row)
        paths.insert(list->model()->index(row, 0).data(Qt::UserRole).value<ImageListView::Image>().path);
    return paths;
}

QSet<QString> listedNames(QWidget& panel)
{
    QSet<QString> names;
    ImageListView* list = listOf(panel);
    for (int row = 0; row < list->model()->rowCount(); ++row)
        names.insert(list->model()->index(row, 0).data(Qt::UserRole).value<ImageListView::Image>().name);
    return names;
}

// The path of the thumbnail in the row.
QString pathAt(QWidget& panel, int row)
{
    ImageListView* list = listOf(panel);
    return list->model()->index(row, 0).data(Qt::UserRole).value<ImageListView::Image>().path;
}

// Presses and releases a mouse button on the thumbnail in the row, as the operator does.
void clickThumbnail(QWidget& panel, int row, Qt::MouseButton button)
{
    ImageListView* list = listOf(panel);
    // visualRect() answers in the viewport's coordinates, which is why the events below go to the
    // viewport and not to the list itself. The tests show the panel before calling this, so that
    // the rows have been laid out.
    const QPoint centre = list->visualRect(list->model()->index(row, 0)).center();
    // Press and release are sent apart. A menu that the panel runs on one of them is finished
    // inside that call, so whatever has to answer it must be in place before the click.
    QTest::mousePress(list->viewport(), button, {}, centre);
    QTest::mouseRelease(list->viewport(), button, {}, centre);
}

// A PDF of the given number of pages, each with its number on it.
void writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    // Declared after the writer and so destroyed before it, which ends the painting and completes
    // the document while the writer still exists.
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The writer starts with its first page open, so a new one is begun from the second page
        // on: three pages take two calls.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(200, 400), QString("page %1").arg(page));
    }
}

// The panel in a parent 1000 pixels wide, at its left edge, on screen.
struct PanelHost {
    // The width matters to the handle test: half of 1000 is the limit that its rows of 500 and 501
    // lie on either side of.
    PanelHost() { parent.resize(1000, 600); }
    QWidget parent;
};

}  // namespace

// The tests share the program's singletons, one temporary home and one cache of widths. Qt Test
// calls initTestCase() once and init() before every test and every data row, and it is init() that
// keeps one test's library, tool or width from reaching the next.
class SidePanelsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Has to come before the first path is asked for, so that the folders made next, and the
        // settings and cache written later, belong to the temporary home.
        QVERIFY(app_test::usePrivateHome(m_home));
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::docPath().getPathA())));
        editor_test::connectDocumentNotices();
        DrawTool::initialize();
        // The captions, menu entries and labels in the tests are compared as English text, so the
        // language must be set before a panel is built.
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
    }

    void init()
    {
        // A width kept by an earlier test would be taken up by the next panel built, and the check
        // of the default opening width would then fail.
        QFile::remove(ternvale::UiCache_FilePath());
        setStoreLocation(QString());
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    }

    void defaultLibraryIsAFolderOfTheUsersOwn()
    {
        const QString expected = QString::fromStdString(QovDirMgr::userPath().getPathA()) + "/Material";
        // Removed first, so that finding the folder afterwards proves that the panel's constructor
        // made it.
        QDir(expected).removeRecursively();
        MaterialDlg panel;
        QCOMPARE(panel.folder(), expected);
        QVERIFY(QFileInfo(expected).isDir());
        QCOMPARE(panel.findChild<QPushButton*>("btnLocation")->toolTip(), expected);
        // The default is not written into the settings.
        QVERIFY(storeLocation().isEmpty());
        // The opening width is the OEM's, in em.
        const double ems = ternvale::OEMIni_Get("UI", "MaterialViewInitSize", "12").toDouble();
        // The product is cut to whole pixels, as int() does: 12 em of 15 pixels give 180. The 12
        // applies when the OEM settings have no entry, and the comparison needs init() to have
        // removed any kept width.
        QCOMPARE(panel.width(), int(ems * ternvale::CalcOneEmSize()));
    }

    void listsThePicturesDirectlyInTheLibraryWithoutNames()
    {
        QTemporaryDir library;
        writePicture(library.filePath("oak.png"), Qt::darkYellow);
        writePicture(library.filePath("slate.jpg"), Qt::darkGray);
        // The text file and the picture in the subfolder below are there to be left out: the first
        // shows that the list goes by kind of file, the second that it does not descend.
        QFile notes(library.filePath("notes.txt"));
        QVERIFY(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
        notes.close();
        QVERIFY(QDir(library.path()).mkdir("older"));
        writePicture(library.filePath("older/felt.png"), Qt::red);
        setStoreLocation(library.path());

        MaterialDlg panel;
        QCOMPARE(panel.folder(), library.path());
        QCOMPARE(listedPaths(panel), QSet<QString>({library.filePath("oak.png"), library.filePath("slate.jpg")}));
        QCOMPARE(listOf(panel)->getFlags() & ImageListView::ShowName, 0);
        const int em = ternvale::CalcOneEmSize();
        QCOMPARE(listOf(panel)->getImageSize(), QSize(3 * em, 3 * em));

        // Pictures put there by others show after the next load.
        writePicture(library.filePath("cork.bmp"), Qt::darkRed);
        // Writing the file alone changes nothing in the list. loadMaterials() then reads the
        // folder again, and the third row also shows that bmp files are accepted.
        QCOMPARE(rowCount(panel), 2);
        panel.loadMaterials();
        QCOMPARE(rowCount(panel), 3);
    }

    void aConfiguredLibraryThatIsMissingIsMadeOnlyByAdding()
    {
        QTemporaryDir place;
        // Two levels that do not exist yet, so adding a picture has to create the parent as well
        // as the library itself.
        const QString library = place.filePath("library/of pictures");
        writePicture(place.filePath("wood.png"), Qt::darkYellow);
        setStoreLocation(library);
        MaterialDlg panel;
        QCOMPARE(rowCount(panel), 0);
        // Unlike the default folder, a configured one is not created by opening the panel; it just
        // gives an empty list.
        QVERIFY(!QFileInfo::exists(library));

        // Must be installed before the click, since the click asks for the file and copies it
        // before it returns.
        ScriptedDialogs dialogs({place.filePath("wood.png")});
        QTest::mouseClick(panel.findChild<QPushButton*>("btnAddFile"), Qt::LeftButton);
        QVERIFY(QFileInfo(library + "/wood.png").isFile());
        QCOMPARE(listedPaths(panel), QSet<QString>({library + "/wood.png"}));
    }

    void addingCopiesThePictureAndNeverReplacesOne()
    {
        QTemporaryDir library;
        QTemporaryDir elsewhere;
        writePicture(library.filePath("stone.png"), Qt::gray);
        writePicture(elsewhere.filePath("leather.png"), Qt::darkRed);
        // A separate folder lets the second picture have the name stone.png while its colour, and
        // so its bytes, differ from the one already in the library.
        QDir(elsewhere.path()).mkdir("other");
        writePicture(elsewhere.filePath("other/stone.png"), Qt::blue);
        setStoreLocation(library.path());
        MaterialDlg panel;
        auto* add = panel.findChild<QPushButton*>("btnAddFile");
        const QByteArray kept = fileBytes(library.filePath("stone.png"));

        // One answer for each of the three clicks below: a new picture, a picture whose name is
        // taken, and an empty string for a cancelled dialog.
        ScriptedDialogs dialogs({elsewhere.filePath("leather.png"), elsewhere.filePath("other/stone.png"), QString()});
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(dialogs.asked().size(), 1);
        QCOMPARE(dialogs.asked().front().caption, QString("Select files to add to the material library"));
        QCOMPARE(dialogs.asked().front().directory, QString());
        QCOMPARE(dialogs.asked().front().filter, QString("Images (*.png *.bmp *.jpg *.jpeg)"));
        // The bytes are compared, so the picture has to be copied as a file and not read and saved
        // again. The next line shows that the source stays where it was.
        QCOMPARE(fileBytes(library.filePath("leather.png")), fileBytes(elsewhere.filePath("leather.png")));
        QVERIFY(QFileInfo::exists(elsewhere.filePath("leather.png")));
        QCOMPARE(rowCount(panel), 2);

        // A picture of the same name stays as it was, and the list too.
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(fileBytes(library.filePath("stone.png")), kept);
        QCOMPARE(rowCount(panel), 2);

        // Cancelled: nothing.
        QTest::mouseClick(add, Qt::LeftButton);
        QCOMPARE(dialogs.asked().size(), 3);
        QCOMPARE(QDir(library.path()).entryList(QDir::Files).size(), 2);
        QCOMPARE(rowCount(panel), 2);
    }

    void choosingALibraryFolderKeepsItAndReloads()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        writePicture(first.filePath("a.png"), Qt::red);
        writePicture(second.filePath("b.png"), Qt::green);
        writePicture(second.filePath("c.png"), Qt::blue);
        setStoreLocation(first.path());
        MaterialDlg panel;
        auto* location = panel.findChild<QPushButton*>("btnLocation");

        {
            // The block matters: this object's destructor clears the answer function, and it must
            // do so before the next script is installed, or it would remove that one.
            ScriptedDialogs cancelled;
            QTest::mouseClick(location, Qt::LeftButton);
            QCOMPARE(cancelled.asked().size(), 1);
            QCOMPARE(cancelled.asked().front().caption,
                     QString("Specify the storage directory for the material library"));
            QCOMPARE(cancelled.asked().front().directory, first.path());
        }
        QCOMPARE(panel.folder(), first.path());
        QCOMPARE(storeLocation(), first.path());

        ScriptedDialogs dialogs({second.path()});
        QTest::mouseClick(location, Qt::LeftButton);
        QCOMPARE(panel.folder(), second.path());
        QCOMPARE(location->toolTip(), second.path());
        QCOMPARE(listedPaths(panel), QSet<QString>({second.filePath("b.png"), second.filePath("c.png")}));
        // Saved at once: the settings file holds the new folder.
        setStoreLocation(QString());
        // The value in memory was emptied just above, so second.path() can come back only from the
        // settings file. load() answers 0 when it succeeds.
        QCOMPARE(UiParamMgr::instance()->load(), 0);
        QCOMPARE(storeLocation(), second.path());
    }

    void aPressedPictureGoesToTheMaterialToolOnly()
    {
        QTemporaryDir library;
        writePicture(library.filePath("bamboo.png"), Qt::darkGreen);
        setStoreLocation(library.path());
        MaterialDlg panel;
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The tool belongs to the shared DrawToolInteractive and outlives the panel, so its path
        // is emptied below; otherwise one left by an earlier use could pass for the result of the
        // click.
        auto* tool = dynamic_cast<MaterialTool*>(DrawToolInteractive::instance()->findTool(Tool_Material));
        QVERIFY(tool != nullptr);
        tool->setFilePath(QString());

        // The pick tool current: nothing.
        clickThumbnail(panel, 0, Qt::LeftButton);
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
        QVERIFY(tool->getFilePath().isEmpty());

        DrawToolInteractive::instance()->setCurrentToolType(Tool_Material);
        clickThumbnail(panel, 0, Qt::LeftButton);
        QCOMPARE(tool->getFilePath(), library.filePath("bamboo.png"));
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Material);

        // A drag over the list puts the canvas back to its pick tool.
        emit listOf(panel)->imagedragEnter();
        // The list's signal is emitted directly in place of a real drag. It changes the current
        // tool from the material tool, which the click above had left in place.
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
    }

    void aPressedPageGoesToThePdfToolOnly()
    {
        QTemporaryDir pages;
        FakeConversions::writeOutline(pages.filePath("pdf_1.svg"), 10, 10);
        PdfDlg panel;
        // The count is given as 2 though the folder holds one page: the number is only what the
        // panel is told, while the rows come from the folder.
        panel.UpdateFiles(2, pages.path());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        auto* tool = dynamic_cast<PdfTool*>(DrawToolInteractive::instance()->findTool(Tool_Pdf));
        QVERIFY(tool != nullptr);
        tool->setFilePath(QString());

        clickThumbnail(panel, 0, Qt::LeftButton);
        QVERIFY(tool->getFilePath().isEmpty());

        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pdf);
        clickThumbnail(panel, 0, Qt::LeftButton);
        QCOMPARE(tool->getFilePath(), pages.filePath("pdf_1.svg"));
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pdf);
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    }

    // Both panels delete the same way: the right button's one entry, no other button.
    void deleteRemovesTheFileAndThenTheThumbnail_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("material library") << false;
        QTest::newRow("PDF pages") << true;
    }
    void deleteRemovesTheFileAndThenTheThumbnail()
    {
        QFETCH(bool, pdf);
        QTemporaryDir folder;
        // The PDF panel lists png files too, so the same three pictures serve both rows of the
        // test.
        for (const char* name : {"one.png", "two.png", "three.png"})
            writePicture(folder.filePath(name), Qt::darkCyan);
        // The panel is built without a parent, so this pointer is what deletes it.
        std::unique_ptr<QWidget> panel;
        if (pdf) {
            auto* pages = new PdfDlg();
            pages->UpdateFiles(3, folder.path());
            panel.reset(pages);
        } else {
            setStoreLocation(folder.path());
            panel.reset(new MaterialDlg());
        }
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        // Taken after UpdateFiles(), so it holds the count of three. The end of the test compares
        // with it: deleting a page leaves the label as it was, because the count is not taken from
        // the rows.
        const QString label = pdf ? panel->findChild<QLabel*>("lbPageCount")->text() : QString();

        {
            PopupAnswer none("Delete");
            clickThumbnail(*panel, 0, Qt::LeftButton);
            // A menu run by the click is answered inside it; one shown without running stays up.
            QVERIFY(!none.opened);
            QVERIFY(QApplication::activePopupWidget() == nullptr);
        }
        {
            // With an empty text the menu closes without a choice. The entries it offered are
            // recorded, and all three rows must still be there afterwards.
            PopupAnswer dismissed{QString()};
            clickThumbnail(*panel, 0, Qt::RightButton);
            QVERIFY(dismissed.opened);
            QCOMPARE(dismissed.seenEntries, QStringList({"Delete"}));
        }
        QCOMPARE(rowCount(*panel), 3);

        // The order of the rows is not assumed, so the path is read from the row before it is
        // deleted and not taken from the names above.
        const QString first = pathAt(*panel, 0);
        {
            PopupAnswer chosen("Delete");
            clickThumbnail(*panel, 0, Qt::RightButton);
            QVERIFY(chosen.opened);
        }
        QVERIFY(!QFileInfo::exists(first));
        QCOMPARE(rowCount(*panel), 2);
        QVERIFY(!listedPaths(*panel).contains(first));

        // A file that will not go keeps its thumbnail.
        const QString gone = pathAt(*panel, 0);
        // Removing the file behind the panel's back makes the panel's own removal fail. The row
        // must then stay, which shows that it is taken away only after the file has really been
        // deleted.
        QVERIFY(QFile::remove(gone));
        {
            PopupAnswer chosen("Delete");
            clickThumbnail(*panel, 0, Qt::RightButton);
            QVERIFY(chosen.opened);
        }
        QCOMPARE(rowCount(*panel), 2);
        QVERIFY(listedPaths(*panel).contains(gone));
        if (pdf)
            QCOMPARE(panel->findChild<QLabel*>("lbPageCount")->text(), label);
    }

    // The handle: a width between its floor and half the parent's, kept on release. The floor is
    // 200 pixels, or the panel's least width when its texts need more (the material panel's
    // header in English); a row from the floor asks for the floor plus `target`.
    void theHandleSetsAWidthWithinItsLimits_data()
    {
        // `target` is a width in pixels, or an offset from the floor when `fromFloor` is set,
        // because the floor depends on fonts and texts and is known only once the panel exists.
        // `applied` tells whether the panel should take the width or keep its old one.
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("fromFloor");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("applied");
        for (const bool pdf : {false, true}) {
            const char* panel = pdf ? "PDF" : "material";
            QTest::addRow("%s: below its floor", panel) << pdf << true << -1 << false;
            QTest::addRow("%s: its floor", panel) << pdf << true << 0 << true;
            QTest::addRow("%s: 340", panel) << pdf << false << 340 << true;
            QTest::addRow("%s: half the parent", panel) << pdf << false << 500 << true;
            QTest::addRow("%s: beyond half", panel) << pdf << false << 501 << false;
        }
    }
    void theHandleSetsAWidthWithinItsLimits()
    {
        QFETCH(bool, pdf);
        QFETCH(bool, fromFloor);
        QFETCH(int, target);
        QFETCH(bool, applied);
        const QString configName = pdf ? "PdfDlg" : "MaterialDlg";
        QTemporaryDir library;
        setStoreLocation(library.path());
        // Lies between the floor and half the parent and equals none of the targets of 340, 500
        // and 501, so an accepted width cannot be mistaken for a refused one.
        const int start = 300;
        {
            // The block destroys the first panel and its parent before the second is built, so the
            // width can reach the second panel only through the cache.
            PanelHost host;
            CWidget* panel = pdf ? static_cast<CWidget*>(new PdfDlg(&host.parent))
                                 : static_cast<CWidget*>(new MaterialDlg(&host.parent));
            panel->setFixedWidth(start);
            panel->move(0, 0);
            host.parent.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host.parent));
            // With a least width of 230, for example, the floor is 230: the row of -1 asks for 229
            // and is refused, and the row of 0 asks for 230 and is applied. With a least width of
            // 150 the floor would be 200.
            const int floor = qMax(200, panel->minimumSizeHint().width());
            QVERIFY(floor < start);
            if (fromFloor)
                target += floor;
            auto* handle = panel->findChild<SplitWidget*>("vsplit");
            const int left = panel->mapToGlobal(QPoint(0, 0)).x();
            // The pointer holds the middle of the handle, whose right edge is the panel's edge.
            // For a target of 340 and a handle 8 pixels wide it stands 336 from the panel's left,
            // and the half handle beyond it makes up the 340. The position is in screen
            // coordinates.
            const QPoint pointer(left + target - handle->width() / 2, 100);
            emit handle->signal_mousemove(SplitWidget::Pressed, pointer);
            emit handle->signal_mousemove(SplitWidget::Dragged, pointer);
            // A width out of range is refused as a whole and not cut to the nearest limit: asking
            // for 501 leaves 300, not 500.
            QCOMPARE(panel->width(), applied ? target : start);
            emit handle->signal_mousemove(SplitWidget::Released, pointer);
            // The width is the first of the two numbers kept under the panel's name; value(0)
            // gives 0 when nothing was kept. A refused drag also ends in a release, and that keeps
            // the unchanged 300.
            QCOMPARE(ternvale::UiCache_GetGeometry(configName, 2).value(0), panel->width());
        }

        // The next run opens at the kept width.
        PanelHost host;
        CWidget* panel = pdf ? static_cast<CWidget*>(new PdfDlg(&host.parent))
                             : static_cast<CWidget*>(new MaterialDlg(&host.parent));
        // Waits with the event loop running, so the width may also be applied after the
        // constructor has returned.
        QTRY_COMPARE(panel->width(), applied ? target : start);
    }

    // Both panels lie over the canvas: around and between their pictures the user sees the
    // panel's own background, never the canvas under it.
    void theCanvasDoesNotShowThroughThePanel_data()
    {
        QTest::addColumn<bool>("pdf");
        QTest::newRow("material library") << false;
        QTest::newRow("PDF pages") << true;
    }
    void theCanvasDoesNotShowThroughThePanel()
    {
        QFETCH(bool, pdf);
        QTemporaryDir pictures;
        for (int n = 1; n <= 3; ++n) {
            if (pdf)
                FakeConversions::writeOutline(pictures.filePath(QString("pdf_%1.svg").arg(n)), 20 + 10 * n, 20);
            else
                writePicture(pictures.filePath(QString("material_%1.png").arg(n)), QColor("#6b8e23"));
        }
        setStoreLocation(pictures.path());
        PanelHost host;
        // Magenta stands for the canvas. It is far from the colour of the pictures, so a pixel of
        // exactly this colour in the shot can be counted as the parent showing through.
        QPalette magenta = host.parent.palette();
        magenta.setColor(QPalette::Window, QColor(255, 0, 255));
        host.parent.setPalette(magenta);
        host.parent.setAutoFillBackground(true);
        CWidget* panel = nullptr;
        if (pdf) {
            auto* pages = new PdfDlg(&host.parent);
            pages->UpdateFiles(3, pictures.path());
            panel = pages;
        } else {
            panel = new MaterialDlg(&host.parent);
        }
        panel->setupStyleSheet();
        panel->setGeometry(0, 0, 300, 560);
        host.parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host.parent));
        // Makes sure that there are pictures with gaps around them; an empty list would not test
        // the space between them.
        QCOMPARE(rowCount(*panel), 3);
        // The parent is grabbed over the panel's area, not the panel itself: only then is the
        // magenta painted beneath and able to show where the panel leaves pixels unpainted.
        const QImage shot = host.parent.grab(panel->geometry()).toImage();
        int through = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                through += QColor(shot.pixel(x, y)) == QColor(255, 0, 255) ? 1 : 0;
        QVERIFY2(through == 0, qPrintable(QStringLiteral("%1 of %2 canvas pixels show through")
                                              .arg(through)
                                              .arg(shot.width() * shot.height())));
    }

    void pdfPagesAreListedWithTheirNamesAndCount()
    {
        QTemporaryDir pages;
        for (int page = 1; page <= 3; ++page)
            FakeConversions::writeOutline(pages.filePath(QString("pdf_%1.svg").arg(page)), 10, 10);
        PdfDlg panel;
        // isHidden() and not isVisible(), because this panel is never shown: isVisible() would be
        // false for every child, while isHidden() tells that the button itself was hidden.
        QVERIFY(panel.findChild<QPushButton*>("btnAddFile")->isHidden());
        QVERIFY(listOf(panel)->getFlags() & ImageListView::ShowName);
        auto* count = panel.findChild<QLabel*>("lbPageCount");
        QCOMPARE(count->text(), QString("Total pages: 0"));

        panel.UpdateFiles(3, pages.path());
        // The folder handed over becomes the panel's folder, and the rows below carry the file
        // names, which the material library leaves out.
        QCOMPARE(panel.folder(), pages.path());
        QCOMPARE(listedNames(panel), QSet<QString>({"pdf_1.svg", "pdf_2.svg", "pdf_3.svg"}));
        QCOMPARE(count->text(), QString("Total pages: 3"));

        // A language change shows the form's text again until the next update.
        emit CApp::instance()->signalLanguageChanage();
        QCOMPARE(count->text(), QString("Total pages: 0"));

        // A folder that is gone: an empty list, the count as given.
        panel.UpdateFiles(4, pages.filePath("missing"));
        // The list is emptied rather than left with the three pages before, yet the label follows
        // the number passed in, 4, without looking at the folder.
        QCOMPARE(rowCount(panel), 0);
        QCOMPARE(count->text(), QString("Total pages: 4"));
    }

    void theDocumentAreaShowsThePagesOfAPdfOfMoreThanOnePage()
    {
        // Declared before the dock and so destroyed after it: the dock is gone by the time this
        // object resets the converter.
        InstalledConversions conversions;
        ScriptedMessages messages;
        QTemporaryDir folder;
        const QString pdf = folder.filePath("drawing sheets.pdf");
        // The file has three pages, but the fake's `pages` sets the count the document is told.
        // That lets the same file be opened as one page and then as three.
        writePdf(pdf, 3);

        DocViewDock dock;
        dock.initialize();
        dock.resize(900, 520);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        QVERIFY(dock.materialDlg() != nullptr && dock.pdfDlg() != nullptr);
        QVERIFY(!dock.isMaterialDlgVisible() && !dock.isPdfDlgVisible());
        QVERIFY(dock.createDoc(QString(), false));
        dock.setMaterialDlgVisible(true);

        // One page: the panel stays away.
        conversions.fake->pages = 1;
        QVERIFY(dock.currentDoc()->openPdf(pdf));
        QVERIFY(!dock.isPdfDlgVisible());
        QVERIFY(dock.isMaterialDlgVisible());

        conversions.fake->pages = 3;
        QVERIFY(dock.currentDoc()->openPdf(pdf));
        // The geometry the panel is heading for, read at once while the panel may still be
        // sliding. The checks that wait further down compare the real position with it.
        const QRect shown = dock.PdfDlgWidgetGeometry();
        QCOMPARE(conversions.fake->pdfs.last(), pdf);
        QVERIFY(dock.isPdfDlgVisible());
        // Showing the pages puts the material panel away, which the one-page document above did
        // not do.
        QVERIFY(!dock.isMaterialDlgVisible());
        PdfDlg& panel = *dock.pdfDlg();
        QCOMPARE(rowCount(panel), 3);
        QCOMPARE(panel.findChild<QLabel*>("lbPageCount")->text(), QString("Total pages: 3"));
        QTRY_COMPARE(panel.geometry(), shown);
        // The panel that was put away is moved out past the left edge of the area, which takes
        // time, so this check waits as well.
        QTRY_VERIFY(dock.materialDlg()->geometry().right() < 0);

        // Choosing a page hands it to the PDF tool.
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pdf);
        clickThumbnail(panel, 1, Qt::LeftButton);
        auto* tool = dynamic_cast<PdfTool*>(DrawToolInteractive::instance()->findTool(Tool_Pdf));
        QCOMPARE(tool->getFilePath(), pathAt(panel, 1));
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);

        // No converter: nothing is shown anew.
        dock.setPdfDlgVisible(false);
        // Without a converter openPdf() returns false. The panel was hidden just before, so that
        // one shown by the failed call would be noticed, and no message is put to the user.
        PictureConversions::install(nullptr);
        QVERIFY(!dock.currentDoc()->openPdf(pdf));
        QVERIFY(!dock.isPdfDlgVisible());
        QVERIFY(messages.asked().isEmpty());
    }

    void theLeftPanelsSlideWithinTheirLimits()
    {
        DocViewDock dock;
        dock.initialize();
        dock.resize(900, 520);
        dock.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dock));
        const int em = ternvale::CalcOneEmSize();

        dock.setPdfDlgVisible(true);
        const QRect shown = dock.PdfDlgWidgetGeometry();
        QTRY_COMPARE(dock.pdfDlg()->geometry(), shown);
        QVERIFY(dock.pdfDlg()->isVisible());
        QVERIFY(shown.width() >= 6 * em);
        // Half the width is rounded up, and the floor of 6 em wins in an area narrower than 12 em:
        // at 900 pixels the limit is 450 as long as 6 em is less than that.
        QVERIFY(shown.width() <= std::max(6 * em, (dock.width() + 1) / 2));
        QCOMPARE(shown.height(), dock.pdfDlg()->height());

        // Hiding slides it out past the left edge; it stays a widget out of sight.
        dock.setPdfDlgVisible(false);
        // right() is x + width - 1, so -1 means x equals minus the width: the panel lies just
        // outside, touching the edge.
        QTRY_COMPARE(dock.pdfDlg()->geometry().right(), -1);
        // The widget's own visibility therefore does not tell whether the panel is out;
        // isPdfDlgVisible() is the question to ask.
        QVERIFY(dock.pdfDlg()->isVisible());

        // A narrow area: the shown panel is at most half its width, never below 6 em.
        dock.resize(20 * em, 520);
        dock.setPdfDlgVisible(true);
        // With an em of 16 pixels the area asked for is 320 wide, which allows between 96 and 160.
        // The dock's actual width is read in the check below, in case its least size kept it
        // wider.
        const int narrow = dock.PdfDlgWidgetGeometry().width();
        QVERIFY(narrow >= 6 * em);
        QVERIFY(narrow <= std::max(6 * em, (dock.width() + 1) / 2));

        // Closing a tab slides both panels out.
        ScriptedMessages messages;
        QVERIFY(dock.createDoc(QString(), false));
        // One panel has to be out before the tab is closed, or the two checks at the end would
        // hold without anything having moved.
        dock.setMaterialDlgVisible(true);
        dock.on_close_view(sceneIdOf(dock.currentDoc()));
        QVERIFY(!dock.isMaterialDlgVisible());
        QVERIFY(!dock.isPdfDlgVisible());
    }

    void screenshots()
    {
        QTemporaryDir library;
        const QColor colours[] = {QColor("#c8a27a"), QColor("#6b8e23"), QColor("#8899aa"), QColor("#b22222"),
                                  QColor("#d2b48c"), QColor("#2f4f4f")};
        int n = 0;
        for (const QColor& colour : colours)
            writePicture(library.filePath(QString("material_%1.png").arg(++n)), colour);
        setStoreLocation(library.path());
        // The result is a list of strings that must be empty for the test to pass. The panel comes
        // from a function so that the helper can build it itself, and the library folder must be
        // set before this call because the constructor reads it.
        QCOMPARE(AppScreens::saveInBothLanguages("MaterialDlg",
                                                 [] {
                                                     auto panel = std::make_unique<MaterialDlg>();
                                                     panel->setupStyleSheet();
                                                     panel->resize(panel->width(), 420);
                                                     return std::unique_ptr<QWidget>(panel.release());
                                                 }),
                 QStringList());

        QTemporaryDir pages;
        for (int page = 1; page <= 3; ++page)
            FakeConversions::writeOutline(pages.filePath(QString("pdf_%1.svg").arg(page)), 20 + 10 * page, 20);
        // The lambda keeps a copy of the path, not the folder: `pages` has to stay alive until the
        // call is over, since its destructor deletes the files the panel shows.
        const QString folder = pages.path();
        QCOMPARE(AppScreens::saveInBothLanguages("PdfDlg",
                                                 [folder] {
                                                     auto panel = std::make_unique<PdfDlg>();
                                                     panel->setupStyleSheet();
                                                     panel->UpdateFiles(3, folder);
                                                     panel->resize(300, 420);
                                                     return std::unique_ptr<QWidget>(panel.release());
                                                 }),
                 QStringList());
    }

private:
    // A member, so that the temporary home lasts as long as the test object and is removed with
    // it, after the last test.
    QTemporaryDir m_home;
};

// Supplies the program's main for this class. The moc file is included after it because a class
// with Q_OBJECT defined in a source file needs its generated code in the same translation unit.
APP_TEST_MAIN(SidePanelsTest)
#include "sidePanelsTest.moc"
