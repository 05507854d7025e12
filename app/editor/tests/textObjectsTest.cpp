// Text-bearing objects over a real SDK document: change notifications sent by a record apply,
// one undo step per apply, the in-place editor, and the factory's classes.
#include "canvas/BarCodeObject.h"
#include "canvas/ObjectFactory.h"
#include "canvas/QrCodeObject.h"
#include "canvas/ReadableObject.h"
#include "canvas/TextObject.h"
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"

#include <QGraphicsSceneMouseEvent>

#include <cstring>

using editor_test::SceneFixture;

namespace {

// Counts the entity's three change notifications.
template <class Entity>
struct Counting : Entity {
    using Entity::Entity;
    // Only calls with a true flag are counted; a call that clears the flag passes through
    // uncounted. Each override forwards to the entity, so its own state still follows while the
    // test watches.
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
    // Drops the notices that construction, outline building and attaching to an object may have
    // raised, so that a test counts only its own apply.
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

// Returns null both when no object stands for the shape and when that object is of another class,
// so callers check the result before using it. The pointer does not own the object, and the
// fixture has to outlive it.
template <class T>
T* objectFor(SceneFixture& f, const std::shared_ptr<ShapeEntity>& s)
{
    return dynamic_cast<T*>(DocScene::findObjectByShape(f.scene->objList(), s).data());
}

// Hands the event straight to the object through its scene, so no view, position or hit test takes
// part. The object must already be in a scene.
void doubleClick(InteractiveObject* o)
{
    QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
    event.setButton(Qt::LeftButton);
    o->scene()->sendEvent(o, &event);
}

}  // namespace

// Qt Test runs each private slot as its own test. Documents and entities are local to a slot; the
// in-place edit hook is set on the class, so the slot that sets it also clears it.
class TextObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void newTextReadsText()
    {
        TextObject o(nullptr);
        QCOMPARE(o.getText(), QString("TEXT"));
        // Qt reserves item types up to 65536 (UserType) for itself, so this is UserType + 7; the
        // QR code's 65545 below is UserType + 9.
        QCOMPARE(o.type(), 65543);
        QVERIFY(createObject(kShapeText).dynamicCast<TextObject>());
        QVERIFY(createObject(kShapeBarcode).dynamicCast<BarCodeObject>());
        QVERIFY(createObject(kShapeQRcode).dynamicCast<QrCodeObject>());
        QCOMPARE(BarCodeObject(nullptr).getText(), QString("TEXT"));
        QCOMPARE(QrCodeObject(nullptr).type(), 65545);
    }

    void textNotificationsOnlyForChanges()
    {
        TextObject o(nullptr);
        auto e = std::make_shared<Counting<TextEntity>>("t", L"AB");
        e->generateLogicPath();
        o.sdk_setShape(e);
        // A record read back from the entity and applied unaltered differs in no field, so the
        // apply must find nothing to announce.
        DS_Text record = o.prop();
        e->reset();
        TextObject::setProp(e, record, nullptr);
        // The counters only go up between resets, so a sum of zero means that none of the three
        // notices was sent.
        QCOMPARE(e->first + e->second + e->third, 0);

        record.textParam.charHeight = 8;
        TextObject::setProp(e, record, nullptr);
        QVERIFY(e->first >= 1);

        // A record-keeping change alone reaches the entity without rebuilding its outlines.
        e->reset();
        record = o.prop();
        // Flipping the value, rather than setting a fixed one, makes a difference whatever the
        // default is.
        record.dataRecord.writeToFile = !record.dataRecord.writeToFile;
        TextObject::setProp(e, record, nullptr);
        // The first notice is left out on purpose: this check only rules out the other two.
        QCOMPARE(e->second + e->third, 0);
        QCOMPARE(e->getDataRecordParam().writeToFile, record.dataRecord.writeToFile);
    }

    void anchorMovesReferencePoint()
    {
        auto e = std::make_shared<TextEntity>("t", L"HI");
        e->generateLogicPath();
        TextObject o(nullptr);
        // The object is not tied to the entity here; it only supplies a default record, whose text
        // is then set to match the entity's.
        DS_Text record = o.prop();
        record.text = L"HI";
        PointF2d anchor(30, -12);
        TextObject::setProp(e, record, &anchor);
        const PointF2d ref = e->referencePoint();
        // The anchor's y is -12, so adding 12 must give zero, within the rounding left by moving
        // the outlines.
        QVERIFY(std::fabs(ref.x - 30) < 1e-6 && std::fabs(ref.y + 12) < 1e-6);
    }

    void applyIsOneUndoStep()
    {
        SceneFixture f;
        auto t = addText(f, L"ONE");
        auto* o = objectFor<TextObject>(f, t);
        QVERIFY(o != nullptr);
        QCOMPARE(o->getText(), QString("ONE"));

        // Goes through the document, unlike the static setProp used above, and so leaves an undo
        // step behind.
        o->changeText("TWO");
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(t->getText(), std::wstring(L"TWO"));
        QCOMPARE(objectFor<TextObject>(f, t), o);  // the object keeps its entity
        QVERIFY(t->getDsIdList().empty());  // no sources: an empty id list

        f.scene->undo();
        // The pointer held since before the edit is read again: undo has to write the old text
        // back into this very entity, because swapping in another one would leave "TWO" here.
        QCOMPARE(t->getText(), std::wstring(L"ONE"));
        QCOMPARE(o->getText(), QString("ONE"));
    }

    void withoutDocumentNothingApplies()
    {
        // The object is in no scene, so there is no document to record the change in and the text
        // stays as it was.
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
        // The hook fills in the edited text even when it returns false, so the cancelled case
        // proves that the return value decides and not the text.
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
        // The hook was given "OLD" and appended "-NEW"; the cancelled round left no trace in
        // either the text or the undo count.
        QCOMPARE(t->getText(), std::wstring(L"OLD-NEW"));
        QCOMPARE(f.undoSteps(), size_t(1));

        // A text fed by its data sources is not edited in place.
        t->setDsEnabled(true);
        doubleClick(o);
        // Still two, from the two double-clicks before: with its data sources enabled the object
        // does not even call the hook.
        QCOMPARE(asked, 2);
        // The hook captures this test's local variables by reference, so it must not stay
        // installed once they are gone.
        ReadableObject::setTextEditHook(nullptr);
    }

    void codeNotificationsByField()
    {
        auto bar = std::make_shared<Counting<BarCodeEntity>>("b", L"12345");
        BarCodeObject bo(nullptr);
        bo.sdk_setShape(bar);
        DS_BarCode b = bo.prop();
        bar->reset();
        BarCodeObject::setProp(bar, b, nullptr);
        QCOMPARE(bar->first + bar->second + bar->third, 0);

        // The fill bit alone sends only the third notice.
        b.flags ^= DS_BarCode::kFill;
        // XOR flips the one bit and leaves the other flags alone, so the counts below belong to
        // that bit only.
        BarCodeObject::setProp(bar, b, nullptr);
        QCOMPARE(bar->first, 0);
        QCOMPARE(bar->second, 0);
        QCOMPARE(bar->third, 1);
        QCOMPARE(bo.prop().flags & DS_BarCode::kFill, b.flags & DS_BarCode::kFill);

        // Margins compare bit for bit; the module width within 0.0001.
        bar->reset();
        b = bo.prop();
        // Half of the 0.0001 tolerance, so the apply treats the width as unchanged.
        b.moduleWidth += 0.00005;
        BarCodeObject::setProp(bar, b, nullptr);
        QCOMPARE(bar->first, 0);
        uint64_t bits = 0;
        // Adding one to the bit pattern gives the neighbouring double, the smallest change there
        // is, which a comparison with a tolerance would miss. The copies through memcpy read and
        // write the bits without breaking the aliasing rules.
        std::memcpy(&bits, &b.marginLeft, sizeof bits);
        ++bits;
        std::memcpy(&b.marginLeft, &bits, sizeof bits);
        BarCodeObject::setProp(bar, b, nullptr);
        // The record still carries the 0.00005 from before, so this single notice comes from the
        // margin alone.
        QCOMPARE(bar->first, 1);

        // The settings the entity does not hold come back from its bag, also from a copy.
        b = bo.prop();
        b.marginTop = 1.5;
        b.customText = L"##-##";
        b.textOffsetY = -2;
        BarCodeObject::setProp(bar, b, nullptr);
        BarCodeObject copy(nullptr);
        // A new object over a cloned entity has no history of its own, so the values it reports
        // must have travelled with the entity.
        copy.sdk_setShape(bar->clone(false));
        QCOMPARE(copy.prop().marginTop, 1.5);
        QVERIFY(copy.prop().customText == std::wstring(L"##-##"));
        QCOMPARE(copy.prop().textOffsetY, -2.0);

        auto qr = std::make_shared<Counting<QRcodeEntity>>("q", L"HELLO");
        QrCodeObject qo(nullptr);
        qo.sdk_setShape(qr);
        DS_QrCode q = qo.prop();
        QCOMPARE(int(q.mode), 8);
        QCOMPARE(int(q.flags), 4);
        qr->reset();
        QrCodeObject::setProp(qr, q, nullptr);
        QCOMPARE(qr->first + qr->second + qr->third, 0);
        q.flags ^= DS_QrCode::kShowText;
        QrCodeObject::setProp(qr, q, nullptr);
        QCOMPARE(qr->first, 0);
        // The QR code's text flag sends only the second notice, whereas the barcode's fill bit
        // sent only the third.
        QCOMPARE(qr->second, 1);
        QCOMPARE(qr->third, 0);
    }

    void gs1OnlyForItsCodeType()
    {
        auto qr = std::make_shared<QRcodeEntity>("q", L"HELLO");
        QrCodeObject o(nullptr);
        o.sdk_setShape(qr);
        DS_QrCode q = o.prop();
        q.gs1 = true;
        q.gs1Separator = true;
        // Both flags are set while the record still has its default code type, and they read back
        // as false. The local record keeps them true, so the second apply needs only a new type
        // and text.
        QrCodeObject::setProp(qr, q, nullptr);
        QVERIFY(!o.prop().gs1);
        QVERIFY(!o.prop().gs1Separator);
        q.codeType = DS_QrCode::kGs1Type;
        // The bracketed 01 is the GS1 identifier of a 14-digit item number. Its last digit is the
        // check digit: weighting the first 13 digits by 3 and 1 in turn gives 47, and 3 more makes
        // 50.
        q.text = L"[01]09501101530003";
        QrCodeObject::setProp(qr, q, nullptr);
        QVERIFY(o.prop().gs1);
        QVERIFY(o.prop().gs1Separator);
    }

    void checkPropTestsTheRecordsText()
    {
        // The check works on the record alone and needs no entity or document. Zero means that the
        // text can be encoded.
        DS_BarCode b;
        b.codeType = 13;  // EAN-13 takes digits only
        // Twelve digits are enough for EAN-13, whose thirteenth is a check digit worked out from
        // them.
        b.text = L"590123412345";
        b.useSourceList = true;
        QCOMPARE(BarCodeObject::checkProp(b, nullptr), 0);
        // A text passed as second argument is tested in place of the record's own: here it fails
        // despite valid digits in the record, and below it passes despite an invalid record text.
        QVERIFY(BarCodeObject::checkProp(b, L"NOT DIGITS") != 0);
        b.text = L"NOT DIGITS";
        QVERIFY(BarCodeObject::checkProp(b, nullptr) != 0);
        QCOMPARE(BarCodeObject::checkProp(b, L"590123412345"), 0);
        DS_QrCode q;
        q.text = L"HELLO";
        QCOMPARE(QrCodeObject::checkProp(q, nullptr), 0);
    }

    void codeApplyIsOneUndoStep()
    {
        SceneFixture f;
        auto bar = std::make_shared<BarCodeEntity>("b", L"12345");
        bar->generateLogicPath();
        auto qr = std::make_shared<QRcodeEntity>("q", L"HELLO");
        qr->generateLogicPath();
        f.add({bar, qr});
        auto* bo = objectFor<BarCodeObject>(f, bar);
        auto* qo = objectFor<QrCodeObject>(f, qr);
        QVERIFY(bo != nullptr && qo != nullptr);

        DS_BarCode b = bo->prop();
        // The last check of this test relies on the default width being something other than 0.5.
        b.moduleWidth = 0.5;
        bo->setPropertyApplyToDoc(b, nullptr);
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(std::fabs(bar->property().moduleSize - 0.5) < 1e-9);
        qo->changeText("WORLD");
        QCOMPARE(f.undoSteps(), size_t(2));
        QCOMPARE(qr->getText(), std::wstring(L"WORLD"));
        // Undo runs newest first: this step takes back the QR code's text, the next one the
        // barcode's module width.
        f.scene->undo();
        f.scene->undo();
        QCOMPARE(qr->getText(), std::wstring(L"HELLO"));
        QVERIFY(std::fabs(bar->property().moduleSize - 0.5) > 1e-9);
    }

    // Every offered code type is one the encoder knows; 150 to 154 are not offered.
    void offeredCodeTypesAreEncodable()
    {
        for (const auto& list : {BarCodeEntity::supportTypeList(), QRcodeEntity::supportTypeList()}) {
            // An empty list would pass the loop below without checking anything.
            QVERIFY(!list.empty());
            for (const BarcodeTypeEntry& entry : list) {
                QVERIFY2(entry.type < 150 || entry.type > 154, entry.name.c_str());
                QVERIFY(!entry.name.empty());
            }
        }
    }
};

// The test class is declared in this source file, so the output of moc for it has to be included
// here, after the class.
APP_TEST_MAIN(TextObjectsTest)
#include "textObjectsTest.moc"
