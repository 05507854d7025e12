// The clipboard shared by the document scenes, files dropped on the canvas, vector imports at
// real size, the conversion of PDF pages in a private folder and the tracing of pictures with a
// stand-in tracer, over real SDK documents and the build tree's importers.
#include "canvas/PictureObject.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/FileTool.h"
#include "editor/tools/MaterialTool.h"
#include "editor/tools/PictureTool.h"
#include "editorTestSupport.h"
#include "fakeConversions.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "importSupport.h"
#include "widgets/ImportTipsDialog.h"
#include "widgets/WaitingDialog.h"
#include "widgets/tests/scriptedMessages.h"

#include <QAbstractButton>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QTemporaryDir>

using editor_test::SceneFixture;
using editor_test::UiSettings;

namespace {

// Taken from the bounding range, which starts at its lower corner: a 10 x 10 shape at (10, 20) has
// its centre at (15, 25).
QPointF centreOf(const std::shared_ptr<ShapeEntity>& s)
{
    return QPointF(s->range.x + s->range.width / 2, s->range.y + s->range.height / 2);
}

bool near(double a, double b, double tolerance = 1e-3) { return std::fabs(a - b) < tolerance; }

// A grey picture shape w x h millimetres with its lower left corner at (x, y).
std::shared_ptr<ImageEntity> picture(double x, double y, uint32_t w, uint32_t h)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    // One pixel per millimetre, so the pixel size and the rectangle below agree. picture(100, 50,
    // 40, 20) covers x 100 to 140 and y 50 to 70.
    g.width = w;
    g.height = h;
    // Widened before multiplying, so the product isn't computed in 32 bits.
    g.pixels.assign(size_t(w) * h, 90);
    e->setImage(g);
    e->setImageRect(RectF2d(x, y, w, h));
    e->generateLogicPath();
    return e;
}

// Presses a button of the import-size question once it shows (the waiting dialog may come first).
// Drops a file on the view as a file manager does: a "file://" URL as the text, at a scene point.
void dropOnView(DocView& view, const QString& path, PointF2d at)
{
    // The data and both events live on the stack. That works because sendEvent handles an event
    // before it returns; posted events would outlive them.
    QMimeData data;
    data.setText(QStringLiteral("file://") + path);
    // Rounded to a whole pixel, so the drop lands near the given scene point and not exactly on
    // it.
    const QPoint pixel = view.mapFromScene(QPointF(at.x, at.y));
    // Qt delivers a drop to the widget that accepted the drag's entry.
    QDragEnterEvent enter(pixel, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &enter);
    // A failed check here leaves this helper, not the calling test, which then goes on without a
    // drop.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(pixel, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.viewport(), &drop);
}

// Answers the import-size question from a timer. The import call blocks while its dialog is open,
// but the dialog's own event loop still runs timers, so this object must exist before the call
// starts. The slot captures this, so the object must stay where it was built; the test holds it
// through a unique_ptr.
struct TipsAnswer {
    explicit TipsAnswer(const QString& button)
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this, button] {
            // While another dialog is the active one the cast gives null, and the next tick 5 ms
            // later looks again.
            auto* tips = qobject_cast<ImportTipsDialog*>(QApplication::activeModalWidget());
            if (tips == nullptr || !tips->isVisible())
                return;
            // Stopped before the click, so the question is answered once.
            timer.stop();
            answered = true;
            // An unknown button name closes the dialog instead of leaving the test blocked in it.
            if (auto* b = tips->findChild<QAbstractButton*>(button))
                b->click();
            else
                tips->reject();
        });
        timer.start();
    }
    QTimer timer;
    // Lets the test check that the question really was asked; a correct size alone wouldn't prove
    // it.
    bool answered = false;
};

// Installs the fake for the whole process and takes it out again on destruction, which also
// happens when a failed check returns early. Tests change the fake through the shared pointer
// after it is installed. withoutConverterTracingFails depends on the removal.
struct InstalledConversions {
    InstalledConversions() : fake(std::make_shared<FakeConversions>()) { PictureConversions::install(fake); }
    ~InstalledConversions() { PictureConversions::install(nullptr); }
    std::shared_ptr<FakeConversions> fake;
};

}  // namespace

// The tests share process-wide state: the clipboard and its paste step, the current tool,
// FileTool::m_isPdf and the installed conversions. A test that needs a certain value should set it
// itself, as an earlier one may have changed it.
class FileImportTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before the tests and skips them if it fails, so an importer that can't be
    // enabled shows up here and not as a row of failed imports.
    void initTestCase()
    {
        QVERIFY(editor_test::enableImporter("svgload"));
        QVERIFY(editor_test::enableImporter("imgload"));
        DrawTool::initialize();
    }

    void pasteStepsFromTheCopyAndLandsOnAGivenPoint()
    {
        SceneFixture f;
        f.add({editor_test::rect(10, 20, 10, 10)});
        f.scene->setItemsSelected(f.scene->objList(), true);
        // Set before the copy; the pastes below move by this much in x and y.
        DocScene::setPastePositionStep(5, 5);
        f.scene->copyObj();
        QVERIFY(DocScene::isPasteable());
        for (int i = 1; i <= 3; ++i) {
            f.scene->pasteObj();
            const ShapeList selected = f.doc->getSelectedShapes();
            QCOMPARE(selected.size(), size_t(1));
            // The original's centre is (15, 25), so the copies land on (20, 30), (25, 35) and (30,
            // 40). The offset grows from the copied shape with each paste, and each paste is its
            // own undo step.
            QCOMPARE(centreOf(selected.front()), QPointF(15 + 5 * i, 25 + 5 * i));
            QCOMPARE(f.undoSteps(), size_t(i));
        }
        // At an explicit point the copies are centred on the point itself.
        QPointF point(-30, 40);
        f.scene->pasteObj(&point);
        QCOMPARE(centreOf(f.doc->getSelectedShapes().front()), point);
        // The original, three stepped copies and the one at the point.
        QCOMPARE(f.doc->getShapeList().size(), size_t(5));
        // The next paste without a point follows the steps, not the explicit point.
        f.scene->pasteObj();
        // This is the fourth step, 15 + 5 * 4 and 25 + 5 * 4: the paste at the point used none up.
        QCOMPARE(centreOf(f.doc->getSelectedShapes().front()), QPointF(35, 45));
    }

    void copyWithoutSelectionEmptiesTheClipboard()
    {
        SceneFixture f;
        f.add({editor_test::rect(0, 0, 10, 10)});
        f.scene->setItemsSelected(f.scene->objList(), true);
        f.scene->copyObj();
        f.scene->setItemsSelected({}, true);
        // Copying with nothing selected replaces the earlier content with nothing, and the paste
        // below then changes neither the document nor its undo history.
        f.scene->copyObj();
        QVERIFY(!DocScene::isPasteable());
        f.scene->pasteObj();
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QCOMPARE(f.undoSteps(), size_t(0));
    }

    // The clipboard belongs to no scene, so a shape cut from one document can go into another. The
    // paste step isn't set here: the expected position counts on 5 each way, the value that the
    // paste test sets for the whole process.
    void cutInOneDocumentPasteInAnother()
    {
        SceneFixture first;
        SceneFixture second;
        first.add({editor_test::rect(0, 0, 10, 10, "a"), editor_test::rect(20, 0, 10, 10, "b")});
        first.scene->setItemsSelected({first.scene->objList().front()}, true);
        first.scene->cutObj();
        QCOMPARE(first.doc->getShapeList().size(), size_t(1));
        // Copying and removing count as one step, so the single undo at the end brings the shape
        // back.
        QCOMPARE(first.undoSteps(), size_t(1));
        second.scene->pasteObj();
        QCOMPARE(second.doc->getShapeList().size(), size_t(1));
        QCOMPARE(second.scene->objList().size(), size_t(1));
        // The cut shape's copy, one step further than where it stood.
        QCOMPARE(centreOf(second.doc->getShapeList().front()), QPointF(10, 10));
        first.doc->undo(1);
        QCOMPARE(first.doc->getShapeList().size(), size_t(2));
    }

    void droppedFilesAreRoutedBySuffix_data()
    {
        QTest::addColumn<QString>("name");
        // Stored as an int, since a plain enum isn't known to Qt's meta-type system without
        // registration.
        QTest::addColumn<int>("shapeType");  // 0: nothing imported
        QTest::newRow("picture") << "photo.png" << int(kShapeImage);
        QTest::newRow("picture, upper-case suffix") << "PHOTO.PNG" << int(kShapeImage);
        QTest::newRow("jpeg") << "photo.jpeg" << int(kShapeImage);
        QTest::newRow("vector") << "drawing.svg" << int(kShapeGroup);
        QTest::newRow("vector, upper-case suffix") << "DRAWING.SVG" << int(kShapeGroup);
        QTest::newRow("text") << "notes.txt" << 0;
        QTest::newRow("no suffix") << "README" << 0;
    }
    void droppedFilesAreRoutedBySuffix()
    {
        QFETCH(QString, name);
        QFETCH(int, shapeType);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        const QString suffix = QFileInfo(path).suffix().toLower();
        // The importers read the file's content, so the picture and vector rows need real files.
        // For the other rows an empty file is enough, as they are refused by suffix.
        if (suffix == "svg")
            editor_test::writeSvg(path, 20, 10);
        else if (PictureTool::isPictureSuffix(suffix))
            editor_test::writePicture(path, 40, 20);
        else
            QFile(path).open(QIODevice::WriteOnly);
        // A work area of 100 and the setting that keeps the real size, so no size question can
        // open and block the test.
        UiSettings ui(100, 2);
        ScriptedMessages messages;
        SceneFixture f;
        dropOnView(f.view, path, PointF2d(10, -5));
        // Lets work that the drop may have queued run before the document is read.
        QCoreApplication::processEvents();
        const ShapeList shapes = f.doc->getShapeList();
        if (shapeType == 0) {
            QVERIFY(shapes.empty());
            // One message, and the document stays empty.
            QCOMPARE(messages.asked().size(), 1);
            QCOMPARE(messages.asked().front().text, QString("Unsupported file format"));
            QCOMPARE(messages.asked().front().mask, 8);
            return;
        }
        QVERIFY(messages.asked().isEmpty());
        QCOMPARE(shapes.size(), size_t(1));
        QCOMPARE(int(shapes.front()->type), shapeType);
        // The new shape is left selected, ready for the operator to move.
        QVERIFY(shapes.front()->isSelected());
        QCOMPARE(f.scene->objList().size(), size_t(1));
    }

    void dropLeavesTheMaterialTool()
    {
        UiSettings ui(100, 2);
        ScriptedMessages messages;
        SceneFixture f;
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Material);
        // The handler is called directly with a file of an unsupported kind: the tool goes back to
        // picking even though nothing is imported.
        f.scene->on_signal_dropFile("notes.txt", PointF2d(0, 0));
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
    }

    void vectorImportKeepsItsRealSizeUnlessAskedToFit_data()
    {
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        // 0 asks the operator about an oversized drawing, 1 shrinks it, 2 keeps its size.
        QTest::addColumn<int>("isTips");
        QTest::addColumn<QString>("answer");  // the button the operator presses, if asked
        QTest::addColumn<double>("expectedW");
        QTest::addColumn<double>("expectedH");
        // A drawing that fits the work area isn't asked about, even with the asking setting.
        QTest::newRow("small drawing, no question") << 10.0 << 5.0 << 0 << "" << 10.0 << 5.0;
        // The longer side decides: 100 / 400 gives a factor of 0.25, so 400 x 100 becomes 100 x
        // 25.
        QTest::newRow("oversized, always shrink") << 400.0 << 100.0 << 1 << "" << 100.0 << 25.0;
        QTest::newRow("oversized, always keep") << 400.0 << 100.0 << 2 << "" << 400.0 << 100.0;
        // Here the height is the longer side: 100 / 300 gives a third, so the width becomes 33.3.
        QTest::newRow("oversized, asked: shrink") << 100.0 << 300.0 << 0 << "pbt_yes" << 100.0 / 3 << 100.0;
        QTest::newRow("oversized, asked: keep") << 100.0 << 300.0 << 0 << "pbt_no" << 100.0 << 300.0;
    }
    void vectorImportKeepsItsRealSizeUnlessAskedToFit()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(int, isTips);
        QFETCH(QString, answer);
        QFETCH(double, expectedW);
        QFETCH(double, expectedH);
        QTemporaryDir dir;
        const QString path = dir.filePath("drawing.svg");
        editor_test::writeSvg(path, w, h);
        UiSettings ui(100, isTips);
        ScriptedMessages messages;
        SceneFixture f;
        // Started before the import, which doesn't return until the question is answered. Rows
        // without an answer must finish without one.
        std::unique_ptr<TipsAnswer> operatorAnswer;
        if (!answer.isEmpty())
            operatorAnswer = std::make_unique<TipsAnswer>(answer);
        // False is also what a successful import returns, so the result is judged by the document
        // and the messages.
        QCOMPARE(FileTool::waitOpenVectorFile(path, f.scene, PointF2d(0, 0)), false);
        QVERIFY(messages.asked().isEmpty());
        if (operatorAnswer)
            QVERIFY(operatorAnswer->answered);
        const ShapeList shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(1));
        QVERIFY2(near(shapes.front()->range.width, expectedW, 1e-2), qPrintable(QString::number(shapes.front()->range.width)));
        QVERIFY2(near(shapes.front()->range.height, expectedH, 1e-2), qPrintable(QString::number(shapes.front()->range.height)));
        // One step, which undo takes back whole.
        QCOMPARE(f.undoSteps(), size_t(1));
        f.doc->undo(1);
        QVERIFY(f.doc->getShapeList().empty());
    }

    void unreadableVectorFileFails()
    {
        QTemporaryDir dir;
        UiSettings ui(100, 2);
        ScriptedMessages messages;
        SceneFixture f;
        FileTool::waitOpenVectorFile(dir.filePath("missing.svg"), f.scene, PointF2d(0, 0));
        QVERIFY(f.doc->getShapeList().empty());
        // The failure reaches the operator as a single message; the document stays empty.
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked().front().text, QString("Operation failed"));
    }

    void pdfPagesGoToAPrivateFolderOfTheirOwn()
    {
        InstalledConversions conversions;
        QTemporaryDir dir;
        // The name has letters from two scripts, so a conversion through a single-byte code page
        // would damage it and the comparison with the fake's record would fail.
        const QString pdf = dir.filePath("Übersicht 图纸.pdf");
        // Empty is enough: the fake notes the path and never opens the file.
        QFile(pdf).open(QIODevice::WriteOnly);
        // A folder named "temp" where the application runs is none of the conversion's business.
        QDir(QDir::currentPath()).mkpath("temp");
        QFile keep(QDir::currentPath() + "/temp/keep.txt");
        keep.open(QIODevice::WriteOnly);
        keep.close();

        UiSettings ui(100, 2);
        ScriptedMessages messages;
        SceneFixture f;
        // Must be watching before the call, or an early signal would be missed.
        QSignalSpy pages(f.scene, &DocScene::signal_pdf_open);
        // The flag is static and may be left over from before, so it is cleared to show that this
        // call sets it.
        FileTool::m_isPdf = false;
        QCOMPARE(FileTool::waitOpenVectorFile(pdf, f.scene, PointF2d(0, 0)), false);
        QVERIFY(FileTool::m_isPdf);
        QVERIFY(messages.asked().isEmpty());
        QTRY_COMPARE(pages.count(), 1);
        // The signal carries the number of pages and then their folder. Two is the fake's default.
        QCOMPARE(pages.first().at(0).toInt(), 2);
        const QString folder = pages.first().at(1).toString();
        QVERIFY(QFileInfo(folder).isDir());
        // The fake names the pages after the output file it was given, so "pdf_1" shows that this
        // name is fixed and not taken from the document's name.
        QCOMPARE(QFileInfo(folder + "/pdf_1.svg").exists(), true);
        // The converter got the path as it is (no code-page conversion).
        QCOMPARE(conversions.fake->pdfs, QStringList({pdf}));
        QVERIFY(QFileInfo::exists(QDir::currentPath() + "/temp/keep.txt"));
        // Pages are announced through the signal only; nothing is imported yet.
        QVERIFY(f.doc->getShapeList().empty());

        // The next conversion replaces the folder of the previous one.
        conversions.fake->pages = 0;
        // Without pages the call returns false but still sends the signal, with a count of 0, and
        // the earlier folder is gone all the same.
        QVERIFY(!f.scene->openPdf(pdf));
        QCOMPARE(pages.count(), 2);
        QCOMPARE(pages.last().at(0).toInt(), 0);
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QFileInfo::exists(QDir::currentPath() + "/temp/keep.txt"));
    }

    void tracingSeesTransparentPartsAsWhite()
    {
        InstalledConversions conversions;
        QTemporaryDir dir;
        QImage clear(8, 8, QImage::Format_ARGB32);
        // Qt's transparent is black with zero alpha, so simply dropping the alpha would give the
        // tracer a black picture. Seeing white proves that the picture was laid on a white ground.
        clear.fill(Qt::transparent);
        const QString svg = PictureTool::convertToVectorFile(clear, dir.path());
        QVERIFY(!svg.isEmpty());
        QVERIFY(QFileInfo::exists(svg));
        QCOMPARE(conversions.fake->cornerColours.size(), 1);
        QCOMPARE(conversions.fake->cornerColours.front(), QColor(Qt::white));
        // The bitmap handed to the tracer is gone.
        QVERIFY(!QFileInfo::exists(conversions.fake->bitmaps.front()));

        // From here the fake still records the bitmap but returns an error and writes no outline.
        conversions.fake->failTracing = true;
        QVERIFY(PictureTool::convertToVectorFile(clear, dir.path()).isEmpty());
        // Only the first outline is left, so the failed run has removed its bitmap too.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({QFileInfo(svg).fileName()}));
    }

    void convertedPictureIsReplacedInOneStep()
    {
        InstalledConversions conversions;
        ScriptedMessages messages;
        SceneFixture f;
        f.add({picture(100, 50, 40, 20)});
        // A copy of the list, taken before the conversion takes the picture out of the scene.
        const InteractiveObjectList objects = f.scene->objList();
        QCOMPARE(objects.size(), size_t(1));
        PictureTool::convertImages2Vectors(f.scene, objects);
        QCoreApplication::processEvents();
        QVERIFY(messages.asked().isEmpty());
        const ShapeList shapes = f.doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(1));
        const auto vector = shapes.front();
        QVERIFY(vector->type != kShapeImage);
        // Scaled uniformly to the picture's width, centred on the picture's centre.
        QVERIFY(near(vector->range.width, 40));
        QVERIFY(near(vector->range.height, 20));  // the 20 x 10 outline doubled
        // The picture's centre: 100 + 40 / 2 and 50 + 20 / 2.
        QVERIFY(near(centreOf(vector).x(), 120) && near(centreOf(vector).y(), 60));
        // Removing the picture and adding the outline form one step, so the undo below swaps both
        // back together.
        QCOMPARE(f.undoSteps(), size_t(1));
        // The job's folder went with the job.
        QCOMPARE(conversions.fake->bitmaps.size(), 1);
        QVERIFY(!QFileInfo::exists(QFileInfo(conversions.fake->bitmaps.front()).absolutePath()));

        f.doc->undo(1);
        const ShapeList back = f.doc->getShapeList();
        QCOMPARE(back.size(), size_t(1));
        QCOMPARE(int(back.front()->type), int(kShapeImage));
    }

    void failedTracingKeepsThePicture()
    {
        InstalledConversions conversions;
        conversions.fake->failTracing = true;
        ScriptedMessages messages;
        SceneFixture f;
        auto p = picture(0, 0, 10, 10);
        // Gives the picture a file path; the check below covers the end of the message and leaves
        // open what stands before the colon.
        p->setFilePath("/pictures/logo.png");
        f.add({p});
        PictureTool::convertImages2Vectors(f.scene, f.scene->objList());
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        // A failed tracing changes nothing, so it must not leave an empty undo step either.
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE(messages.asked().size(), 1);
        QCOMPARE(messages.asked().front().title, QString("Tip"));
        QVERIFY(messages.asked().front().text.endsWith(" : Operation failed"));
    }

    void conversionWaitScreenshot()
    {
        // The box the operator sees while pictures are traced.
        const QStringList cjk = AppScreens::saveInBothLanguages("ConvertToVectorWaiting", [] {
            // Built inside the callback, so its texts are looked up anew for each language.
            auto dialog = std::make_unique<WaitingDialog>();
            dialog->setTitle(WaitingDialog::WaitingTitle());
            // The context and the text together are the key of the translation. If either differs
            // from the catalogue, the English text is shown.
            dialog->setContent(QCoreApplication::translate("PictureTool", "Converting file, please wait for a minute"));
            return std::unique_ptr<QWidget>(std::move(dialog));
        });
        QVERIFY2(cjk.isEmpty(), qPrintable(cjk.join(" | ")));
    }

    // No fake is installed here, which holds because InstalledConversions removes its own. The
    // picture stays and the operator gets one message.
    void withoutConverterTracingFails()
    {
        ScriptedMessages messages;
        SceneFixture f;
        f.add({picture(0, 0, 10, 10)});
        PictureTool::convertImages2Vectors(f.scene, f.scene->objList());
        QCOMPARE(f.doc->getShapeList().size(), size_t(1));
        QCOMPARE(messages.asked().size(), 1);
    }
};

APP_TEST_MAIN(FileImportTest)
#include "fileImportTest.moc"
