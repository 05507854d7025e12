// Font-size model by screen, the placeholders of style texts (font sizes, resource folders,
// screen sections, calc()), and loading a theme sheet end to end.
#include "appTestMain.h"

#include "foundation/ScreenProbe.h"
#include "foundation/iniConfig.h"
#include "foundation/loadStyleFile.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "qtutils/QsseFileLoader.h"

#include <QDir>
#include <QColor>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace ternvale;

namespace {

// A screen of fixed size and density whose label measurements are counted.
class FixedScreen : public ScreenProbe {
public:
    // The default em of 17 is the number behind the expected pixel values of the expand and
    // loadStyleFile tests; change it and those texts change too.
    FixedScreen(QSize size, qreal dpi, qreal ratio, int em = 17) : size(size), dpi(dpi), ratio(ratio), em(em) {}
    QSize screenSize() const override { return size; }
    qreal logicalDotsPerInch() const override { return dpi; }
    qreal logicalDotsPerInchX() const override { return dpi; }
    qreal logicalDotsPerInchY() const override { return dpi; }
    qreal devicePixelRatio() const override { return ratio; }
    // The ratio is folded in here: 96 dots at a ratio of 2.0 give 192, twice the usual 96, which
    // belongs to the 200 % row of the font model.
    qreal displayDotsPerInch() const override { return dpi * ratio; }
    QSize measureLabel(const QString& styleSheet, const QString& text) const override
    {
        ++measures;
        lastStyle = styleSheet;
        // The width depends on the number of characters alone (10 pixels each, so "abc" is 30) and
        // the height on em alone. The style has no influence, so tests tell a new measurement by
        // the counter and not by the size.
        return QSize(10 * text.size(), em);
    }

    QSize size;
    qreal dpi;
    qreal ratio;
    int em;
    // Mutable because measureLabel is const in the interface yet has to record its calls.
    mutable int measures = 0;
    mutable QString lastStyle;
};

// Makes missing parent folders and replaces old content. A failed QVERIFY returns from this helper
// only, so the calling test is marked as failed but runs on. The file is closed when the function
// ends, so a caller can read it back at once.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

}  // namespace

// The tests share three things that outlive a single slot: the installed screen probe, the UI
// cache with its font name and size, and the application's style sheet and palette. Tests that
// change the size or the application's look put them back, the size to index 2, the middle one,
// which the expected 14 pt texts rely on.
class StyleTextTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // A font size saved by an earlier run would shift the expected numbers, so the stored
        // cache goes before the first value is set.
        QFile::remove(UiCache_FilePath());
        UiCache_Set("UI", "FontName", "TestFont");
    }

    // Runs after every test function and every data row. The fixed screens are locals of the
    // tests, so leaving one installed would keep a pointer to a dead object; null brings back the
    // real measurement.
    void cleanup() { ScreenProbe::install(nullptr); }

    // The display ratio is the density against 96: 120 gives 125, 168 gives 175, and a pixel ratio
    // of 2.0 at 96 gives 200. The screen types are 0 for 4K, 1 for 2K and 2 for 1080 and whatever
    // is smaller. On a 1080 screen the default size falls as the scaling rises: 14, 11, 10 and 8
    // at 100, 150, 175 and 225 %.
    void fontModel_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<qreal>("pixelRatio");
        QTest::addColumn<int>("displayRatio");
        QTest::addColumn<int>("screenType");
        QTest::addColumn<int>("defaultSize");
        QTest::newRow("1080 at 100%") << QSize(1920, 1080) << 96.0 << 1.0 << 100 << 2 << 14;
        QTest::newRow("4K at 200%") << QSize(3840, 2160) << 96.0 << 2.0 << 200 << 0 << 14;
        QTest::newRow("4K at 100%") << QSize(3840, 2160) << 96.0 << 1.0 << 100 << 0 << 22;
        QTest::newRow("4K by height alone") << QSize(3000, 2160) << 96.0 << 1.0 << 100 << 0 << 22;
        QTest::newRow("2K at 125%") << QSize(2560, 1440) << 120.0 << 1.0 << 125 << 1 << 14;
        // The width of a 2K screen is not enough: with a height of 1080 it still counts as type 2,
        // and so uses the 1080 sections of a style sheet.
        QTest::newRow("wide but short is 1080") << QSize(2560, 1080) << 96.0 << 1.0 << 100 << 2 << 14;
        QTest::newRow("1080 at 150%") << QSize(1920, 1080) << 144.0 << 1.0 << 150 << 2 << 11;
        QTest::newRow("1080 at 175%") << QSize(1920, 1080) << 168.0 << 1.0 << 175 << 2 << 10;
        QTest::newRow("1080 at 225%") << QSize(1920, 1080) << 216.0 << 1.0 << 225 << 2 << 8;
        QTest::newRow("small screen as 1080") << QSize(1366, 768) << 96.0 << 1.0 << 100 << 2 << 14;
    }
    void fontModel()
    {
        QFETCH(QSize, size);
        QFETCH(qreal, dpi);
        QFETCH(qreal, pixelRatio);
        QFETCH(int, displayRatio);
        QFETCH(int, screenType);
        QFETCH(int, defaultSize);
        FixedScreen screen(size, dpi, pixelRatio);
        ScreenProbe::install(&screen);
        QCOMPARE(CalcScreeDisplayRatio(), displayRatio);
        QCOMPARE(GetScreenType(), screenType);
        QCOMPARE(GetDefaultFontSize(), defaultSize);
        // The five sizes on offer lie 3 points apart around the default, so 14 gives 8, 11, 14,
        // 17, 20 and a default of 8 gives 2, 5, 8, 11, 14.
        const QList<int> expected{defaultSize - 6, defaultSize - 3, defaultSize, defaultSize + 3, defaultSize + 6};
        QCOMPARE(GetSupportFontSizeList(), expected);
    }

    // The stored value is an index into the five supported sizes, not a size: on this screen 0
    // means 8 and 4 means 20. An index outside 0 to 4 falls back to the middle size, 14, and is
    // not clamped to the nearest end.
    void chosenFontSize_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expected");
        QTest::newRow("smallest") << 0 << 8;
        QTest::newRow("largest") << 4 << 20;
        QTest::newRow("out of range counts as middle") << 7 << 14;
        QTest::newRow("negative counts as middle") << -1 << 14;
    }
    void chosenFontSize()
    {
        QFETCH(int, index);
        QFETCH(int, expected);
        FixedScreen screen(QSize(1920, 1080), 96, 1);
        ScreenProbe::install(&screen);
        UiCache_Set("UI", "FontSize", index);
        QCOMPARE(GetCurrentFontSize(), expected);
        // The cache outlives this test, so the middle size is put back for the tests that expect
        // 14.
        UiCache_Set("UI", "FontSize", 2);
    }

    // On a 1080 screen at 100 % with the middle size: F = 14, one em = 17 pixels.
    void expand_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("font size") << "font-size: $(FontSize)pt; b: $(FontSize)" << "font-size: 14pt; b: 14";
        // Small and large lie 2 points either side of the current size, unlike the 3-point steps
        // of the list of supported sizes.
        QTest::newRow("small and large") << "$(SmallFontSize) $(LargeFontSize)" << "12 16";
        QTest::newRow("font name") << "font-family: $(FontName);" << "font-family: TestFont;";
        // The placeholder is replaced before calc() is worked out: $(EmSize) becomes 17, and 17 *
        // 2 gives 34. The unit behind the closing parenthesis is kept.
        QTest::newRow("em size in calc") << "min-height: calc($(EmSize) * 2)px;" << "min-height: 34px;";
        // Plain left-to-right reckoning would give 9 here and 2 in the next row; both must come to
        // 7.
        QTest::newRow("precedence") << "width: calc(1+2*3)" << "width: 7";
        QTest::newRow("precedence, division first") << "width: calc(10-6/2)" << "width: 7";
        // Operators of equal rank group from the left: (10-2)-3 is 5, while grouping from the
        // right would give 11.
        QTest::newRow("left to right") << "width: calc(10-2-3)" << "width: 5";
        QTest::newRow("single number") << "width: calc(5)" << "width: 5";
        QTest::newRow("truncated division") << "width: calc(7/2)" << "width: 3";
        // -3.5 becomes -3; rounding down would give -4.
        QTest::newRow("truncated towards zero") << "width: calc(-7/2)" << "width: -3";
        QTest::newRow("unary minus") << "width: calc(2*-3)" << "width: -6";
        QTest::newRow("leading minus") << "width: calc(-5+3)" << "width: -2";
        QTest::newRow("units ignored") << "width: calc(10px * 2)" << "width: 20";
        QTest::newRow("blanks and tabs") << "width: calc( \t4 * 2 )" << "width: 8";
        QTest::newRow("division by zero") << "width: calc(8/0)" << "width: 0";
        // calc( is only recognised with a blank in front of it, so this text must come through
        // untouched.
        QTest::newRow("no blank after colon") << "width:calc(10*2)" << "width:calc(10*2)";
        QTest::newRow("several") << "a: calc(1+1); b: calc(2*2);" << "a: 2; b: 4;";
        // Without a closing parenthesis the expression runs to the end of the text.
        QTest::newRow("no closing parenthesis") << "width: calc(3*4" << "width: 12";
        QTest::newRow("this screen's section unwrapped")
            << ".SCREEN_1080 { QPushButton { padding: 8px; } } X" << " QPushButton { padding: 8px; }  X";
        // Removal goes to the brace that matches the section's own, past the inner pair of B { },
        // and leaves the blanks outside the section alone: "A ", "C " and "D" remain.
        QTest::newRow("other screens' sections removed")
            << "A .SCREEN_4K { B { b: 1; } }C .SCREEN_2K{x}D" << "A C D";
        QTest::newRow("mixed sections") << ".SCREEN_2K{x}.SCREEN_1080{y}.SCREEN_2K{z}" << "y";
        // The outer section is unwrapped and its content is searched again, so the inner 4K
        // section goes. The two blanks in front of b are the ones that stood either side of it.
        QTest::newRow("section inside a kept section") << ".SCREEN_1080 { .SCREEN_4K { a } b }" << "  b ";
        // The brace must follow the marker; the pair in front of it does not count, and a marker
        // with none is left as text.
        QTest::newRow("marker without a brace stays") << "A {x} .SCREEN_4K" << "A {x} .SCREEN_4K";
        QTest::newRow("unclosed section stays") << "B .SCREEN_4K { unclosed" << "B .SCREEN_4K { unclosed";
    }
    void expand()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        FixedScreen screen(QSize(1920, 1080), 96, 1);
        ScreenProbe::install(&screen);
        // False asks for the full expansion; true, as in reducedExpandsOnlyFonts, stops after the
        // font placeholders.
        formalStyleString(text, false);
        QCOMPARE(text, expected);
    }

    void expandResourceFolders()
    {
        QString text = "image: url($(THEMERES)/a.png); logo: $(OEMRES)/splash.jpg;";
        formalStyleString(text, false);
        // The expected text is built with the application's own path functions, so the test holds
        // wherever the resources lie. It also fixes that the placeholder plus "/a.png" names the
        // same file as Theme_ImageFilePath("a.png").
        QCOMPARE(text, "image: url(" + Theme_ImageFilePath("a.png") + "); logo: " + OEMRes_FilePath("splash.jpg") + ";");
    }

    void reducedExpandsOnlyFonts()
    {
        FixedScreen screen(QSize(1920, 1080), 96, 1);
        ScreenProbe::install(&screen);
        QString text = "$(FontSize) $(FontName) $(EmSize) $(THEMERES)/ .SCREEN_4K {x} w: calc(1+1)";
        formalStyleString(text, true);
        QCOMPARE(text, QString("14 TestFont $(EmSize) $(THEMERES)/ .SCREEN_4K {x} w: calc(1+1)"));
        // Since $(EmSize) stays as it is, the reduced form must not cost a label measurement
        // either.
        QCOMPARE(screen.measures, 0);
    }

    void emSizeMeasuredOnce()
    {
        // An em of 21 instead of the default 17 shows that the result really comes from the probe
        // and is not a constant.
        FixedScreen screen(QSize(1920, 1080), 96, 1, 21);
        ScreenProbe::install(&screen);
        QCOMPARE(CalcOneEmSize(), 21);
        QCOMPARE(CalcOneEmSize(), 21);
        QCOMPARE(screen.measures, 1);
        // The em is found by measuring a label whose height is pinned to 1em in the current font,
        // so the style text has to carry both the size and the font name.
        QCOMPARE(screen.lastStyle,
                 QString("font-size: 14pt; font-family: TestFont; height:1em; min-height:1em;max-height:1em;"));
        QCOMPARE(CalcStringWidth("abc"), 30);
        QCOMPARE(CalcStringWidth("abc"), 30);
        QCOMPARE(screen.measures, 2);  // a text is measured once
        QCOMPARE(CalcStringWidth("abcd"), 40);
        QCOMPARE(screen.measures, 3);
        // Another font size is measured anew.
        UiCache_Set("UI", "FontSize", 0);
        // The width is 30 again because the fixed screen ignores the style; only the counter, now
        // 4, shows that the size kept for the 14 pt font was not reused.
        QCOMPARE(CalcStringWidth("abc"), 30);
        QCOMPARE(screen.measures, 4);
        QVERIFY2(screen.lastStyle.startsWith(QString("font-size: %1pt;").arg(GetCurrentFontSize())),
                 qPrintable(screen.lastStyle));
        UiCache_Set("UI", "FontSize", 2);
        // A probe installed anew measures anew.
        ScreenProbe::install(&screen);
        QCOMPARE(CalcStringWidth("abc"), 30);
        // Installing a probe drops the remembered sizes even when it is the same object, so a
        // fifth measurement is made.
        QCOMPARE(screen.measures, 5);
    }

    // The real measurement on the offscreen platform: only plausibility can be checked.
    void realMeasurement()
    {
        ScreenProbe::install(nullptr);
        QVERIFY(CalcOneEmSize() > 0);
        QVERIFY(CalcStringWidth("WWWWWWWW") > CalcStringWidth("W"));
    }

    // Measurements one after another, long and short texts, fonts and an application style
    // sheet that pads labels: each the size a label gets in a window made for it alone, and no
    // window is left showing.
    void measurementsInTurnMatchAWindowOfTheirOwn()
    {
        ScreenProbe::install(nullptr);
        const QString appSheet = qApp->styleSheet();
        // The padding makes a label 14 pixels wider and 6 higher, so a measurement that missed the
        // application's sheet would not match.
        qApp->setStyleSheet(QStringLiteral("QLabel { padding: 3px 7px; }"));
        // Long and short texts, fonts and a fixed height take turns, so a size, style or text left
        // over from the previous measurement would show up as a difference in the next.
        const QList<QPair<QString, QString>> cases = {
            {"font-size: 9pt;", "WWWWWWWWWWWWWWWW"},
            {"font-size: 9pt;", "i"},
            {"font-size: 9pt;", ""},
            {"font-size: 20pt; font-family: DejaVu Serif;", "Mark"},
            {"font-size: 12pt; height:1em; min-height:1em;max-height:1em;", ""},
            {"font-size: 12pt;", "Line one\nline two"},
            {"", "no style"},
        };
        for (const auto& [style, text] : cases) {
            QWidget window(nullptr, Qt::Tool);
            auto* layout = new QVBoxLayout(&window);
            auto* label = new QLabel(text, &window);
            layout->addWidget(label);
            window.move(-200, -200);
            window.show();
            // The style is set on a label already shown, so it has to be polished and the window
            // adjusted before the geometry is read; otherwise the layout could still hold the size
            // from before the style.
            label->setStyleSheet(style);
            label->ensurePolished();
            window.adjustSize();
            const QRect own = label->geometry();
            window.close();
            const QSize measured = ScreenProbe::current().measureLabel(style, text);
            QVERIFY2(measured == own.size(), qPrintable(QString("%1 / %2: %3x%4 against %5x%6")
                                                            .arg(style, text)
                                                            .arg(measured.width())
                                                            .arg(measured.height())
                                                            .arg(own.width())
                                                            .arg(own.height())));
        }
        // The test's own windows are destroyed at the end of each round, so a visible top-level
        // widget found here was left by the measurement.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->metaObject()->className()));
        qApp->setStyleSheet(appSheet);
    }

    // The theme's text colours given as the application's palette colour every kind of widget,
    // enabled and disabled, as the rules "QWidget { color }" and "QWidget:disabled { color }"
    // coloured it under the application's style sheet.
    void theThemeTextPaletteColoursWidgetsAsTheRulesDid()
    {
        const QString shipped = QString(APP_RES_DIR) + "/ui/theme/default/qss/main.qss";
        QFile file(shipped);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString sheet = QString::fromUtf8(file.readAll());
        // Takes the text between the colon and the semicolon at the first match, or an empty
        // string when the name is missing. The name is escaped because $ is an anchor in a regular
        // expression; matched literally, it also keeps $TextColor from being found inside
        // $DisabledTextColor.
        const auto value = [&sheet](const char* name) {
            const QRegularExpression line(QRegularExpression::escape(QString(name)) + R"(\s*:\s*([^;]*);)");
            return line.match(sheet).captured(1).trimmed();
        };
        const QString text = value("$TextColor");
        const QString disabled = value("$DisabledTextColor");
        QVERIFY(!text.isEmpty() && !disabled.isEmpty());
        // With equal colours, a mix-up of the enabled and disabled text would pass unnoticed.
        QVERIFY(ColorFromString(text) != ColorFromString(disabled));
        const QString appSheet = qApp->styleSheet();
        const QPalette appPalette = QApplication::palette();
        // A failing QVERIFY or QCOMPARE returns from the function at once; the guard still gives
        // the later tests the application's own sheet and palette.
        auto restore = qScopeGuard([&] {
            qApp->setStyleSheet(appSheet);
            QApplication::setPalette(appPalette);
        });
        // Builds new widgets on each call, so nothing from the previous colouring carries over.
        // The list holds 120 entries: 5 widgets, 2 states, 3 colour groups and 4 roles, in a fixed
        // order so that two lists can be compared entry by entry.
        const auto colours = [] {
            QWidget window;
            auto* layout = new QVBoxLayout(&window);
            // Created without a parent; adding them to the layout hands them to the window, which
            // deletes them when it goes out of scope.
            QList<QWidget*> widgets{new QLabel("label"), new QPushButton("button"), new QLineEdit("edit"),
                                    new QCheckBox("check"), new QComboBox()};
            QStringList seen;
            for (bool enabled : {true, false}) {
                for (QWidget* widget : widgets) {
                    layout->addWidget(widget);
                    widget->setEnabled(enabled);
                }
                window.ensurePolished();
                for (QWidget* widget : widgets) {
                    widget->ensurePolished();
                    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                        for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text,
                                                         QPalette::PlaceholderText})
                            seen << QStringLiteral("%1 %2 %3 %4: %5")
                                        .arg(widget->metaObject()->className())
                                        .arg(enabled)
                                        .arg(int(group))
                                        .arg(int(role))
                                        .arg(widget->palette().color(group, role).name(QColor::HexArgb));
                }
            }
            return seen;
        };
        // The padding rule stands in this sheet and in the next one, so buttons are drawn through
        // a style sheet both times and the two lists differ only in where the colours come from.
        qApp->setStyleSheet(QStringLiteral("QWidget { color: %1; } QWidget:disabled { color: %2; } "
                                           "QPushButton { padding: 2px; }")
                                .arg(text, disabled));
        const QStringList byRules = colours();
        // The colour rules have to go before the palette is tried, as a style sheet's colour would
        // win over the palette and hide a wrong one.
        qApp->setStyleSheet(QStringLiteral("QPushButton { padding: 2px; }"));
        QMap<QString, QString> variables;
        QVERIFY(!loadStyleFile(shipped, &variables).isEmpty());
        QApplication::setPalette(themeTextPalette(appPalette, variables));
        const QStringList byPalette = colours();
        QCOMPARE(byPalette, byRules);
        // Two equal lists could both be uncoloured. The first entry belongs to the enabled label
        // in the active group, so it must end in the theme's text colour.
        QVERIFY(byRules.first().endsWith(ColorFromString(text).name(QColor::HexArgb)));
        // A sheet without the colours leaves the palette as it was.
        QMap<QString, QString> none;
        // A file that cannot be read gives an empty sheet and no colours in the map, which is the
        // case the palette function has to take without changing anything.
        QVERIFY(loadStyleFile(QStringLiteral("/nonexistent/main.qss"), &none).isEmpty());
        QCOMPARE(themeTextPalette(appPalette, none), appPalette);
    }

    // This is the evaluator called directly, with fractions kept; the cutting to whole numbers
    // seen in the calc() rows is not part of it. Text that is no number counts as 0, and a minus
    // after an operator is a sign, so 3--2 is 3-(-2), which is 5.
    void expression_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("not a number") << "abc" << 0.0;
        QTest::newRow("missing left operand") << "*3" << 0.0;
        QTest::newRow("fraction") << ".5*4" << 2.0;
        QTest::newRow("exponent") << "1e2/4" << 25.0;
        QTest::newRow("parentheses") << "(1+2)*3" << 9.0;
        QTest::newRow("mixed") << "2+3*4-10/5" << 12.0;
        QTest::newRow("double negative") << "3--2" << 5.0;
    }
    void expression()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        const std::wstring wide = text.toStdWString();
        QCOMPARE(GpxCalcExpression(wide.c_str()), expected);
    }

    void loadStyleFileEndToEnd()
    {
        FixedScreen screen(QSize(1920, 1080), 96, 1);
        ScreenProbe::install(&screen);
        QTemporaryDir dir;
        writeFile(dir.filePath("main.qss"), "@import \"vars.qss\";\nQWidget { font-size: $(FontSize)pt; color: $fg; }\n");
        writeFile(dir.filePath("vars.qss"), "$fg: rgba(#102030, 0.5);\nQLabel { min-height: calc($(EmSize) * 2)px; }\n");
        // The imported file's rules come first, in place of the @import line, and the $fg line
        // itself leaves no trace. The variable is defined in vars.qss yet used in main.qss.
        // #102030 turns into its decimal parts 16, 32, 48, and 17 * 2 gives the 34 pixels.
        QCOMPARE(loadStyleFile(dir.filePath("main.qss")),
                 QString("QLabel { min-height: 34px; }\nQWidget { font-size: 14pt; color: rgba(16, 32, 48, 0.5); }\n"));
        QCOMPARE(loadStyleFile(dir.filePath("missing.qss")), QString());
    }

    // The shipped default theme loads cleanly and defines every value the application reads.
    void shippedThemeLoads()
    {
        const QString theme = QString(APP_RES_DIR) + "/ui/theme/default/qss";
        Qsse::QsseFileLoader loader(theme);
        QVERIFY(!loader.loadStyleSheet("main.qss").isEmpty());
        // A sheet can load and still have produced messages, so a non-empty result alone is not
        // enough; the messages are printed if there are any.
        QVERIFY2(loader.messages().isEmpty(), qPrintable(loader.messages().join(" | ")));
        QFile file(theme + "/main.qss");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The names are searched in the raw text of main.qss with the colon directly behind them,
        // so a value moved to an imported file, or written with a blank before the colon, fails
        // this check.
        for (const char* name : {"$MainWindowBorderColor", "$TitleBarHeight", "$MainViewPageRadius", "$AxisLineColor",
                                 "$AxisTextColor", "$AxisShadeColor", "$MainViewBgColor", "$MainViewPageColor",
                                 "$AxisLineFlags", "$TopEditToolLabelAlign"})
            QVERIFY2(text.contains(QString(name) + ":"), name);
    }

    // The grid of the work area is drawn in the axis line colour over the page: on the shipped
    // theme it must stand out from the page (a contrast ratio of at least 1.5, by the relative
    // luminance of sRGB colours), not fade into it.
    void shippedThemeGridIsVisibleOnThePage()
    {
        QFile file(QString(APP_RES_DIR) + "/ui/theme/default/qss/main.qss");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        auto value = [&](const char* name) {
            const QRegularExpression line(QRegularExpression::escape(QString(name)) + R"(\s*:\s*([^;]*);)");
            return line.match(text).captured(1).trimmed();
        };
        const QColor grid = ternvale::ColorFromString(value("$AxisLineColor"));
        const QColor page = ternvale::ColorFromString(value("$MainViewPageColor"));
        const QColor ground = ternvale::ColorFromString(value("$MainViewBgColor"));
        QVERIFY(grid.isValid() && page.isValid() && ground.isValid());
        // Blends one channel of a translucent colour over an opaque one: a page value of 1.0 with
        // alpha 0.25 over 0.2 gives 0.25 + 0.15 = 0.4. The grid is thus compared with the page as
        // it looks over the work area's ground.
        auto over = [](double top, double alpha, double below) { return top * alpha + below * (1 - alpha); };
        const QColor shown = QColor::fromRgbF(over(page.redF(), page.alphaF(), ground.redF()),
                                              over(page.greenF(), page.alphaF(), ground.greenF()),
                                              over(page.blueF(), page.alphaF(), ground.blueF()));
        // Gives 0 for black and 1 for white. The channels are made linear before they are
        // weighted, because sRGB values are not proportional to light.
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        // The page stands above the line, so the grid has to be the darker of the two: a lighter
        // grid gives a ratio below 1 and fails, however well it stands out. Equal colours give
        // exactly 1.
        const double ratio = (luminance(shown) + 0.05) / (luminance(grid) + 0.05);
        QVERIFY2(ratio >= 1.5, qPrintable(QString("grid %1 on page %2: %3").arg(grid.name(), shown.name()).arg(ratio)));
    }

    // On the shipped theme a control that cannot be used shows its text apart from one that
    // can (a contrast ratio of at least 1.5 between the two colours), so a user sees which
    // fields of a dialog apply before trying them.
    void shippedThemeGreysDisabledControls_data()
    {
        QTest::addColumn<QString>("kind");
        // The row's text picks the class in the test's chain of comparisons, which takes a line
        // edit for whatever it does not name; a new kind needs a branch there as well.
        for (const char* kind : {"QLabel", "QPushButton", "QComboBox", "QCheckBox", "QLineEdit"})
            QTest::newRow(kind) << QString(kind);
    }
    void shippedThemeGreysDisabledControls()
    {
        QFETCH(QString, kind);
        QMap<QString, QString> variables;
        const QString sheet = loadStyleFile(QString(APP_RES_DIR) + "/ui/theme/default/qss/main.qss", &variables);
        QVERIFY(!sheet.isEmpty());
        QWidget host;
        // As the application applies the theme: its sheet and its text colours.
        host.setStyleSheet(sheet);
        host.setPalette(themeTextPalette(host.palette(), variables));
        QWidget* control = nullptr;
        if (kind == "QLabel")
            control = new QLabel("Marking method", &host);
        else if (kind == "QPushButton")
            control = new QPushButton("Test", &host);
        else if (kind == "QComboBox")
            control = new QComboBox(&host);
        else if (kind == "QCheckBox")
            control = new QCheckBox("Power follow", &host);
        else
            control = new QLineEdit("0.200", &host);
        control->setEnabled(false);
        // The control is never shown, so it has to be polished by hand; only then are the sheet's
        // colours worked into the palette read below.
        control->ensurePolished();
        const QPalette::ColorRole role = control->foregroundRole();
        // Both colours come from the palette of the one disabled control, told apart by the colour
        // group, in the role the control itself names for its foreground.
        const QColor usable = control->palette().color(QPalette::Active, role);
        const QColor unusable = control->palette().color(QPalette::Disabled, role);
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
        };
        // Sorted by brightness, so the ratio is at least 1 whether the theme greys a text towards
        // light or towards dark.
        const double lighter = std::max(luminance(usable), luminance(unusable)) + 0.05;
        const double darker = std::min(luminance(usable), luminance(unusable)) + 0.05;
        QVERIFY2(lighter / darker >= 1.5, qPrintable(QString("%1: enabled %2, disabled %3")
                                                         .arg(kind, usable.name(), unusable.name())));
    }

    // Checks that the shipped files agree with each other: the OEM named in app.ini has a folder
    // with its own oem.ini beside the common one, and each of the ThemeNum entries, Theme0
    // onwards, leads to a folder with style sheets.
    void shippedIniFiles()
    {
        const QString app = QString(APP_RES_DIR) + "/ui/app.ini";
        QCOMPARE(IniConfig_Get(app, "UI", "DocExtensionName", ""), QString("qazt"));
        const QString oem = IniConfig_Get(app, "UI", "OEM", "");
        QVERIFY(!oem.isEmpty());
        QVERIFY(QFile::exists(QString(APP_RES_DIR) + "/ui/OEM/" + oem + "/oem.ini"));
        QVERIFY(QFile::exists(QString(APP_RES_DIR) + "/ui/OEM/oem.ini"));
        const int themes = IniConfig_GetI(app, "UI", "ThemeNum", 0);
        QVERIFY(themes >= 1);
        for (int i = 0; i < themes; ++i) {
            const QString entry = IniConfig_Get(app, "Theme", QString("Theme%1").arg(i), "");
            // The folder is the part before the first bar, so an entry "a|b" gives "a"; an entry
            // without a bar is taken whole.
            const QString folder = entry.section('|', 0, 0);
            QVERIFY2(QDir(QString(APP_RES_DIR) + "/ui/theme/" + folder + "/qss").exists(), qPrintable(entry));
        }
    }
};

APP_TEST_MAIN(StyleTextTest)
#include "styleTextTest.moc"
