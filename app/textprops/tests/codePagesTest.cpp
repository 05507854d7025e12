// The barcode and two-dimensional code pages over a real document scene: what they show, what
// each change commits, records the code generator refuses, and showing an object without
// changing it.
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "textprops/BarWidget.h"
#include "textprops/QrCodeWidget.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"

#include "shape/barCodeEntity.h"
#include "shape/qrcodeEntity.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QtTest>

using editor_test::SceneFixture;

namespace {

// Records the message boxes instead of showing them.
struct Boxes {
    // Answers each box with Ok at once, so no modal box stops the test, and keeps it as "title:
    // text".
    Boxes()
    {
        CMessageBox::setAnswerFunction([this](const QString& text, const QString& title, int) {
            shown << title + ": " + text;
            return int(CMessageBox::Ok);
        });
    }
    // The answer function captures this object, so it is taken out before the object goes.
    ~Boxes() { CMessageBox::setAnswerFunction({}); }
    QStringList shown;
};

// A code shape in a document scene and the page showing its object.
template <class Page, class Entity>
struct CodeFixture : SceneFixture {
    explicit CodeFixture(const std::wstring& content)
    {
        shape = std::make_shared<Entity>("code", content);
        shape->generateLogicPath();
        add({shape});
        // QTRY_COMPARE keeps processing events until the scene lists the new object; only then can
        // object() find it for the page.
        QTRY_COMPARE(scene->objList().size(), size_t(1));
        page.setObject(object());
    }
    QSharedPointer<InteractiveObject> object() const { return DocScene::findObjectByShape(scene->objList(), shape); }
    template <class T>
    T* child(const char* name)
    {
        // The word template is needed because Page is a template parameter. A missing name ends
        // the run in qFatal, so callers use the pointer without a test.
        T* w = page.template findChild<T*>(QString::fromLatin1(name));
        if (w == nullptr)
            qFatal("no %s", name);
        return w;
    }
    void choose(const char* list, int index)
    {
        auto* box = child<CComboBox>(list);
        box->setCurrentIndex(index);
        // setCurrentIndex comes first, so the signal sent by hand carries the value of the new
        // choice.
        emit box->currentValue_changed(box->getCurrentValue());
    }
    // Types into the content box and leaves it, as the operator does.
    void type(const QString& text)
    {
        auto* edit = child<QPlainTextEdit>("edit_content");
        edit->setPlainText(text);
        QFocusEvent out(QEvent::FocusOut);
        // sendEvent delivers at once: the event filter of VariantWidget has seen the loss of focus
        // before type returns, so a test can check the outcome straight away.
        QApplication::sendEvent(edit, &out);
    }
    std::wstring storedText() const { return shape->getText(); }

    std::shared_ptr<Entity> shape;
    // Declared before page, so it is there before the page is built and goes after it; boxes shown
    // in between are recorded too.
    Boxes boxes;
    Page page;
};

using BarFixture = CodeFixture<BarWidget, BarCodeEntity>;
using QrFixture = CodeFixture<QrCodeWidget, QRcodeEntity>;

}  // namespace

// Qt Test runs each private slot as one test, and each builds the pages and scenes it needs anew.
// A Q_OBJECT class in a .cpp file needs the moc include at the end.
class CodePagesTest : public QObject {
    Q_OBJECT
private slots:
    void aNewPageShowsTheFirstChoicesAndCommitsNothing()
    {
        BarWidget page;
        auto* type = page.findChild<CComboBox*>("combo_barType");
        QCOMPARE(type->currentIndex(), 0);
        QCOMPARE(type->count(), int(BarCodeEntity::supportTypeList().size()));
        QCOMPARE(page.findChild<CComboBox*>("cb_FontSize")->currentText(), QString("1"));
        QVERIFY(!page.findChild<QCheckBox*>("ckbText")->isChecked());
        // isHidden is asked because the page is not on screen: isVisible would be false for its
        // children, hidden or not.
        QVERIFY(page.findChild<QWidget*>("widget")->isHidden());
        QVERIFY(page.findChild<QWidget*>("cb_PenNum")->isHidden());
        page.findChild<QCheckBox*>("ckbInvert")->setChecked(true);  // no object: nothing to commit
        QrCodeWidget qr;
        QCOMPARE(qr.findChild<CComboBox*>("combo_barType")->count(), int(QRcodeEntity::supportTypeList().size()));
        QVERIFY(qr.findChild<QWidget*>("verticalWidget")->isHidden());
    }

    // Showing objects one after another leaves each as it was, whatever their check boxes.
    void presentingCommitsNothing()
    {
        BarFixture f(L"12345");
        auto second = std::make_shared<BarCodeEntity>("second", L"678");
        DS_BarCode record;
        record.reverse = true;
        record.flags |= DS_BarCode::kShowText;
        second->generateLogicPath();
        f.add({second});
        QTRY_COMPARE(f.scene->objList().size(), size_t(2));
        auto obj = DocScene::findObjectByShape(f.scene->objList(), second).dynamicCast<BarCodeObject>();
        DS_BarCode stored = obj->prop();
        stored.reverse = true;
        stored.flags |= DS_BarCode::kShowText;
        obj->setPropertyApplyToDoc(stored, nullptr);
        // Adding and changing the second object may have left undo steps; clearing them makes zero
        // the starting point for the page alone.
        f.doc->actionMgr().clearHistory();
        f.page.setObject(obj);
        QVERIFY(f.child<QCheckBox>("ckbInvert")->isChecked());
        QVERIFY(!f.child<QWidget>("wg_FontSetting")->isHidden());
        // Going to the first object and back sets the check boxes anew; a change taken for the
        // operator's would add an undo step.
        f.page.setObject(f.object());
        f.page.setObject(obj);
        QCOMPARE(f.undoSteps(), size_t(0));
    }

    void eachChangeIsOneCommitWithTheTextOffset()
    {
        BarFixture f(L"12345");
        f.choose("combo_barType", 1);
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(f.page.record().codeType, f.child<CComboBox>("combo_barType")->getCurrentValue().toInt());
        QCOMPARE(f.page.record().textOffsetY, -2.0);
        // The state is read first, so the test holds whichever way a new shape starts: the click
        // turns it over and the stored flag must be the opposite.
        const bool shown = f.child<QCheckBox>("ckbText")->isChecked();
        f.child<QCheckBox>("ckbText")->click();
        QCOMPARE(f.undoSteps(), size_t(2));
        QCOMPARE(bool(f.object().dynamicCast<BarCodeObject>()->prop().flags & DS_BarCode::kShowText), !shown);
        QVERIFY(f.page.record().textParam.font);  // the first installed font at the first commit

        QrFixture q(L"HELLO");
        QVERIFY(q.child<QWidget>("verticalWidget")->isHidden());
        const bool qrShown = q.child<QCheckBox>("ckbText")->isChecked();
        q.child<QCheckBox>("ckbText")->click();
        // The group is hidden exactly when the text is off: unchecked before gives qrShown false,
        // the click checks the box, and isHidden must be false too.
        QCOMPARE(q.child<QWidget>("verticalWidget")->isHidden(), qrShown);
        QCOMPARE(q.undoSteps(), size_t(1));
        QCOMPARE(q.page.record().textOffsetY, -1.0);
        q.choose("combo_barType", 1);
        QCOMPARE(q.undoSteps(), size_t(2));
    }

    void aRefusedContentLeavesTheDocumentAsItWas()
    {
        BarFixture f(L"123456789012");
        auto* type = f.child<CComboBox>("combo_barType");
        // The type is picked by value, since its place in the list is not assumed. EAN-13 takes
        // the twelve digits, so this commit succeeds without a box.
        type->setCurrentValue(kBarcodeEan13);
        emit type->currentValue_changed(type->getCurrentValue());
        QCOMPARE(f.undoSteps(), size_t(1));
        QCOMPARE(f.boxes.shown, QStringList());
        // EAN-13 encodes digits only, so letters are refused: one box, still one undo step, and
        // both the shape and page.record() keep the old digits, while the edit box keeps ABC for
        // the operator to correct.
        f.type("ABC");
        QCOMPARE(f.boxes.shown.size(), 1);
        QVERIFY2(f.boxes.shown.at(0).startsWith("Tip: Content not supported"), qPrintable(f.boxes.shown.at(0)));
        QCOMPARE(f.undoSteps(), size_t(1));
        QVERIFY(f.storedText() == L"123456789012");
        QVERIFY(f.page.record().text == L"123456789012");
        QCOMPARE(f.child<QPlainTextEdit>("edit_content")->toPlainText(), QString("ABC"));
        f.type("400638133393");
        QCOMPARE(f.undoSteps(), size_t(2));
        QVERIFY(f.storedText() == L"400638133393");
    }

    void screenshots()
    {
        BarFixture f(L"TERNVALE-2026");
        DS_BarCode record = f.object().dynamicCast<BarCodeObject>()->prop();
        // With readable text on, the page shows its font settings, so the pictures include them.
        record.flags |= DS_BarCode::kShowText;
        f.object().dynamicCast<BarCodeObject>()->setPropertyApplyToDoc(record, nullptr);
        QrFixture q(L"https://example.org/ternvale");
        // The function builds a new page on each call and hands it over. It captures f by
        // reference, which holds because f outlives the call. An empty list means success;
        // otherwise its entries become the failure message.
        const QStringList wrong = AppScreens::saveInBothLanguages("BarWidget", [&f] {
            auto page = std::make_unique<BarWidget>();
            page->resize(240, 520);
            page->setObject(f.object());
            return page;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
        QCOMPARE(AppScreens::saveInBothLanguages("QrCodeWidget", [&q] {
                     auto page = std::make_unique<QrCodeWidget>();
                     page->resize(240, 460);
                     page->setObject(q.object());
                     return page;
                 }),
                 QStringList());
    }
};

APP_TEST_MAIN(CodePagesTest)
#include "codePagesTest.moc"
