// The picture editor as the application installs it: the picture page's editing button and the
// context menu's "Picture Editing" entry reach it for one selected picture and for nothing else,
// and the real editor, answered with Finish, writes one document edit.
#include "canvas/PictureObject.h"
#include "dialog/Filerobot/Filerobot.h"
#include "dialog/Filerobot/installPictureEditor.h"
#include "editor/DrawTool.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "properties/ImageWidget.h"
#include "shape/imageEntity.h"
#include "widgets/tests/modalAnswer.h"

#include <QPushButton>

using editor_test::SceneFixture;

namespace {

// The menu's number of its "Picture Editing" entry.
constexpr int kPictureEditing = 11;

std::shared_ptr<ImageEntity> pictureEntity(uint32_t w, uint32_t h, uint8_t grey)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = w;
    g.height = h;
    g.pixels.assign(size_t(w) * h, grey);
    e->setImage(g);
    e->setImageRect(RectF2d(0, 0, w, h));
    e->generateLogicPath();
    return e;
}

// A scene with a picture and a rectangle, and a recording editor installed behind both entries.
struct EntriesFixture {
    EntriesFixture()
    {
        f.add({picture, rect});
        installPictureEditor([this](QSharedPointer<InteractiveObject> object) { edited.push_back(object); });
    }
    ~EntriesFixture() { installPictureEditor(); }
    QSharedPointer<InteractiveObject> object(const std::shared_ptr<ShapeEntity>& shape) const
    {
        return DocScene::findObjectByShape(f.scene->objList(), shape);
    }
    void select(const InteractiveObjectList& objects)
    {
        f.scene->setItemsSelectState(f.scene->objList(), false);
        f.scene->setItemsSelected(objects, true);
    }
    // The picture page showing the object, its button clicked.
    void clickPageButton(const QSharedPointer<InteractiveObject>& shown)
    {
        ImageWidget page;
        page.setObject(shown);
        auto* button = page.findChild<QPushButton*>("btn_Filerobot");
        QVERIFY(button != nullptr);
        button->click();
    }

    SceneFixture f;
    std::shared_ptr<ImageEntity> picture = pictureEntity(12, 8, 90);
    std::shared_ptr<ShapeEntity> rect = editor_test::rect(20, 0, 5, 5);
    QList<QSharedPointer<InteractiveObject>> edited;
};

}  // namespace

class PictureEditorEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void pageButtonOpensTheEditorOnItsPicture()
    {
        EntriesFixture e;
        e.clickPageButton(e.object(e.picture));
        QCOMPARE(e.edited, QList<QSharedPointer<InteractiveObject>>({e.object(e.picture)}));
        // A page showing no picture opens nothing.
        e.clickPageButton(e.object(e.rect));
        e.clickPageButton({});
        QCOMPARE(e.edited.size(), 1);
    }

    void menuEntryOpensTheEditorOnTheSelectedPicture()
    {
        EntriesFixture e;
        e.select({e.object(e.picture)});
        DrawTool::runMouseRightMenuCommand(kPictureEditing, e.f.scene);
        QCOMPARE(e.edited, QList<QSharedPointer<InteractiveObject>>({e.object(e.picture)}));
        // Another command, a selection that is no picture, two objects or none open nothing.
        DrawTool::runMouseRightMenuCommand(10, e.f.scene);
        e.select({e.object(e.rect)});
        DrawTool::runMouseRightMenuCommand(kPictureEditing, e.f.scene);
        e.select({e.object(e.picture), e.object(e.rect)});
        DrawTool::runMouseRightMenuCommand(kPictureEditing, e.f.scene);
        e.select({});
        DrawTool::runMouseRightMenuCommand(kPictureEditing, e.f.scene);
        QCOMPARE(e.edited.size(), 1);
    }

    void installingAgainReplacesTheEditor()
    {
        EntriesFixture e;
        int other = 0;
        installPictureEditor([&other](QSharedPointer<InteractiveObject>) { ++other; });
        e.select({e.object(e.picture)});
        DrawTool::runMouseRightMenuCommand(kPictureEditing, e.f.scene);
        e.clickPageButton(e.object(e.picture));
        QCOMPARE(other, 2);
        QVERIFY(e.edited.isEmpty());
    }

    void realEditorFinishedIsOneDocumentEdit_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("page button") << false;
        QTest::newRow("menu entry") << true;
    }

    void realEditorFinishedIsOneDocumentEdit()
    {
        QFETCH(bool, fromMenu);
        SceneFixture f;
        auto picture = pictureEntity(12, 8, 90);
        picture->setFilePath("/some/where/picture.png");
        f.add({picture});
        const QSharedPointer<InteractiveObject> object = DocScene::findObjectByShape(f.scene->objList(), picture);
        installPictureEditor();
        bool editorShown = false;
        ModalAnswer finish([&editorShown](QDialog* dialog) {
            editorShown = qobject_cast<Filerobot*>(dialog) != nullptr;
            ModalAnswer::click("save")(dialog);
        });
        if (fromMenu) {
            f.scene->setItemsSelected({object}, true);
            DrawTool::runMouseRightMenuCommand(kPictureEditing, f.scene);
        } else {
            ImageWidget page;
            page.setObject(object);
            page.findChild<QPushButton*>("btn_Filerobot")->click();
        }
        QVERIFY(editorShown);
        QVERIFY(finish.answered.isNull());  // destroyed by its caller
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(picture->filePath().empty());
    }
};

APP_TEST_MAIN(PictureEditorEntriesTest)
#include "pictureEditorEntriesTest.moc"
