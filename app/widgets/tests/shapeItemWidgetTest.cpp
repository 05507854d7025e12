// The object list row: one-line elided names with the full name kept in the tooltip, the
// light pictures of a selected row, toggles that report the operator's clicks to the object
// list but not the list's own updates, the name font, and the row's look in both languages.
#include "foundation/loadStyleFile.h"
#include "foundation/styleText.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"
#include "widgets/ShapeItemOwner.h"
#include "widgets/ShapeItemWidget.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// Records what the rows hand to the object list.
struct RecordingOwner : ShapeItemOwner {
    // Registers itself as the owner that rows report to, and takes itself out again on destruction
    // so that no later click reaches a dead object. Declare it before the rows, so that it
    // outlives them.
    RecordingOwner() { setInstance(this); }
    ~RecordingOwner() override { setInstance(nullptr); }
    // Both reports go into one list, marked 'h' or 'l', which keeps the order of clicks across the
    // two toggles.
    void HiddenShapeItem(ShapeItemWidget* row, bool hidden) override { calls.push_back({row, 'h', hidden}); }
    void LockShapeItem(ShapeItemWidget* row, bool lock) override { calls.push_back({row, 'l', lock}); }
    // The state is the value passed along: true means hide for 'h' and lock for 'l'.
    struct Call {
        ShapeItemWidget* row;
        char what;
        bool state;
    };
    std::vector<Call> calls;
};

// Finds a child by type and object name and gives nullptr when there is none.
// formHasTheNamesTheThemeAddresses() checks these names; the other tests use the result unchecked.
QLabel* label(ShapeItemWidget& row, const char* name) { return row.findChild<QLabel*>(name); }
QPushButton* button(ShapeItemWidget& row, const char* name) { return row.findChild<QPushButton*>(name); }

// Turns a bare picture name into the theme's full path, so "lock_select" asks for
// "lock_select.png".
QString picture(const char* name) { return ternvale::Theme_ImageFilePath(QString(name) + ".png"); }

}  // namespace

class ShapeItemWidgetTest : public QObject {
    Q_OBJECT
private slots:
    // Style sheets and findChild() reach the parts of a row by these object names and the "class"
    // property, so renaming one in the form breaks the look without any compile error.
    void formHasTheNamesTheThemeAddresses()
    {
        ShapeItemWidget row(nullptr);
        QCOMPARE(row.objectName(), QString("ShapeItemWidget"));
        for (const char* name : {"label_icon", "label_name", "label_type"})
            QVERIFY2(label(row, name) != nullptr, name);
        for (const char* name : {"btn_hidden", "btn_lock"}) {
            QVERIFY2(button(row, name) != nullptr, name);
            QVERIFY(button(row, name)->isCheckable());
            QCOMPARE(button(row, name)->property("class").toString(), QString("labelbutton"));
        }
        // A subclass of QWidget does not draw a style sheet background by itself; this attribute
        // makes it do so.
        QVERIFY(row.testAttribute(Qt::WA_StyledBackground));
        QCOMPARE(row.m_listMark, 0);
        QVERIFY(!row.selected());
    }

    void theThemeHasEveryTogglePicture()
    {
        // Four names, each plain and with "_white", make eight files. A failure names only the
        // base picture, not the variant.
        for (const char* name : {"visible_on", "visible_off", "lock_select", "unlock_select"})
            for (const char* variant : {"", "_white"})
                QVERIFY2(QFileInfo::exists(picture(qPrintable(QString(name) + variant))), name);
    }

    void aNameShowsOnOneLineElidedToTheWidth()
    {
        // A row inside a list, which gives it the list's width.
        QWidget list;
        list.resize(420, 60);
        auto* row = new ShapeItemWidget(nullptr, &list);
        // As the object list fills a row: pictures first, which fix the toggles' sizes.
        row->setIconUrl(picture("GRAPHIC_Text"));
        row->setHidden(false);
        row->setLock(false);
        // The list has no layout, so the row keeps the width set by hand. The test narrows it from
        // 400 to 200 and later returns to 400.
        row->setGeometry(0, 0, 400, 35);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Each line break becomes one space in the label, while the tooltip keeps the name
        // unchanged, breaks included.
        const QString name = "first line\nsecond\rthird";
        row->setNameLabel(name);
        QCOMPARE(row->getNameLabel(), QString("first line second third"));
        QCOMPARE(label(*row, "label_name")->toolTip(), name);

        // Thirty characters repeated four times make 120, meant to be too long for the label even
        // at the full row width.
        const QString longName = QString("a very long name of an object ").repeated(4);
        row->setNameLabel(longName);
        const QString wide = row->getNameLabel();
        // 0x2026 is the single ellipsis character, not three dots.
        QVERIFY(wide.endsWith(QChar(0x2026)));
        row->resize(200, 35);
        // The label may get its new width only when later events are handled, so the check is
        // retried. Only the lengths are compared, since the exact cut depends on the font.
        QTRY_VERIFY(row->getNameLabel().size() < wide.size());
        QVERIFY(row->getNameLabel().endsWith(QChar(0x2026)));
        // Widening again shows more, since the full name is kept.
        row->resize(400, 35);
        QTRY_COMPARE(row->getNameLabel(), wide);
        QCOMPARE(label(*row, "label_name")->toolTip(), longName);
    }

    void selectionSwitchesEveryPictureOnce()
    {
        ShapeItemWidget row(nullptr);
        row.setIconUrl(picture("GRAPHIC_Rectangle"));
        row.setHidden(true);
        // Despite its name isSelected() sets the state; selected() reads it. The light picture has
        // "_white" before the extension, so GRAPHIC_Rectangle.png becomes
        // GRAPHIC_Rectangle_white.png.
        row.isSelected(true);
        QCOMPARE(row.iconUrl(), picture("GRAPHIC_Rectangle_white"));
        // Selecting a selected row again must not add a second "_white" or a second "selected"
        // word.
        row.isSelected(true);
        QCOMPARE(row.iconUrl(), picture("GRAPHIC_Rectangle_white"));
        // The property is a list of words separated by spaces. Splitting it ignores stray spaces,
        // and comparing the whole list proves that the word is there exactly once.
        QCOMPARE(row.property("class").toString().split(' ', Qt::SkipEmptyParts), QStringList({"selected"}));
        row.isSelected(false);
        QCOMPARE(row.iconUrl(), picture("GRAPHIC_Rectangle"));
        QVERIFY(!row.property("class").toString().contains("selected"));

        // An icon that is light already stays as it is when selected.
        ShapeItemWidget light(nullptr);
        light.setIconUrl(picture("GRAPHIC_Text_white"));
        light.isSelected(true);
        QCOMPARE(light.iconUrl(), picture("GRAPHIC_Text_white"));
    }

    void togglesReportTheOperatorsClicksOnly()
    {
        // Declared before the row, so it is registered for the row's whole life.
        RecordingOwner owner;
        ShapeItemWidget row(nullptr);
        // The row is shown because the clicks need a visible target, and because isVisible() at
        // the end would be false for any button of a row never shown.
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The list's own updates change the state without calling back.
        row.setHidden(true);
        row.setLock(true);
        QVERIFY(button(row, "btn_hidden")->isChecked() && button(row, "btn_lock")->isChecked());
        QVERIFY(owner.calls.empty());

        // The click flips the state, so the row is first made visible again and the report must
        // say true. The lock is still on from above, so its click must report false.
        row.setHidden(false);
        QTest::mouseClick(button(row, "btn_hidden"), Qt::LeftButton);
        QCOMPARE(owner.calls.size(), size_t(1));
        QCOMPARE(owner.calls[0].row, &row);
        QCOMPARE(owner.calls[0].what, 'h');
        QVERIFY(owner.calls[0].state);  // hide
        QTest::mouseClick(button(row, "btn_lock"), Qt::LeftButton);
        QCOMPARE(owner.calls.size(), size_t(2));
        QCOMPARE(owner.calls[1].what, 'l');
        QVERIFY(!owner.calls[1].state);  // unlock

        // A hidden button hides without reporting anything.
        row.setLockVisible(false);
        QVERIFY(!button(row, "btn_lock")->isVisible());
        QCOMPARE(owner.calls.size(), size_t(2));
    }

    void theNameFontIsTheTextsOwn()
    {
        ShapeItemWidget row(nullptr);
        row.setFontName("DejaVu Serif");
        // The font goes into the label's own style sheet. With an empty name the rule stays but
        // names no family, so the label is left with the font it gets from elsewhere.
        QCOMPARE(label(row, "label_name")->styleSheet(), QString("QLabel {font-family:DejaVu Serif;}"));
        row.setFontName(QString());
        QCOMPARE(label(row, "label_name")->styleSheet(), QString("QLabel {}"));
    }

    void screenshotInBothLanguages()
    {
        // The builder looks up the current language itself, picks its texts by it and hands over a
        // newly built list. Whatever comes back in "wrong" fails the test.
        const QStringList wrong = AppScreens::saveInBothLanguages("objectListRows", [] {
            const bool chinese = CUiPropertyObj::getCurrentLanguage() == "tr_chs";
            auto list = std::make_unique<QWidget>();
            list->setObjectName("objectList");
            // Set on the list, the sheet also applies to the rows, which are its children.
            list->setStyleSheet(ternvale::loadStyleFile(ternvale::Theme_QssFilePath("main.qss")));
            auto* layout = new QVBoxLayout(list.get());
            // Without margins and spacing the rows touch, so the height given to the list below is
            // exactly the sum of theirs.
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(0);
            struct Row {
                const char* icon;
                QString name;
                bool hidden, lock, selected;
            };
            // The three rows cover the plain look, a selected row with a long name, and a row both
            // hidden and locked.
            const std::vector<Row> rows = {
                {"GRAPHIC_Rectangle", chinese ? QString::fromUtf8("矩形1") : QString("Rectangle1"), false, false, false},
                {"GRAPHIC_Text", chinese ? QString::fromUtf8("你好，世界：一段很长的文本名称") : QString("Hello, world: a text with a long name"), false, false, true},
                {"GRAPHIC_Rectangle", chinese ? QString::fromUtf8("矩形2") : QString("Rectangle2"), true, true, false},
            };
            for (const Row& r : rows) {
                auto* row = new ShapeItemWidget(nullptr, list.get());
                // The height follows the font: with an em size of 12 a row is 18 + 8 = 26 high and
                // the list 3 * 26 = 78.
                row->setFixedHeight(int(1.5 * ternvale::CalcOneEmSize()) + 8);
                row->setNameLabel(r.name);
                row->setIconUrl(picture(r.icon));
                row->setTypeString(chinese ? QString::fromUtf8("红光") : QString("Red light"));
                row->setHidden(r.hidden);
                row->setLock(r.lock);
                // Comes after setIconUrl(), so the selection finds a picture to switch to its
                // light one.
                row->isSelected(r.selected);
                layout->addWidget(row);
            }
            // The 3 is the number of entries in rows and the height formula repeats the one for a
            // row; change them together.
            list->resize(278, 3 * (int(1.5 * ternvale::CalcOneEmSize()) + 8));
            return list;
        });
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }
};

APP_TEST_MAIN(ShapeItemWidgetTest)
#include "shapeItemWidgetTest.moc"
