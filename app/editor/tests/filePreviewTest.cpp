// The document and vector file dialogs' previews: which highlighted files are taken, the
// process-wide preview switch, one drawing at a time, and the pane in both languages.
#include "editor/DocPreviewDialog.h"
#include "editor/DocPreviewWidget.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/DxfPreviewDialog.h"
#include "editorTestSupport.h"
#include "foundation/CApp.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "importSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QTemporaryDir>

namespace {

// A project document with one rectangle.
bool saveDocument(const QString& path)
{
    // saveAs returns 0 on success. The content is a valid document whatever the path's suffix, so
    // a refusal in the tests comes from the name and not from the data.
    auto doc = std::make_shared<QovDoc>();
    doc->addShape({editor_test::rect(0, 0, 30, 20)});
    return doc->saveAs(path.toStdWString().c_str(), SeriOption()) == 0;
}

// Found by object name, so renaming the check box makes this null and breaks the tests that use
// it.
QCheckBox* previewBox(FilePreviewBase& dialog)
{
    return dialog.previewPane()->findChild<QCheckBox*>("check_previewEnable");
}

}  // namespace

// The preview switch is shared by the whole process and outlives each dialog, so the order of the
// tests and the state they leave it in both matter.
class FilePreviewTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        editor_test::connectDocumentNotices();
        QVERIFY(editor_test::enableImporter("svgload"));
        // The names in the table below count on this suffix.
        DOC_SUFFIX = "tvd";
    }

    void documentDialogTakesOnlyDocuments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("taken");
        QTest::newRow("document") << "job.tvd" << true;
        // The suffix is compared with its case, unlike that of a file dropped on the canvas.
        QTest::newRow("extension in other case") << "job.TVD" << false;
        QTest::newRow("another extension") << "job.svg" << false;
        // The trailing slash makes the test create a folder. Its name has the right suffix, so it
        // can be refused only for not being a file.
        QTest::newRow("a folder") << "folder.tvd/" << false;
        QTest::newRow("missing file") << "missing.tvd" << false;
    }
    void documentDialogTakesOnlyDocuments()
    {
        QFETCH(QString, name);
        QFETCH(bool, taken);
        QTemporaryDir dir;
        const QString remembered = dir.filePath("before.tvd");
        QVERIFY(saveDocument(remembered));
        QString path = dir.filePath(name);
        if (name.endsWith('/'))
            QDir(dir.path()).mkpath(name);
        else if (!name.startsWith("missing"))
            QVERIFY(saveDocument(path));
        DocPreviewDialog dialog(nullptr, "Open", "", dir.path());
        dialog.setPreivewVisible(true);
        // A good file is taken first, so a refused one shows as the current file staying the same.
        dialog.setCurrentFile(remembered);
        QCOMPARE(dialog.previewPane()->doc()->objList().size(), size_t(1));
        dialog.setCurrentFile(path);
        QCOMPARE(dialog.currentFile(), taken ? path : remembered);
        // Switched off again, because tickingLoadsTheFileHighlightedBefore expects a new dialog to
        // start with the box unticked.
        dialog.setPreivewVisible(false);
    }

    void documentPreviewFitsTheWorkArea()
    {
        editor_test::UiSettings ui(120, 2);
        DocPreviewDialog dialog(nullptr, "Open", "", QString());
        // A work area of 120 centred on the origin, so it runs from -60 to 60 both ways.
        QCOMPARE(dialog.previewPane()->zoomAreaRect(), QRectF(-60, -60, 120, 120));
    }

    void tickingLoadsTheFileHighlightedBefore()
    {
        QTemporaryDir dir;
        const QString a = dir.filePath("a.svg");
        const QString b = dir.filePath("b.svg");
        editor_test::writeSvg(a, 40, 20);
        editor_test::writeSvg(b, 10, 60);
        DxfPreviewDialog dialog(nullptr, "Open File", "VectorFile (*.dxf *.plt *.ai *.svg)", dir.path());
        QVERIFY(!previewBox(dialog)->isChecked());
        dialog.setCurrentFile(a);
        // With the preview off the file is remembered but not loaded; ticking the box below loads
        // it without a new highlight.
        QCOMPARE(dialog.currentFile(), a);
        QVERIFY(dialog.previewPane()->doc()->objList().empty());
        previewBox(dialog)->setChecked(true);
        QVERIFY(FilePreviewBase::isPreviewOn());
        // The scene stays the same object while the drawings in it change, so the pointer can be
        // kept for the checks below.
        DocScene* scene = dialog.previewPane()->doc();
        QCOMPARE(scene->objList().size(), size_t(1));
        QVERIFY(std::fabs(scene->objList().front()->range().width() - 40) < 1e-3);
        // The next file replaces the drawing.
        dialog.setCurrentFile(b);
        QCOMPARE(scene->objList().size(), size_t(1));
        // The drawings are 40 x 20 and 10 x 60, so a height of 60 can only be the second one.
        QVERIFY(std::fabs(scene->objList().front()->range().height() - 60) < 1e-3);
        // A folder or a missing file changes nothing.
        dialog.setCurrentFile(dir.path());
        dialog.setCurrentFile(dir.filePath("none.svg"));
        QCOMPARE(dialog.currentFile(), b);
        QCOMPARE(scene->objList().size(), size_t(1));
    }

    void theSwitchOutlivesTheDialog()
    {
        {
            // The block destroys this dialog before the next is built, so the ticked box there can
            // come only from the shared switch.
            DxfPreviewDialog dialog(nullptr, "", "", QString());
            previewBox(dialog)->setChecked(true);
        }
        {
            DxfPreviewDialog dialog(nullptr, "", "", QString());
            QVERIFY(previewBox(dialog)->isChecked());
            // The dialog is never shown, so isVisible() would be false in both cases.
            // isVisibleTo() tells whether the view would appear along with its pane.
            QVERIFY(dialog.previewPane()->view()->isVisibleTo(dialog.previewPane()));
            previewBox(dialog)->setChecked(false);
        }
        DxfPreviewDialog dialog(nullptr, "", "", QString());
        QVERIFY(!previewBox(dialog)->isChecked());
        QVERIFY(!dialog.previewPane()->view()->isVisibleTo(dialog.previewPane()));
        // Empty as long as no file has been chosen.
        QCOMPARE(dialog.resultFile(), QString());
    }

    void screenshot()
    {
        QTemporaryDir dir;
        editor_test::writeSvg(dir.filePath("bracket.svg"), 40, 20);
        editor_test::writeSvg(dir.filePath("plate.svg"), 30, 30);
        FilePreviewBase::isPreviewOn();
        const QStringList cjk = AppScreens::saveInBothLanguages("DxfPreviewDialog", [&] {
            auto dialog = std::make_unique<DxfPreviewDialog>(nullptr, QObject::tr("Open File"),
                                                             "VectorFile (*.dxf *.plt *.ai *.svg)", dir.path());
            dialog->setPreivewVisible(true);
            dialog->resize(720, 620);
            // This marks the file in the dialog's list; the call after it hands the file to the
            // preview.
            dialog->selectFile(dir.filePath("bracket.svg"));
            dialog->setCurrentFile(dir.filePath("bracket.svg"));
            return std::unique_ptr<QWidget>(std::move(dialog));
        });
        QVERIFY2(cjk.isEmpty(), qPrintable(cjk.join(" | ")));
        // The dialogs in the pictures belong to the screenshot helper, so one more is made just to
        // switch the preview off again.
        DxfPreviewDialog off(nullptr, "", "", QString());
        off.setPreivewVisible(false);
    }
};

APP_TEST_MAIN(FilePreviewTest)
#include "filePreviewTest.moc"
