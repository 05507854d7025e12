// Text-bearing objects over a real SDK document: change notifications sent by a record apply,
// one undo step per apply, the in-place editor, and the factory's classes.
#include "ObjectFactory.h"
#include "ReadableObject.h"
#include "TextObject.h"
#include "appTestMain.h"
#include "editorTestSupport.h"

#include <QGraphicsSceneMouseEvent>

using editor_test::SceneFixture;

namespace {

// Counts the entity's three change notifications.
template <class Entity>
struct Counting : Entity {
    using Entity::Entity;
    void markChanged(bool changed) override
    {
        if (changed)
            ++first;
        Entity::markChanged(changed);
    }
    void markPathChanged(bool changed) override
    {
        if (changed)
            ++second;
        Entity::markPathChanged(changed);
    }
    void markRangeChanged(bool changed) override
    {
        if (changed)
            ++third;
        Entity::markRangeChanged(changed);
    }
    void reset() { first = second = third = 0; }
    int first = 0;
    int second = 0;
    int third = 0;
};

// A text shape in the fixture's document and its object.
std::shared_ptr<TextEntity> addText(SceneFixture& f, const std::wstring& content)
{
    auto t = std::make_shared<TextEntity>("text", content);
    t->generateLogicPath();
    f.add({t});
    return t;
}

template <class T>
T* objectFor(SceneFixture& f, const std::shared_ptr<ShapeEntity>& s)
{
    return dynamic_cast<T*>(DocScene::findObjectByShape(f.scene->objList(), s).data());
}

void doubleClick(InteractiveObject* o)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(Qt::LeftButton);
    o->scene()->sendEvent(o, &event);
}

}  // namespace

class TextObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void newTextReadsText()
    {
        TextObject o(nullptr);
        QCOMPARE(o.getText(), QString("TEXT"));
        QCOMPARE(o.type(), 65543);
        QVERIFY(createObject(kShapeText).dynamicCast<TextObject>());
    }

    void textNotificationsOnlyForChanges()
    {
        TextObject o(nullptr);
        auto e = std::make_shared<Counting<TextEntity>>("t", L"AB");
        e->generateLogicPath();
        o.sdk_setShape(e);
        DS_Text record = o.prop();
        e->reset();
        TextObject::setProp(e, record, nullptr);
        QCOMPARE(e->first + e->second + e->third, 0);

        record.textParam.charHeight = 8;
        TextObject::setProp(e, record, nullptr);
        QVERIFY(e->first >= 1);

        // A record-keeping change alone reaches the entity without rebuilding its outlines.
        e->reset();
        record = o.prop();
        record.dataRecord.writeToFile = !record.dataRecord.writeToFile;
        TextObject::setProp(e, record, nullptr);
        QCOMPARE(e->second + e->third, 0);
        QCOMPARE(e->getDataRecordParam().writeToFile, record.dataRecord.writeToFile);
    }

    void anchorMovesReferencePoint()
    {
        auto e = std::make_shared<TextEntity>("t", L"HI");
        e->generateLogicPath();
        TextObject o(nullptr);
        DS_Text record = o.prop();
        record.text = L"HI";
        PointF2d anchor(30, -12);
        TextObject::setProp(e, record, &anchor);
        const PointF2d ref = e->referencePoint();
        QVERIFY(std::fabs(ref.x - 30) < 1e-6 && std::fabs(ref.y + 12) < 1e-6);
    }

    void applyIsOneUndoStep()
    {
        SceneFixture f;
        auto t = addText(f, L"ONE");
        auto* o = objectFor<TextObject>(f, t);
        QVERIFY(o != nullptr);
        QCOMPARE(o->getText(), QString("ONE"));

        o->changeText("TWO");
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(t->getText(), std::wstring(L"TWO"));
        QCOMPARE(objectFor<TextObject>(f, t), o);  // the object keeps its entity
        QVERIFY(t->getDsIdList().empty());  // no sources: an empty id list

        f.scene->undo();
        QCOMPARE(t->getText(), std::wstring(L"ONE"));
        QCOMPARE(o->getText(), QString("ONE"));
    }

    void withoutDocumentNothingApplies()
    {
        TextObject o(nullptr);
        o.changeText("OTHER");
        QCOMPARE(o.getText(), QString("TEXT"));
    }

    void doubleClickEditsInPlace()
    {
        SceneFixture f;
        auto t = addText(f, L"OLD");
        auto* o = objectFor<TextObject>(f, t);
        QVERIFY(o != nullptr);

        int asked = 0;
        bool accept = false;
        ReadableObject::setTextEditHook([&](const QString& current, QString& edited) {
            ++asked;
            edited = current + "-NEW";
            return accept;
        });
        doubleClick(o);  // cancelled: nothing changes
        QCOMPARE(asked, 1);
        QCOMPARE(f.undoSteps(), size_t(0));
        QCOMPARE(t->getText(), std::wstring(L"OLD"));

        accept = true;
        doubleClick(o);
        QCOMPARE(t->getText(), std::wstring(L"OLD-NEW"));
        QCOMPARE(f.undoSteps(), size_t(1));

        // A text fed by its data sources is not edited in place.
        t->setDsEnabled(true);
        doubleClick(o);
        QCOMPARE(asked, 2);
        ReadableObject::setTextEditHook(nullptr);
    }
};

APP_TEST_MAIN(TextObjectsTest)
#include "textObjectsTest.moc"
