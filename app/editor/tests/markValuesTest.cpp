// The marking values of the selected objects and the document's pen table through the document
// scene: what reading gives without a value, and that every write is one undo step.
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "shape/imageEntity.h"

using editor_test::SceneFixture;

namespace {

std::shared_ptr<ImageEntity> picture()
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = 4;
    g.height = 4;
    g.pixels.assign(16, 90);
    e->setImage(g);
    e->setImageRect(RectF2d(30, 0, 4, 4));
    e->generateLogicPath();
    return e;
}

int intValue(const std::shared_ptr<ShapeEntity>& s, const char* key)
{
    int v = -1;
    s->property.get(key, v);
    return v;
}

}  // namespace

class MarkValuesTest : public QObject {
    Q_OBJECT
private slots:
    void readingGivesDefaultsAndZeroWithoutSelection()
    {
        SceneFixture f;
        auto a = editor_test::rect(0, 0, 5, 5);
        a->property.set("Power", 42);
        a->property.set("Speed", 750.5f);
        f.add({a});
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::Power, 9), 0);
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::Speed, 9.0f), 0.0f);
        f.doc->selectShape({a});
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::Power, 9), 42);
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::Times, 9), 9);
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::Speed, 9.0f), 750.5f);
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::SpeedPer, 30), 30);
        // The dot time of an object that is no picture.
        QCOMPARE(f.scene->getObjValue(DocScene::MarkValue::DotTime, 9), 0);
    }

    void writesAreOneUndoStepOverTheSelection()
    {
        SceneFixture f;
        auto a = editor_test::rect(0, 0, 5, 5);
        auto b = editor_test::rect(10, 0, 5, 5);
        auto c = editor_test::rect(20, 0, 5, 5);
        auto p = picture();
        f.add({a, b, c, p});
        f.doc->selectShape({a, b, p});
        f.doc->content().setContentChanged_s(false);
        f.scene->setObjValue(DocScene::MarkValue::Times, 4);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(f.doc->content().isContentChanged_s());
        QCOMPARE(intValue(a, "Times"), 4);
        QCOMPARE(intValue(b, "Times"), 4);
        QCOMPARE(intValue(c, "Times"), -1);

        // The dot time goes into the pictures alone.
        f.scene->setObjValue(DocScene::MarkValue::DotTime, 333);
        QCOMPARE(p->dotTime(), uint16_t(333));
        f.scene->setObjValue(DocScene::MarkValue::Speed, 1234.5f);
        f.scene->setObjPenId(7);
        QCOMPARE(f.undoSteps(), size_t(4));
        QCOMPARE(int(b->penNo), 7);

        f.scene->undo();
        f.scene->undo();
        f.scene->undo();
        QCOMPARE(int(b->penNo), 0);
        QCOMPARE(p->dotTime(), uint16_t(100));
        QCOMPARE(intValue(a, "Times"), 4);
        f.scene->undo();
        QCOMPARE(intValue(a, "Times"), -1);
    }

    void aNewPenTableIsOneUndoStep()
    {
        SceneFixture f;
        QovPenArray pens = f.doc->getQovPenArray();
        f.scene->setDocPenTable(pens);
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(!f.doc->content().isContentChanged_s());

        const int before = pens[2].laserPower;
        pens[2].laserPower = before + 5;
        f.scene->setDocPenTable(pens);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(f.doc->content().isContentChanged_s());
        QCOMPARE(f.doc->getQovPenArray()[2].laserPower, before + 5);
        f.scene->undo();
        QCOMPARE(f.doc->getQovPenArray()[2].laserPower, before);
        f.scene->redo();
        QCOMPARE(f.doc->getQovPenArray()[2].laserPower, before + 5);
    }
};

APP_TEST_MAIN(MarkValuesTest)
#include "markValuesTest.moc"
