// The thumbnail list: names and tool tips by flag, row removal, renaming through the model and
// the editor (one signal), drag data, folder loading, mouse signals, margin trimming and the drop
// filter; with a screenshot of a filled list.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "widgets/ImageListDelegate.h"
#include "widgets/ImageListModel.h"
#include "widgets/ImageListView.h"
#include "widgets/ImageListViewEvents.h"
#include "widgets/PixmapCut.h"

#include <QDragEnterEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// A white picture with a dark rectangle drawn into it.
QPixmap drawing(QSize size, const QRect& dark, Qt::GlobalColor background = Qt::white)
{
    // ARGB32 has an alpha channel, so Qt::transparent stays transparent in the pixmap; a format
    // without alpha would spoil the transparent row of pixmapCut_data.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    // An empty rectangle paints nothing. The "stays whole" rows of pixmapCut_data pass QRect() to
    // get a picture of one even colour.
    painter.fillRect(dark, QColor(40, 40, 40));
    painter.end();
    return QPixmap::fromImage(image);
}

// The picture format follows from the suffix of the path, and the folder must already exist
// because QImage::save creates none. The path is returned so that a call can stand directly inside
// addFile.
QString savePicture(const QString& path, const QColor& color)
{
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.fillRect(QRect(6, 6, 12, 12), color);
    painter.end();
    image.save(path);
    return path;
}

// Reads the names through EditRole, which answers without the ShowName flag; DisplayRole is
// invalid until that flag is set. This lets the helper serve bare models and views without flags
// alike.
QStringList names(const ImageListModel& model)
{
    QStringList result;
    for (int row = 0; row < model.rowCount(); ++row)
        result << model.data(model.index(row), Qt::EditRole).toString();
    return result;
}

}  // namespace

// Qt Test runs each private slot as a test, and one with a "_data" twin once per row of its table.
// Each test builds its own view or model as locals, so no rows, flags or connections carry over
// from one to the next.
class ImageListViewTest : public QObject {
    Q_OBJECT
private slots:
    void defaultNames_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("shown");
        QTest::newRow("file keeps its extension") << true << "logo.png" << "logo.png";
        // Without an explicit name, addImage cuts the file name at the first dot, not the last:
        // "report.final.qazt" becomes "report", not "report.final". addFile keeps "logo.png"
        // whole.
        QTest::newRow("picture: up to the first dot") << false << "report.final.qazt" << "report";
        QTest::newRow("picture without a dot") << false << "README" << "README";
    }

    void defaultNames()
    {
        QFETCH(bool, fromFile);
        QFETCH(QString, fileName);
        QFETCH(QString, shown);
        QTemporaryDir dir;
        ImageListView view;
        view.setFlag(ImageListView::ShowName, true);
        const QString path = dir.filePath(fileName);
        // addFile reads the picture from disk, so the file has to exist first. addImage gets its
        // pixels from the pixmap and just records the path, which is why the other branch writes
        // no file.
        if (fromFile) {
            savePicture(path, Qt::darkBlue);
            QVERIFY(view.addFile(path));
        } else {
            QPixmap picture = drawing(QSize(16, 16), QRect(4, 4, 8, 8));
            QVERIFY(view.addImage(picture, path));
        }
        ImageListModel& model = *view.imageModel();
        QCOMPARE(model.data(model.index(0), Qt::DisplayRole).toString(), shown);
        // UserRole hands out the whole record inside a QVariant. The path in it stays complete
        // even where the shown name was shortened, and the id is a text in braces.
        const auto record = model.data(model.index(0), Qt::UserRole).value<ImageListView::Image>();
        QCOMPARE(record.path, path);
        QVERIFY(record.id.startsWith('{') && record.id.endsWith('}'));
    }

    void unreadablePicturesAreRefused()
    {
        QTemporaryDir dir;
        // The suffix promises a picture but the content is plain text, so the refusal has to come
        // from reading the file and not from its name.
        app_test::writeFile(dir.filePath("notes.png"), "not a picture");
        ImageListView view;
        // The expected message has to be registered before the call that logs it. Qt Test fails
        // the test if it does not arrive, so this also checks that the refusal is logged with the
        // full path.
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable("Invalid image file: " + dir.filePath("notes.png")));
        QVERIFY(!view.addFile(dir.filePath("notes.png")));
        // A null pixmap is refused even with a plausible path, and neither refusal may leave a row
        // behind.
        QPixmap none;
        QVERIFY(!view.addImage(none, "/docs/a.png"));
        QCOMPARE(view.imageModel()->rowCount(), 0);
    }

    // Names and tool tips appear only with their flags; the editor only with names.
    void flagsDecideWhatIsShown()
    {
        ImageListView view;
        QPixmap picture = drawing(QSize(40, 20), QRect(5, 5, 30, 10));
        QVERIFY(view.addImage(picture, "/docs/plate.png", "Plate"));
        ImageListModel& model = *view.imageModel();
        const QModelIndex index = model.index(0);
        ImageListDelegate delegate;
        QStyleOptionViewItem option;

        // A role that is switched off gives an invalid QVariant, not an empty string. A null
        // editor in turn keeps a view from starting to edit the row.
        QVERIFY(!model.data(index, Qt::DisplayRole).isValid());
        QVERIFY(!model.data(index, Qt::ToolTipRole).isValid());
        QCOMPARE(delegate.createEditor(&view, option, index), static_cast<QWidget*>(nullptr));

        view.setFlag(ImageListView::ShowName, true);
        view.setFlag(ImageListView::ShowToolTip, true);
        QCOMPARE(view.getFlags(), ImageListView::ShowName | ImageListView::ShowToolTip);
        QCOMPARE(model.data(index, Qt::DisplayRole).toString(), QString("Plate"));
        QCOMPARE(model.data(index, Qt::ToolTipRole).toString(), QString("/docs/plate.png"));
        // The caller owns the editor here. Being declared after the view it is destroyed first, so
        // it is not deleted twice even if the delegate makes it a child of the view.
        std::unique_ptr<QWidget> editor(delegate.createEditor(&view, option, index));
        QVERIFY(qobject_cast<QLineEdit*>(editor.get()) != nullptr);

        // Thumbnails keep their aspect ratio inside the icon size.
        view.setImageSize(QSize(30, 30));
        // The 40 x 20 picture is scaled by the smaller of 30/40 and 30/20, that is 0.75, which
        // gives 30 x 15.
        QCOMPARE(model.data(index, Qt::DecorationRole).value<QPixmap>().size(), QSize(30, 15));
        // Row -1 yields an invalid index. The model must answer it with an invalid QVariant
        // instead of reaching into its list.
        QCOMPARE(model.data(model.index(-1), Qt::UserRole).isValid(), false);
    }

    void gridCellFollowsFlags()
    {
        ImageListView view;
        // The spacing is read from the view, so the expected cell sizes hold for whatever value
        // the view sets up.
        const int s = view.spacing();
        view.setImageSize(QSize(40, 30));
        QCOMPARE(view.gridSize(), QSize(40 + 2 * s, 30 + 2 * s));
        QCOMPARE(view.getImageSize(), QSize(40, 30));
        view.setFlag(ImageListView::ShowName, true);
        // The size is set again, though unchanged, before the cell is measured. The checks below
        // therefore describe the cell after setImageSize and say nothing about setFlag alone
        // updating it.
        view.setImageSize(QSize(40, 30));
        // With names shown, a 40 pixel wide icon gets a cell of 80 pixels plus the two margins.
        // The height depends on the font, so it has just a lower bound: the icon, three spacings
        // and some room for text.
        QVERIFY(view.gridSize().width() == 80 + 2 * s);
        QVERIFY(view.gridSize().height() > 30 + 3 * s);
    }

    void removeRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("middle two") << 1 << 2 << true << QStringList({"a", "d"});
        // The requested range is cut to the existing rows 0 to 3. Row 2 with count 10 removes rows
        // 2 and 3; row -1 with count 2 covers -1 and 0, so just "a" goes.
        QTest::newRow("past the end is cut") << 2 << 10 << true << QStringList({"a", "b"});
        QTest::newRow("before the start is cut") << -1 << 2 << true << QStringList({"b", "c", "d"});
        // Row -2 with count 2 covers -2 and -1. Nothing remains after cutting, so the call returns
        // false and the list is untouched, as it is for row 4, one past the last.
        QTest::newRow("nothing before the start") << -2 << 2 << false
                                                  << QStringList({"a", "b", "c", "d"});
        QTest::newRow("after the end") << 4 << 1 << false << QStringList({"a", "b", "c", "d"});
    }

    void removeRows()
    {
        QFETCH(int, row);
        QFETCH(int, count);
        QFETCH(bool, removed);
        QFETCH(QStringList, left);
        ImageListModel model;
        QPixmap picture = drawing(QSize(8, 8), QRect(2, 2, 4, 4));
        for (const char* name : {"a", "b", "c", "d"})
            QVERIFY(model.addImage(picture, QString("/p/%1.png").arg(name), name, nullptr));
        QCOMPARE(model.removeRows(row, count), removed);
        QCOMPARE(names(model), left);
    }

    void lookupAndRemovalById()
    {
        ImageListModel model;
        QPixmap picture = drawing(QSize(8, 8), QRect(2, 2, 4, 4));
        // The extra data is passed by pointer and is optional: "a" carries 42, "b" gets nullptr.
        const QVariant data(42);
        QVERIFY(model.addImage(picture, "/p/a.png", "a", &data));
        QVERIFY(model.addImage(picture, "/p/b.png", "b", nullptr));
        // addImage reports success, not the new id, so the id is read back from the record.
        const QString idA = model.data(model.index(0), Qt::UserRole)
                                .value<ImageListView::Image>().id;
        QCOMPARE(model.getImageByID(idA).data.toInt(), 42);
        // The start value -1 is no valid row, so the 0 checked below must have been written by
        // findImageById through the pointer.
        int row = -1;
        QVERIFY(model.findImageById(idA, &row) != nullptr);
        QCOMPARE(row, 0);
        // An unknown id gives an empty record rather than an error. Callers can tell it by the
        // null pixmap or the empty id.
        QVERIFY(model.getImageByID("{missing}").pixmap.isNull());
        QVERIFY(model.getImageByID("{missing}").id.isEmpty());
        QVERIFY(model.renameByID(idA, "renamed"));
        QVERIFY(!model.renameByID("{missing}", "x"));
        QVERIFY(model.removeImageByID(idA));
        // The same id fails the second time because its row is already gone. A number matches no
        // id either, so "b" must survive both calls.
        QVERIFY(!model.removeImageByID(idA));
        QVERIFY(!model.removeImageByID(5));
        QCOMPARE(names(model), QStringList({"b"}));
    }

    // Renaming through the editor reaches the model once; the same text emits nothing.
    void renameSignalsOnce()
    {
        ImageListView view;
        view.setFlag(ImageListView::ShowName, true);
        QPixmap picture = drawing(QSize(8, 8), QRect(2, 2, 4, 4));
        QVERIFY(view.addImage(picture, "/docs/lid.qazt", "lid"));
        QStringList edited, changed;
        // Two stages are observed: the model's textEdited and the view's textChanged. One edit has
        // to pass through both exactly once.
        connect(view.imageModel(), &ImageListModel::textEdited,
                [&](ImageListView::Image& img, QString text, QModelIndex&) {
                    // The record's name and the new text are noted together to show the order:
                    // "lid v2/lid v2" means that the record was already renamed when the signal
                    // came.
                    edited << img.name + "/" + text;
                });
        connect(&view, &ImageListView::textChanged,
                [&](ImageListView::Image&, QString text, QModelIndex& index) {
                    changed << QString("%1:%2").arg(index.row()).arg(text);
                });
        ImageListDelegate delegate;
        const QModelIndex index = view.imageModel()->index(0);
        QLineEdit editor;
        // The delegate is driven by hand in the order a view would use: setEditorData fills the
        // editor from the model, then setModelData writes its text back. The first write returns
        // "lid" unchanged and must stay silent.
        delegate.setEditorData(&editor, index);
        QCOMPARE(editor.text(), QString("lid"));
        delegate.setModelData(&editor, view.imageModel(), index);
        QVERIFY(edited.isEmpty());

        editor.setText("lid v2");
        delegate.setModelData(&editor, view.imageModel(), index);
        QCOMPARE(edited, QStringList({"lid v2/lid v2"}));
        QCOMPARE(changed, QStringList({"0:lid v2"}));

        // The program's own renames are silent.
        QModelIndex target = index;
        // The name changes to "quiet" but the count of edits stays at 1, so slots that react to a
        // user's edit are not triggered by renameImage.
        QVERIFY(view.renameImage("quiet", target));
        QCOMPARE(edited.size(), 1);
        QCOMPARE(view.imageModel()->data(index, Qt::EditRole).toString(), QString("quiet"));
    }

    void editorStripAtTheBottomOfTheCell()
    {
        ImageListDelegate delegate;
        QStyleOptionViewItem option;
        option.rect = QRect(10, 100, 80, 60);  // right 89, bottom 159
        QLineEdit editor;
        delegate.updateEditorGeometry(&editor, option, QModelIndex());
        // The strip is inset by 3 pixels at the sides (10 + 3 = 13, 89 - 3 = 86) and ends one
        // pixel above the cell's bottom. Rows 139 to 158 make it 20 pixels high. The invalid index
        // shows that the place depends on option.rect alone.
        QCOMPARE(editor.geometry(), QRect(QPoint(13, 139), QPoint(86, 158)));
    }

    void dragCarriesFileUrls()
    {
        ImageListModel model;
        QPixmap picture = drawing(QSize(8, 8), QRect(2, 2, 4, 4));
        QVERIFY(model.addImage(picture, "/docs/a.png", "a", nullptr));
        QVERIFY(model.addImage(picture, "/docs/b c.png", "b", nullptr));
        QCOMPARE(model.mimeTypes(), QStringList({"image/x-qov-image"}));
        // The URLs follow the order of the indexes passed, not the row order, so "b c.png" comes
        // first; the invalid index between them is skipped. The mime data belongs to the caller,
        // hence the unique_ptr.
        std::unique_ptr<QMimeData> data(
            model.mimeData({model.index(1), QModelIndex(), model.index(0)}));
        QCOMPARE(data->urls(), QList<QUrl>({QUrl::fromLocalFile("/docs/b c.png"),
                                            QUrl::fromLocalFile("/docs/a.png")}));
        QCOMPARE(data->formats(), QStringList({"text/uri-list"}));
        QVERIFY(model.flags(model.index(0)) & Qt::ItemIsDragEnabled);
        QCOMPARE(model.supportedDropActions(), Qt::DropActions(Qt::CopyAction));
        // The drop is reported as handled, yet the row count stays at 2: the model inserts nothing
        // from it.
        QVERIFY(model.dropMimeData(data.get(), Qt::CopyAction, 0, 0, QModelIndex()));
        QCOMPARE(model.rowCount(), 2);
    }

    // A drag over the list is announced and refused.
    void dragOverTheListIsRefused()
    {
        ImageListView view;
        QSignalSpy entered(&view, &ImageListView::imagedragEnter);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile("/docs/a.png")});
        QDragEnterEvent event(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts out accepted, so the final check can pass only if the view itself turns
        // it down.
        event.acceptProposedAction();
        // Item views receive drag events through their viewport, so the event goes there and not
        // to the view. sendEvent returns after delivery, and the spy can be read at once.
        QApplication::sendEvent(view.viewport(), &event);
        QCOMPARE(entered.count(), 1);
        QVERIFY(!event.isAccepted());
    }

    void dropFilter()
    {
        // The filter is called directly instead of being installed, so its effect on each event is
        // seen without the target's own handling.
        ImageListViewEvents filter;
        QWidget target;
        QMimeData thumbnail;
        thumbnail.setData(ImageListModel::mimeType, QByteArray());
        QMimeData other;
        other.setText("text");
        QDragEnterEvent accepted(QPoint(1, 1), Qt::CopyAction, &thumbnail, Qt::LeftButton,
                                 Qt::NoModifier);
        // Each event starts in the opposite state to the one expected; an event the filter left
        // alone would fail the check.
        accepted.ignore();
        filter.eventFilter(&target, &accepted);
        QVERIFY(accepted.isAccepted());
        QDragEnterEvent refused(QPoint(1, 1), Qt::CopyAction, &other, Qt::LeftButton,
                                Qt::NoModifier);
        refused.accept();
        filter.eventFilter(&target, &refused);
        QVERIFY(!refused.isAccepted());
        QMimeData files;
        files.setUrls({QUrl::fromLocalFile("/docs/a.png")});
        // For the drop itself, file URLs are enough: this data lacks the thumbnail format that let
        // the first drag enter.
        QDropEvent drop(QPointF(1, 1), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        drop.ignore();
        filter.eventFilter(&target, &drop);
        QVERIFY(drop.isAccepted());
    }

    void loadDirectory_data()
    {
        QTest::addColumn<bool>("recursive");
        QTest::addColumn<QStringList>("loaded");
        QTest::newRow("flat") << false << QStringList({"a.png", "b.png"});
        QTest::newRow("recursive") << true << QStringList({"a.png", "b.png", "c.png", "d.png"});
    }

    void loadDirectory()
    {
        QFETCH(bool, recursive);
        QFETCH(QStringList, loaded);
        QTemporaryDir dir;
        savePicture(dir.filePath("a.png"), Qt::darkRed);
        savePicture(dir.filePath("b.png"), Qt::darkGreen);
        app_test::writeFile(dir.filePath("readme.txt"), "no picture");
        // mkpath creates both levels at once. It has to come before the pictures in them are
        // saved.
        QDir(dir.path()).mkpath("sub/deeper");
        savePicture(dir.filePath("sub/c.png"), Qt::darkBlue);
        savePicture(dir.filePath("sub/deeper/d.png"), Qt::darkCyan);
        ImageListView view;
        QPixmap old = drawing(QSize(8, 8), QRect(2, 2, 4, 4));
        // This row is there before loading and missing from the expected names, so loadDirectory
        // must clear the list first.
        view.addImage(old, "/old.png", "old");
        // The text file is tried and logged as invalid, which shows that files are not left out by
        // their suffix and that one bad file does not stop the rest.
        QTest::ignoreMessage(QtDebugMsg,
                             qPrintable("Invalid image file: " + dir.filePath("readme.txt")));
        // The result is false although pictures were loaded, so what came in is judged by the rows
        // and not by the return value.
        QVERIFY(!view.loadDirectory(dir.path(), recursive));
        // Files from subfolders appear under their bare file name, "c.png" and not "sub/c.png".
        QStringList got = names(*view.imageModel());
        got.sort();  // the file system's order is not fixed
        QCOMPARE(got, loaded);

        // A missing folder empties the list too: the two or four rows loaded above are gone
        // afterwards.
        QVERIFY(!view.loadDirectory(dir.filePath("missing"), true));
        QCOMPARE(view.imageModel()->rowCount(), 0);
    }

    // Numbered files, as the pages of a PDF are written, come in their numbers' order.
    void loadDirectoryListsNumberedFilesInOrder()
    {
        QTemporaryDir dir;
        for (const char* name : {"pdf_10.png", "pdf_2.png", "pdf_1.png", "Pdf_3.png"})
            savePicture(dir.filePath(name), Qt::darkRed);
        ImageListView view;
        QVERIFY(!view.loadDirectory(dir.path(), false));
        // The digits compare as numbers and letter case is ignored: 1, 2, 3, 10. Plain text order
        // would put "Pdf_3.png" first and "pdf_10.png" before "pdf_2.png". The names are not
        // sorted here, since the order itself is under test.
        QCOMPARE(names(*view.imageModel()), QStringList({"pdf_1.png", "pdf_2.png", "Pdf_3.png", "pdf_10.png"}));
    }

    // Press and release carry the record under the pointer; a double click is only a signal.
    void mouseSignals()
    {
        ImageListView view;
        view.setFlag(ImageListView::ShowName, true);
        view.setImageSize(QSize(48, 48));
        QPixmap picture = drawing(QSize(48, 48), QRect(8, 8, 32, 32));
        QVERIFY(view.addImage(picture, "/docs/gear.png", "gear"));
        view.resize(300, 200);
        view.show();
        // The cell's position is taken after the window is exposed, when the list has been laid
        // out; the clicks below aim at that position.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint centre = view.visualRect(view.imageModel()->index(0)).center();
        QStringList heard;
        // Builds one handler per signal, each with its own label. The number noted after the name
        // is the Qt button value, 1 for left and 2 for right, followed by the row.
        auto record = [&heard](const char* what) {
            return [&heard, what](ImageListView::Image& img, Qt::MouseButton button,
                                  QModelIndex& index) {
                heard << QString("%1 %2 %3 %4").arg(what, img.name).arg(int(button)).arg(index.row());
            };
        };
        connect(&view, &ImageListView::imagePressed, record("press"));
        connect(&view, &ImageListView::imageReleased, record("release"));
        connect(&view, &ImageListView::imageDblClicked, record("double"));
        QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, centre);
        QTest::mouseDClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        // This point lies in the empty part of the 300 x 200 view, far from the single thumbnail.
        // It must add nothing to the list, just as the left double click must add no press or
        // release.
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(290, 190));
        QCOMPARE(heard, QStringList({"press gear 2 0", "release gear 2 0", "double gear 1 0"}));
        // ShowName is set, so the delegate would supply an editor if asked; finding none means
        // that the double click did not start editing.
        QVERIFY(view.findChild<QLineEdit*>() == nullptr);  // no renaming by double click
    }

    void pixmapCut_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("dark");
        QTest::addColumn<int>("background");
        // For the drawing in the middle, the dark columns are 30 to 69 and the rows 20 to 49. Kept
        // are columns 30 - 5 = 25 to 69 - 1 = 68 and rows 15 to 48, a result of 44 x 34.
        QTest::addColumn<QRect>("kept");
        // Left/top keep 5 pixels; right/bottom end one before the last dark column and row.
        QTest::newRow("drawing in the middle") << QSize(100, 80) << QRect(30, 20, 40, 30)
                                               << int(Qt::white) << QRect(QPoint(25, 15), QPoint(68, 48));
        QTest::newRow("transparent background") << QSize(100, 80) << QRect(30, 20, 40, 30)
                                                << int(Qt::transparent)
                                                << QRect(QPoint(25, 15), QPoint(68, 48));
        // Here 2 - 5 and 3 - 5 would lie outside the picture, so left and top stop at 0. The last
        // dark column is 11 and the last row 12, so the cut ends at 10 and 11.
        QTest::newRow("drawing near the corner") << QSize(50, 50) << QRect(2, 3, 10, 10)
                                                 << int(Qt::white) << QRect(QPoint(0, 0), QPoint(10, 11));
        QTest::newRow("all white stays whole") << QSize(30, 20) << QRect() << int(Qt::white)
                                               << QRect(0, 0, 30, 20);
        // A picture that is dark all over offers no edge to cut at, so it comes back uncut like
        // the white one.
        QTest::newRow("all black stays whole") << QSize(30, 20) << QRect() << int(Qt::black)
                                               << QRect(0, 0, 30, 20);
    }

    void pixmapCut()
    {
        QFETCH(QSize, size);
        QFETCH(QRect, dark);
        QFETCH(int, background);
        QFETCH(QRect, kept);
        QPixmap picture = drawing(size, dark, Qt::GlobalColor(background));
        const QPixmap cut = PixmapCut(picture);
        QCOMPARE(cut.size(), kept.size());
        // The pixels are compared as well as the size, because a cut of the right size at the
        // wrong offset would pass the check above.
        QCOMPARE(cut.toImage(), picture.copy(kept).toImage());
        QPixmap none;
        QVERIFY(PixmapCut(none).isNull());
    }

    void screenshot()
    {
        QTemporaryDir dir;
        ImageListView view;
        view.setFlag(ImageListView::ShowName, true);
        view.setFlag(ImageListView::ShowToolTip, true);
        view.setImageSize(QSize(64, 64));
        const QList<QPair<QString, QColor>> pictures{{"gear.png", QColor(30, 60, 120)},
                                                     {"logo.png", QColor(120, 30, 30)},
                                                     {"serial plate.png", QColor(20, 90, 40)},
                                                     {"qr code.png", QColor(60, 60, 60)}};
        // The names are kept with their extension, and two of them contain a blank, so the picture
        // also shows how such labels fit under the icons.
        for (const auto& picture : pictures)
            QVERIFY(view.addFile(savePicture(dir.filePath(picture.first), picture.second)));
        view.resize(640, 240);
        view.show();
        app_test::saveScreenshot(view, APP_SCREENS_DIR, "ImageListView");
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included after it;
// without that include the meta object would be missing at link time.
APP_TEST_MAIN(ImageListViewTest)
#include "imageListViewTest.moc"
