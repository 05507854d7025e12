// The text property page over a real document scene: what it shows for a record, what each
// control commits (one undoable edit per operator action), the font-type switch, the style
// dialog's records and the font check.
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"
#include "textprops/TextWidget.h"
#include "widgets/CComboBox.h"

#include "shape/fontMgr.h"
#include "shape/textEntity.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using editor_test::SceneFixture;

namespace {

// A text shape in a new document scene and the page showing its object: a page of its own, or
// a page already built that is given the new object (building the page is the costly part).
struct TextFixture : SceneFixture {
    // The page is either owned or borrowed: with built null the fixture makes its own TextWidget,
    // otherwise own stays null and page refers to the caller's widget, which must outlive the
    // fixture.
    explicit TextFixture(const std::wstring& content = L"ABC", TextWidget* built = nullptr)
        : own(built == nullptr ? std::make_unique<TextWidget>() : nullptr), page(built == nullptr ? *own : *built)
    {
        shape = std::make_shared<TextEntity>("text", content);
        shape->generateLogicPath();
        add({shape});
        // The object list is polled while events run, so an object that appears only after the
        // event loop turns is still found. setObject below needs that entry to exist.
        QTRY_COMPARE(scene->objList().size(), size_t(1));
        page.setObject(object());
    }
    // This body runs before the base class and the members are destroyed, so a shared page drops
    // the object while the scene is still there. An owned page simply goes with the fixture.
    ~TextFixture()
    {
        // A page that outlives this document lets go of its object.
        if (own == nullptr)
            page.setObject({});
    }
    QSharedPointer<InteractiveObject> object() const { return DocScene::findObjectByShape(scene->objList(), shape); }
    // Puts the record on the shape without a history step and shows it again.
    void show(const TextParam& text)
    {
        // The whole record is read first and only its text part replaced, so path and other
        // settings of the shape survive. The cast needs the shape's object to be a TextObject.
        DS_Text record = object().dynamicCast<TextObject>()->prop();
        record.textParam = text;
        TextObject::setProp(shape, record, nullptr);
        shape->generateLogicPath();
        page.setObject(object());
    }
    TextParam stored() const { return shape->textParam(); }
    template <class T>
    T* child(const char* name)
    {
        T* w = page.findChild<T*>(QString::fromLatin1(name));
        // A missing name ends the whole run: QVERIFY returns without a value, so it cannot be used
        // in a function that must return a pointer.
        if (w == nullptr)
            qFatal("no %s", name);
        return w;
    }
    // Picks an entry of a list as the operator does.
    void choose(const char* list, int index)
    {
        auto* box = child<CComboBox>(list);
        // The index is set before the signal is emitted by hand, so the value passed on is the
        // newly chosen one and not the previous one.
        box->setCurrentIndex(index);
        emit box->currentValue_changed(box->getCurrentValue());
    }

    std::shared_ptr<TextEntity> shape;
    // Must stay declared before page: members are initialised in declaration order, and page may
    // bind to *own.
    std::unique_ptr<TextWidget> own;
    TextWidget& page;
};

// Only the height is set; the commit rows below count on the other defaults, namely alignment 3
// and no bold, dot or italic bit.
TextParam withHeight(float h)
{
    TextParam t;
    t.charHeight = h;
    return t;
}

}  // namespace

class TextPageTest : public QObject {
    Q_OBJECT
private slots:
    // Runs after the last test function and destroys the shared widget while the application
    // object still exists, which Qt requires of widgets.
    void cleanupTestCase() { m_page.reset(); }

    void showsTheRecord_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("flags");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("alignment");
        QTest::addColumn<QString>("checkedBox");
        QTest::addColumn<int>("style");
        const int ltr = TextParam::kStyleLeftToRight, ttb = TextParam::kStyleTopToBottom;
        // The size list holds whole numbers, so a height is cut to its whole part with 1 as the
        // lowest: 2.7 shows 2 and 0.5 shows 1. A height of 30 is beyond the list and leaves the
        // text empty.
        QTest::newRow("height 5, centre, level") << 5.0f << 3 << (ltr | ttb) << "5" << "Center" << "cb_horizontal" << 0;
        QTest::newRow("height 2.7 shows 2") << 2.7f << 6 << (ltr | ttb | TextParam::kStyleBold) << "2" << "Top left"
                                            << "cb_horizontal" << 1;
        QTest::newRow("height 0.5 shows 1") << 0.5f << 7 << (ltr | ttb | TextParam::kStyleDot) << "1" << "Top right"
                                            << "cb_horizontal" << 2;
        // Direction is read from three bits together. Without the left-to-right bit the
        // right-to-left box is the checked one, even though the vertical bit is set as well.
        QTest::newRow("height 30 shows none") << 30.0f << 8 << (ttb | TextParam::kStyleVertical) << "" << "Bottom left"
                                              << "cb_right2left" << 0;
        // Left-to-right without top-to-bottom means bottom up. The vertical box needs all three
        // bits, as the last row shows.
        QTest::newRow("bottom up") << 20.0f << 9 << ltr << "20" << "Bottom right" << "cb_down2up" << 0;
        QTest::newRow("vertical") << 1.0f << 3 << (ltr | ttb | TextParam::kStyleVertical) << "1" << "Center"
                                  << "cb_vertical" << 0;
    }
    void showsTheRecord()
    {
        QFETCH(float, height);
        QFETCH(int, align);
        QFETCH(int, flags);
        QFETCH(QString, size);
        QFETCH(QString, alignment);
        QFETCH(QString, checkedBox);
        QFETCH(int, style);
        TextFixture f(L"ABC", &sharedPage());
        TextParam t = withHeight(height);
        t.alignType = CharAlignType(align);
        t.styleFlags = uint8_t(flags);
        f.show(t);
        QCOMPARE(f.child<CComboBox>("cb_fontSize")->currentText(), size);
        QCOMPARE(f.child<CComboBox>("cb_alignment")->currentText(), alignment);
        // All four boxes are compared, so the test also fails when a second box is checked beside
        // the expected one.
        for (const char* box : {"cb_horizontal", "cb_vertical", "cb_down2up", "cb_right2left"})
            QCOMPARE(f.child<QCheckBox>(box)->isChecked(), checkedBox == QLatin1String(box));
        QCOMPARE(f.child<CComboBox>("cb_style")->currentIndex(), style);
    }

    // Every commit is one undoable edit; a height between the list's entries survives commits of
    // the other fields and changes only when the operator picks a size.
    void commitsWhatTheOperatorChose_data()
    {
        QTest::addColumn<float>("height");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("index");
        QTest::addColumn<float>("storedHeight");
        QTest::addColumn<int>("storedAlign");
        QTest::addColumn<int>("storedStyleBits");
        const int bold = TextParam::kStyleBold, dot = TextParam::kStyleDot;
        // The index is a list position and the stored number an alignment value: entry 1 stores 6,
        // entry 3 stores 8 and entry 4 stores 9. The height 2.7, shown as 2, must come back as
        // 2.7.
        QTest::newRow("alignment keeps 2.7") << 2.7f << "cb_alignment" << 3 << 2.7f << 8 << 0;
        QTest::newRow("alignment keeps 30") << 30.0f << "cb_alignment" << 4 << 30.0f << 9 << 0;
        QTest::newRow("alignment top left") << 5.0f << "cb_alignment" << 1 << 5.0f << 6 << 0;
        // Sizes start at 1, so entry 6 stores 7 and entry 0 stores 1.
        QTest::newRow("size 7 replaces 2.7") << 2.7f << "cb_fontSize" << 6 << 7.0f << 3 << 0;
        QTest::newRow("size 1 replaces 30") << 30.0f << "cb_fontSize" << 0 << 1.0f << 3 << 0;
        QTest::newRow("bold keeps 2.7") << 2.7f << "cb_style" << 1 << 2.7f << 3 << bold;
        QTest::newRow("point mode") << 5.0f << "cb_style" << 2 << 5.0f << 3 << dot;
    }
    void commitsWhatTheOperatorChose()
    {
        QFETCH(float, height);
        QFETCH(QString, list);
        QFETCH(int, index);
        TextFixture f(L"ABC", &sharedPage());
        f.show(withHeight(height));
        // Counted after show, which sets up the record without a history step, so the difference
        // below comes from the choice alone.
        const size_t before = f.undoSteps();
        f.choose(list.toLatin1().constData(), index);
        QCOMPARE(f.undoSteps(), before + 1);
        QTEST(f.stored().charHeight, "storedHeight");
        // QTEST needs the value to have exactly the type of its data column, hence the int
        // conversions here and below.
        QTEST(int(f.stored().alignType), "storedAlign");
        // The mask leaves the direction bits out of the comparison, while including italic proves
        // that choosing bold or point mode does not set it.
        QTEST(int(f.stored().styleFlags & (TextParam::kStyleBold | TextParam::kStyleDot | TextParam::kStyleItalic)),
              "storedStyleBits");
    }

    void oneClickOnADirectionBoxIsOneCommit()
    {
        TextFixture f;
        const size_t before = f.undoSteps();
        QTest::mouseClick(f.child<QCheckBox>("cb_vertical"), Qt::LeftButton);
        // Checking one box unchecks another, so two boxes change state on a single click; the step
        // count below proves that this still gives one commit and not one per box.
        QVERIFY(!f.child<QCheckBox>("cb_horizontal")->isChecked());
        QCOMPARE(f.undoSteps(), before + 1);
        const uint8_t direction = TextParam::kStyleVertical | TextParam::kStyleLeftToRight | TextParam::kStyleTopToBottom;
        QCOMPARE(int(f.stored().styleFlags & direction), int(direction));
        // Right to left clears both the vertical and the left-to-right bit and leaves only
        // top-to-bottom, so the arrangement chosen by the first click is not kept.
        QTest::mouseClick(f.child<QCheckBox>("cb_right2left"), Qt::LeftButton);
        QCOMPARE(f.undoSteps(), before + 2);
        QCOMPARE(int(f.stored().styleFlags & direction), int(TextParam::kStyleTopToBottom));
    }

    void spacingWithinATenThousandthKeepsTheStoredValueButCommits()
    {
        TextFixture f;
        TextParam t;
        t.charSpace = 1.25;
        f.show(t);
        QCOMPARE(f.child<QLineEdit>("le_wordSpacing")->text(), QString("1.25"));
        const size_t before = f.undoSteps();
        // The typed number differs from the stored 1.25 by 0.00004, less than 0.0001, so the
        // stored value stays exactly 1.25 although an undo step is added.
        f.child<QLineEdit>("le_wordSpacing")->setText("1.25004");
        // setText does not emit editingFinished, so the signal is sent by hand, as if the operator
        // had left the field.
        emit f.child<QLineEdit>("le_wordSpacing")->editingFinished();
        QCOMPARE(f.undoSteps(), before + 1);
        QCOMPARE(f.stored().charSpace, 1.25);
        // Text that is not a number leaves the line spacing at 0.0.
        f.child<QLineEdit>("le_lineSpacing")->setText("abc");
        emit f.child<QLineEdit>("le_lineSpacing")->editingFinished();
        QCOMPARE(f.stored().rowSpace, 0.0);
        f.child<QLineEdit>("le_lineSpacing")->setText("0.5");
        emit f.child<QLineEdit>("le_lineSpacing")->editingFinished();
        // 0.5 has an exact float form, so the comparison holds even if the value passes through a
        // float on its way.
        QCOMPARE(f.stored().rowSpace, double(0.5f));
    }

    // Single-line fonts have no bold, no dot mode and no fill: one undo step takes the switch
    // back with the fill it turned off.
    void singleLineFontsDropBoldDotModeAndTheFillInOneStep()
    {
        if (FontMgr::instance()->installedFontList(kFontSingleType).empty())
            QSKIP("no single-line fonts installed");
        TextFixture f;
        FillParam fill;
        fill.layer[0].enabled = true;
        // The fill goes straight onto the shape, outside the page, so that the font switch has
        // something to turn off and the undo something to bring back.
        f.shape->setFillParam(fill);
        TextParam t;
        t.styleFlags |= TextParam::kStyleBold;
        f.show(t);
        // Entry 2 is point mode. The text starts bold, and this choice adds the dot bit, which the
        // switch to a single-line font must then remove.
        f.choose("cb_style", 2);
        QVERIFY(f.stored().styleFlags & TextParam::kStyleDot);
        // Taken after the point mode commit, so the one step expected below covers font, style
        // bits and fill together.
        const size_t before = f.undoSteps();
        f.choose("combo_fontType", 1);
        QCOMPARE(f.undoSteps(), before + 1);
        QVERIFY(f.stored().font);
        QCOMPARE(int(f.stored().font->kind()), int(kFontSingleType));
        // The list shrinks from three entries to two because point mode is not offered for
        // single-line fonts, and the selection falls back to the first entry.
        QCOMPARE(f.child<CComboBox>("cb_style")->count(), 2);
        QCOMPARE(f.child<CComboBox>("cb_style")->currentIndex(), 0);
        QCOMPARE(int(f.stored().styleFlags & (TextParam::kStyleBold | TextParam::kStyleDot)), 0);
        QVERIFY(!f.shape->getFillParam().isFillEnabled());
        f.scene->undo();
        QVERIFY(f.shape->getFillParam().isFillEnabled());
        // Entry 0 is the other font type; going back to it returns the third style entry.
        f.choose("combo_fontType", 0);
        QCOMPARE(f.child<CComboBox>("cb_style")->count(), 3);
        QCOMPARE(f.child<CComboBox>("cb_style")->itemText(2), QString("Point mode"));
    }

    // A style record that changes alignment or reading direction keeps the text's centre, in the
    // same undoable step; arrangement alone, or a text on an arc, does not move it.
    void styleRecordsKeepTheCentre_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("flipBits");
        QTest::addColumn<bool>("onArc");
        QTest::addColumn<bool>("keepsCentre");
        QTest::newRow("alignment") << int(kAlignLeft) << 0 << false << true;
        // The bits are flipped with exclusive or, so a row names the bits that change rather than
        // the final flags, and 0 leaves the direction as it was.
        QTest::newRow("right to left") << int(kAlignCenter) << int(TextParam::kStyleLeftToRight) << false << true;
        QTest::newRow("arrangement only") << int(kAlignCenter) << int(TextParam::kStyleVertical) << false << false;
        QTest::newRow("on an arc") << int(kAlignLeft) << 0 << true << false;
    }
    void styleRecordsKeepTheCentre()
    {
        QFETCH(int, align);
        QFETCH(int, flipBits);
        QFETCH(bool, onArc);
        QFETCH(bool, keepsCentre);
        // Two lines of unequal length make the alignment matter: the short second line sits
        // differently under the first when left-aligned than when centred.
        TextFixture f(L"ABCDEF\nG");
        if (onArc) {
            // The arc flag is set without a history step and the page is given the object again,
            // so that the record taken from the page below carries the flag.
            DS_Text record = f.object().dynamicCast<TextObject>()->prop();
            record.pathTextParam.pathFlags |= PathTextParam::kOnArc;
            TextObject::setProp(f.shape, record, nullptr);
            f.shape->generateLogicPath();
            f.page.setObject(f.object());
        }
        const RectF2d before = f.shape->range;
        const size_t steps = f.undoSteps();
        DS_Text record = f.page.record();
        record.textParam.alignType = CharAlignType(align);
        record.textParam.styleFlags ^= uint8_t(flipBits);
        // Doubling the character width changes the extent of the text, so the centre stays only if
        // the position is corrected. It also shows that the record reached the shape.
        record.textParam.charWidthScale = 2.0;
        f.page.slot_textproperty_changed(record);
        QCOMPARE(f.undoSteps(), steps + 1);
        QCOMPARE(f.stored().charWidthScale, 2.0);
        // The range is measured only after the path has been generated again from the new record;
        // the same is done after the undo below.
        f.shape->generateLogicPath();
        const RectF2d after = f.shape->range;
        if (keepsCentre) {
            QVERIFY(std::fabs((after.x + after.width / 2) - (before.x + before.width / 2)) < 0.01);
            QVERIFY(std::fabs((after.y + after.height / 2) - (before.y + before.height / 2)) < 0.01);
            // A single undo must bring back the old left edge, which proves that the move and the
            // new record share one history step.
            f.scene->undo();
            f.shape->generateLogicPath();
            QVERIFY(std::fabs(f.shape->range.x - before.x) < 0.01);
        }
    }

    void aCharacterTheFontLacksShowsThePromptWithoutACommit()
    {
        TextFixture f;
        TextParam t;
        t.font = FontMgr::instance()->installedFontList(kFontTrueType).front();
        f.show(t);
        const size_t before = f.undoSteps();
        auto* prompt = f.child<QLabel>("label_fontValidPrompt");
        // With the initial text "ABC" the installed font passes the check, so the prompt seen
        // later is due to the typed character.
        QVERIFY(f.page.checkQrTextFont());
        auto* content = f.page.findChild<QWidget*>("edit_content");
        QVERIFY(content != nullptr);
        content->setFocus();
        // A private-use character, which no installed font draws.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(0xE000)));
        // sendEvent delivers the key before it returns, so the prompt can be checked at once
        // without waiting.
        QApplication::sendEvent(content, &key);
        // The page is never shown here, so isVisible would be false in any case; isHidden reads
        // the label's own state.
        QVERIFY(!prompt->isHidden());
        QCOMPARE(f.undoSteps(), before);
    }

    // The warning blames the text only for characters that will not be drawn as the font draws
    // them. A font whose file cannot be read (a default font not installed here) draws its text
    // with the fallback fonts: "Hello" is drawn and gets no warning, a character no font has does.
    void theFontWarningShowsOnlyForCharactersNotDrawn_data()
    {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("warned");
        const QString privateUse(QChar(0xE000));
        QTest::newRow("installed font, Latin") << true << "Hello" << false;
        QTest::newRow("installed font, private-use character") << true << privateUse << true;
        QTest::newRow("unreadable font file, Latin") << false << "Hello" << false;
        // One character that cannot be drawn is enough for the warning, even after "Hi", which
        // can.
        QTest::newRow("unreadable font file, private-use character") << false << "Hi" + privateUse << true;
    }
    void theFontWarningShowsOnlyForCharactersNotDrawn()
    {
        QFETCH(bool, readable);
        QFETCH(QString, typed);
        QFETCH(bool, warned);
        TextFixture f;
        TextParam t;
        if (readable)
            t.font = FontMgr::instance()->installedFontList(kFontTrueType).front();
        else
            t.font = std::make_shared<FontEntity>(kFontTrueType, "Gone Sans", "Gone Sans",
                                                  "/nonexistent/fonts/GoneSans.ttf", 0);
        f.show(t);
        auto* content = f.page.findChild<QWidget*>("edit_content");
        QVERIFY(content != nullptr);
        content->setFocus();
        // Ctrl+A selects the initial text, so the typed characters replace "ABC" instead of being
        // added to it.
        QTest::keyClick(content, Qt::Key_A, Qt::ControlModifier);
        // Characters beyond ASCII arrive as a keyboard layout sends them: text without a key code.
        for (QChar c : typed) {
            // Qt's key codes for letters equal the capital's character code, so "h" is sent with
            // the code of "H" while the event text stays lower case.
            QKeyEvent key(QEvent::KeyPress, c.unicode() < 0x80 ? int(c.toUpper().unicode()) : 0, Qt::NoModifier,
                          QString(c));
            QApplication::sendEvent(content, &key);
        }
        auto* prompt = f.child<QLabel>("label_fontValidPrompt");
        QCOMPARE(!prompt->isHidden(), warned);
        // The check and the prompt must agree: it returns true exactly when no warning is shown.
        QCOMPARE(f.page.checkQrTextFont(), !warned);
    }

    void aPageWithoutAnObjectIgnoresEdits()
    {
        TextFixture f;
        // The shape stays in the scene and only the page lets go of it, so a stray commit would
        // still show in the step count or the stored height.
        f.page.setObject({});
        const size_t before = f.undoSteps();
        f.choose("cb_fontSize", 9);
        QTest::mouseClick(f.child<QCheckBox>("cb_vertical"), Qt::LeftButton);
        f.page.slot_textproperty_changed(DS_Text());
        QCOMPARE(f.undoSteps(), before);
        // 5 is the height the text was created with; entry 9 of the size list would have stored
        // 10.
        QCOMPARE(f.stored().charHeight, 5.0f);
    }

    void theFormsHiddenPartsAndPictures()
    {
        TextFixture f;
        QVERIFY(f.child<QWidget>("widget")->isHidden());
        QVERIFY(!f.child<QWidget>("widget")->isEnabled());
        QVERIFY(f.child<QWidget>("textStyleWidget")->isHidden());
        QVERIFY(f.child<QWidget>("pbtnMoreSettings")->isHidden());
        for (const char* name : {"fill.png", "font.png", "file_save.png"})
            QVERIFY2(QFile::exists(ternvale::Theme_ImageFilePath(QString::fromLatin1(name))), name);
        QCOMPARE(f.child<CComboBox>("combo_fontType")->count(), 2);
        // Twenty entries starting at 1 make 20 the largest size on offer, which is why a height of
        // 30 matches none.
        QCOMPARE(f.child<CComboBox>("cb_fontSize")->count(), 20);
    }

    void screenshot()
    {
        TextFixture f(L"Ternvale 2026");
        // The callback builds a new page on each call and hands over its ownership; the object
        // shown belongs to the fixture, which outlives the call. The returned list names what went
        // wrong and is empty on success.
        const QStringList wrong = AppScreens::saveInBothLanguages("TextWidget", [&f] {
            auto page = std::make_unique<TextWidget>();
            page->resize(240, 560);
            page->setObject(f.object());
            return page;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(" | ")));
    }

private:
    // The page the rows that show a record and commit one choice share: each row sets its own
    // record on a new document's object, which is all these rows read.
    TextWidget& sharedPage()
    {
        // Built on first use, so a run that selects only other tests does not pay for it. A
        // TextFixture given this page detaches its object at the end, leaving the page ready for
        // the next row.
        if (m_page == nullptr)
            m_page = std::make_unique<TextWidget>();
        return *m_page;
    }
    std::unique_ptr<TextWidget> m_page;
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file and
// not in a header.
APP_TEST_MAIN(TextPageTest)
#include "textPageTest.moc"
