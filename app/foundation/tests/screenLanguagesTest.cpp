// The two-language screenshot check that every window's test uses: texts that pass through the
// catalogues pass it in both languages; a text that bypasses them is reported in the language it
// does not belong to.
#include "appTestMain.h"

#include "foundation/Translate.h"
#include "screenLanguages.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A window whose texts come from the built-in catalogues, plus an optional text that bypasses them.
std::unique_ptr<QWidget> probeWindow(const QString& extra)
{
    // The widgets start without a parent; the layout hands them to the window, so deleting the
    // window frees them all. The translations are looked up here, while building, so the language
    // must be set before the call. saveInBothLanguages does that and builds a fresh window for
    // each language.
    auto window = std::make_unique<QWidget>();
    // The catalogue key is itself Chinese. translate() returns the key when it finds no
    // translation, so a missing English entry would show up in the English run as Chinese text.
    window->setWindowTitle(QCoreApplication::translate("Zelk_ToolbarParts", "帮助"));
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(new QLabel(Translate::cancelString()));
    layout->addWidget(new QPushButton(QCoreApplication::translate("Zelk_ToolbarParts", "分享到社区")));
    // An empty extra adds no label, which leaves a window made of catalogue texts alone.
    if (!extra.isEmpty())
        layout->addWidget(new QLabel(extra));
    return window;
}

}  // namespace

// Tests the screen checks against small windows built to hold one known fault or none. The first
// slot goes through saveInBothLanguages and so covers both languages and the saved pictures; the
// later ones call cjkTexts, clippedTexts or blankButtonsAndTitles directly. Slots that measure
// texts wait until their window is exposed, because widths and positions are settled only then. Qt
// Test pairs each slot with the _data slot of the same name.
class ScreenLanguagesTest : public QObject {
    Q_OBJECT
private slots:
    void findsTextsInTheWrongLanguage_data()
    {
        QTest::addColumn<QString>("extra");
        // Holds the complete list of findings for both languages, so a cut text or a blank button
        // in the probe window would fail the row as well.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("all through the catalogues") << QString() << QStringList();
        // Reported in one language only: hasCjk flags it in the English run, while the Chinese run
        // flags nothing but texts that are a source text in a Chinese catalogue. The empty quotes
        // are the label's object name, which is not set.
        QTest::newRow("Chinese text without a translation")
            << QString::fromUtf8("\xe6\x9c\xaa\xe7\xbf\xbb\xe8\xaf\x91")
            << QStringList{QString::fromUtf8("English probe: QLabel '': \xe6\x9c\xaa\xe7\xbf\xbb\xe8\xaf\x91")};
        // The reverse case: no Chinese characters, so the English run passes it, but it is a
        // catalogue source text and so counts as untranslated in the Chinese run.
        QTest::newRow("English text the Chinese catalogue has, not passed through it")
            << "Cancel" << QStringList{"Chinese probe: QLabel '': Cancel"};
        // Neither Chinese nor a catalogue source text, so no run can tell that it was not
        // translated.
        QTest::newRow("English text no catalogue has") << "ID" << QStringList();
    }
    void findsTextsInTheWrongLanguage()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, expected);
        // The lambda may capture by reference because it is called, once per language, before
        // saveInBothLanguages returns.
        QCOMPARE(AppScreens::saveInBothLanguages("probe", [&] { return probeWindow(extra); }), expected);
        QVERIFY(QFile::exists(QStringLiteral(APP_SCREENS_DIR "/probe.png")));
        QVERIFY(QFile::exists(QStringLiteral(APP_SCREENS_DIR "/probe_zh_CN.png")));
    }

    void walksTitlesTabsItemsAndActions()
    {
        // Never shown: cjkTexts reads the texts without asking whether a widget is visible.
        QWidget window;
        window.setWindowTitle(QString::fromUtf8("\xe6\xa0\x87\xe9\xa2\x98"));
        auto* combo = new QComboBox(&window);
        combo->addItems({"mm", QString::fromUtf8("\xe6\xaf\xab\xe7\xb1\xb3")});
        auto* tabs = new QTabWidget(&window);
        // The text is found on the QTabBar inside the tab widget, which findChildren reaches like
        // any other child.
        tabs->addTab(new QWidget, QString::fromUtf8("\xe9\xa1\xb5"));
        auto* edit = new QLineEdit(QString::fromUtf8("\xe7\x94\xa8\xe6\x88\xb7"), &window);  // typed: data
        edit->setObjectName("typed");
        window.addAction(new QAction(QString::fromUtf8("\xe5\x8a\xa8\xe4\xbd\x9c"), &window));
        // The four are the window title, the second combo item, the tab and the action. "mm" has
        // no Chinese characters, and the typed text is left out because only a field's placeholder
        // is read.
        QCOMPARE(AppScreens::cjkTexts(&window).size(), 4);
    }

    // Each kind of widget in room enough shows nothing; squeezed to 30 pixels, its text is
    // reported as cut.
    void findsCutTexts_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"label", "button", "check box", "radio button", "list", "field", "header"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void findsCutTexts()
    {
        QFETCH(QString, kind);
        // The text has a ">" but no tag, so a label does not take it for rich text, which
        // clippedTexts would skip. It has no "&" or line break either, so its full width is what
        // is measured.
        const QString text = QStringLiteral("-9999.000 Down--->Up");
        const auto build = [&](int width) {
            auto window = std::make_unique<QWidget>();
            QWidget* shown = nullptr;
            if (kind == "label")
                shown = new QLabel(text);
            else if (kind == "button")
                shown = new QPushButton(text);
            else if (kind == "check box")
                shown = new QCheckBox(text);
            else if (kind == "radio button")
                shown = new QRadioButton(text);
            else if (kind == "list") {
                auto* combo = new QComboBox;
                // The first item added to an empty combo box becomes the current one; with no
                // current item the box would be skipped.
                combo->addItem(text);
                shown = combo;
            } else if (kind == "field") {
                auto* field = new QLineEdit(text);
                // Without this the field counts as typed text, which can scroll, and is skipped.
                field->setReadOnly(true);  // a value the program shows
                shown = field;
            } else {
                auto* table = new QTableWidget(1, 1);
                table->setHorizontalHeaderItem(0, new QTableWidgetItem(text));
                // A header is measured by its section size less the margins, not by the table's
                // width, so the section itself is squeezed.
                table->horizontalHeader()->resizeSection(0, width);
                table->setFixedWidth(width + 60);
                shown = table;
            }
            // Done before the window is shown, so that the widget appears with it and is deleted
            // with it. No layout is used, as one could change the widget's size or place.
            shown->setParent(window.get());
            shown->setObjectName("shown");
            if (kind != "header")
                shown->setFixedWidth(width);
            // Wider than the widget in every case (the table adds 60 pixels, the window 80), so
            // the window's edge cuts nothing and only the widget's own room is tested.
            window->resize(width + 80, 200);
            window->show();
            return window;
        };
        const auto wide = build(400);
        QVERIFY(QTest::qWaitForWindowExposed(wide.get()));
        QCOMPARE(AppScreens::clippedTexts(wide.get()), QStringList());
        const auto narrow = build(30);
        QVERIFY(QTest::qWaitForWindowExposed(narrow.get()));
        const QStringList cut = AppScreens::clippedTexts(narrow.get());
        // Also guards the next line: a failed comparison leaves the slot before cut[0] is read
        // from an empty list.
        QCOMPARE(cut.size(), 1);
        // Looks for the text only, since the finding also carries pixel counts that depend on the
        // font.
        QVERIFY2(cut[0].contains(text), qPrintable(cut[0]));
    }

    // Rows of lists, trees and tables: a row narrower than its text is cut; a picture in the row
    // takes its room from the text; a list that scrolls sideways shows the rest of the row.
    void findsCutRows_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("narrow");
        QTest::addColumn<bool>("cut");
        QTest::newRow("list") << "list" << 60 << true;
        // The 0 is not a width: build() then works out the list's width from the text.
        QTest::newRow("list, room for the text only") << "list with picture" << 0 << true;
        QTest::newRow("list scrolling sideways") << "scrolling list" << 60 << false;
        QTest::newRow("tree, child of an expanded row") << "tree" << 80 << true;
        QTest::newRow("table cell") << "table" << 40 << true;
        // The 200 becomes a column of 200 / 2 + 20 = 120 pixels, too narrow for one line, but the
        // row is high enough for the wrapping exemption.
        QTest::newRow("table cell of two lines' height, wrapping") << "tall table" << 200 << false;
    }
    void findsCutRows()
    {
        QFETCH(QString, kind);
        QFETCH(int, narrow);
        QFETCH(bool, cut);
        const QString text = QStringLiteral("Synchronize parameter library");
        QPixmap red(32, 32);
        red.fill(Qt::red);
        const auto build = [&](int width) {
            auto window = std::make_unique<QWidget>();
            QAbstractItemView* view = nullptr;
            const int textWidth = window->fontMetrics().horizontalAdvance(text);
            // endsWith covers "list" and "scrolling list"; "list with picture" ends differently
            // and needs its own comparison.
            if (kind.endsWith("list") || kind == "list with picture") {
                auto* list = new QListWidget(window.get());
                auto* item = new QListWidgetItem(text, list);
                if (kind == "list with picture") {
                    list->setIconSize(QSize(32, 32));
                    item->setIcon(QIcon(red));
                }
                // With the bar off the list cannot scroll sideways, so clippedRows counts what
                // lies past the viewport as lost. The scrolling list keeps the default policy, and
                // its bar's range above 0 is what clears it.
                if (kind != "scrolling list")
                    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                // The narrow list has room for the text and its margins, not for a picture.
                list->setFixedWidth(width == 0 ? textWidth + 2 * list->frameWidth() + 12 : width);
                view = list;
            } else if (kind == "tree") {
                auto* tree = new QTreeWidget(window.get());
                // A hidden header is skipped, so its own caption cannot add a finding.
                tree->setHeaderHidden(true);
                auto* parent = new QTreeWidgetItem(tree, {QStringLiteral("Pens")});
                new QTreeWidgetItem(parent, {text});
                // clippedRows steps through the rows the tree displays, so the child is checked
                // only while its parent is expanded.
                tree->expandAll();
                tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
                tree->setFixedWidth(width);
                view = tree;
            } else {
                auto* table = new QTableWidget(1, 1, window.get());
                table->setItem(0, 0, new QTableWidgetItem(text));
                table->setColumnWidth(0, kind == "tall table" ? width / 2 + 20 : width);
                // A plain row of 24 pixels is below two lines for any line spacing above 12, so it
                // is checked even though tables wrap by default; three line spacings always exceed
                // the two-line limit.
                table->setRowHeight(0, kind == "tall table" ? 3 * table->fontMetrics().lineSpacing() : 24);
                // Wider than the widest column, 400, so the viewport's edge does not cut the cell
                // and its own width decides.
                table->setFixedWidth(600);
                view = table;
            }
            view->move(0, 0);
            view->setFixedHeight(150);
            window->resize(640, 200);
            window->show();
            return window;
        };
        const auto wide = build(400);
        QVERIFY(QTest::qWaitForWindowExposed(wide.get()));
        QCOMPARE(AppScreens::clippedTexts(wide.get()), QStringList());
        const auto squeezed = build(narrow);
        QVERIFY(QTest::qWaitForWindowExposed(squeezed.get()));
        const QStringList found = AppScreens::clippedTexts(squeezed.get());
        QCOMPARE(found.size(), cut ? 1 : 0);
        // The row without a cut has an empty list, where found[0] must not be read.
        if (cut)
            QVERIFY2(found[0].contains(text), qPrintable(found[0]));
    }

    // A page wider than the panel it sits in loses its right part: texts there are cut too.
    void findsTextsCutByTheirPanel()
    {
        QWidget window;
        window.resize(120, 60);
        auto* label = new QLabel(QStringLiteral("TrueType Font, then more"), &window);
        // The label alone has ample room, 400 pixels, but the window shows 120 of them:
        // cutAtTheRight gives 400 - 120 = 280, which leaves 120 for the text.
        label->setGeometry(0, 0, 400, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(AppScreens::clippedTexts(&window).size(), 1);
        // The same 120 pixels hold the short text, so being cut by the panel is not a fault unless
        // text is lost.
        label->setText(QStringLiteral("Font"));
        QCOMPARE(AppScreens::clippedTexts(&window), QStringList());
    }

    // A caption under a picture has the button's whole width; beside it, the picture's room is
    // taken from the text.
    void pictureButtonsGiveTheirTextTheRoomTheStyleDoes_data()
    {
        // The style travels as a plain int and is cast back when it is set on the button.
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("cut");
        QTest::newRow("under the picture") << int(Qt::ToolButtonTextUnderIcon) << false;
        QTest::newRow("beside the picture") << int(Qt::ToolButtonTextBesideIcon) << true;
        QTest::newRow("text only") << int(Qt::ToolButtonTextOnly) << false;
    }
    void pictureButtonsGiveTheirTextTheRoomTheStyleDoes()
    {
        QFETCH(int, style);
        QFETCH(bool, cut);
        QWidget window;
        QPixmap red(32, 32);
        red.fill(Qt::red);
        auto* button = new QToolButton(&window);
        button->setIcon(QIcon(red));
        button->setIconSize(QSize(32, 32));
        button->setText(QStringLiteral("Cropping"));
        button->setToolButtonStyle(Qt::ToolButtonStyle(style));
        // Must follow setText, as the width comes from the caption. With 12 pixels to spare, the
        // caption fits when the picture takes no width; beside the 32-pixel picture it is 20
        // pixels short.
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(button->text()) + 12);
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(AppScreens::clippedTexts(&window).size(), cut ? 1 : 0);
    }

    // A lamp whose style draws no caption shows no text to cut.
    void captionsTheStyleDoesNotDrawAreNotCut()
    {
        QWidget window;
        auto* lamp = new QToolButton(&window);
        lamp->setText(QStringLiteral("Right limit"));
        lamp->setFixedWidth(16);
        window.resize(100, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // First shows that the 16-pixel button is reported while its caption is drawn, so that the
        // empty result below is due to the colour alone.
        QCOMPARE(AppScreens::clippedTexts(&window).size(), 1);
        // The check reads the button's palette, so the style sheet's colour has to arrive there
        // with alpha 0.
        lamp->setStyleSheet(QStringLiteral("QToolButton { color: transparent; }"));
        QCOMPARE(AppScreens::clippedTexts(&window), QStringList());
    }

    // What a scroll area has scrolled wholly out of sight is not cut; what its edge runs through is.
    void scrolledAwayIsNotCutButAnEdgeThroughATextIs()
    {
        QScrollArea area;
        area.resize(200, 80);
        auto* strip = new QWidget;
        strip->setFixedSize(600, 40);
        auto* near = new QLabel(QStringLiteral("Position (mm)"), strip);
        // Runs from 150 to 270 across the area's edge at 200, so at least 70 of its 120 pixels are
        // hidden.
        near->setGeometry(150, 0, 120, 20);
        auto* far = new QLabel(QStringLiteral("Not logged in"), strip);
        // Starts at 450, wholly past the viewport, so scrolledOutOfSight leaves it out.
        far->setGeometry(450, 0, 120, 20);
        // Puts the strip under the area's viewport, the parent that scrolledOutOfSight looks for,
        // and makes the area its owner.
        area.setWidget(strip);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        const QStringList cut = AppScreens::clippedTexts(&area);
        QCOMPARE(cut.size(), 1);
        QVERIFY2(cut[0].contains(QStringLiteral("Position (mm)")), qPrintable(cut[0]));
    }

    void findsBlankButtonsPicturesThatDoNotLoadAndUntitledDialogs()
    {
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* blank = new QToolButton;
        blank->setObjectName("blank");
        auto* broken = new QToolButton;
        broken->setObjectName("broken");
        broken->setIcon(QIcon(QStringLiteral(APP_SCREENS_DIR "/no-such-picture.png")));
        // The caption does not excuse the picture: an icon that is set but yields no pixels is
        // reported before the text is looked at.
        broken->setText("Go");
        auto* bare = new QToolButton;
        bare->setObjectName("bare");
        bare->setText("Fill");
        // This style makes the missing picture a fault; with a text-only style the caption would
        // be enough.
        bare->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        QPixmap red(16, 16);
        red.fill(Qt::red);
        auto* pictured = new QToolButton;
        pictured->setIcon(QIcon(red));
        auto* hidden = new QPushButton;
        for (QWidget* w : std::initializer_list<QWidget*>{blank, broken, bare, pictured, hidden})
            layout->addWidget(w);
        // It has neither text nor picture and would be reported if it were not hidden.
        hidden->hide();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QStringList found = AppScreens::blankButtonsAndTitles(&dialog);
        // Makes the comparison independent of the order in which the buttons are found.
        found.sort();
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(found, (QStringList{"QDialog '': no window title", "QToolButton 'bare': its picture is missing",
                                     "QToolButton 'blank': shows neither text nor picture",
                                     "QToolButton 'broken': its picture gives no pixels"}));
        // Each fault is now mended in turn, on the same shown dialog, and the list must become
        // empty.
        dialog.setWindowTitle("Titled");
        blank->setText("Stop");
        broken->setIcon(QIcon(red));
        bare->setIcon(QIcon(red));
        QCOMPARE(AppScreens::blankButtonsAndTitles(&dialog), QStringList());
    }
};

// The class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included at
// the end of that file.
APP_TEST_MAIN(ScreenLanguagesTest)
#include "screenLanguagesTest.moc"
