// Font-size model, text measuring and the run-time placeholders of style texts.
#include "styleText.h"

#include "ScreenProbe.h"
#include "iniConfig.h"
#include "themeResources.h"

#include <QDebug>
#include <QHash>

#include <cmath>
#include <string>

namespace ternvale {

namespace {

// Derives the interface's font sizes from the screen, measures texts with them and expands the
// placeholders of style texts. The state sits in one static ScreenModel that fills on demand: the
// font getters build the sizes through InitFontSizeModel, and the em height and text widths are
// kept once measured. CalcScreeDisplayRatio has to run before the first of these getters, because
// a built model is not computed again for a later ratio. The measuring functions expand their own
// styles with formalStyleString in its reduced form, and the full form uses the em height in turn.
struct ScreenModel {
    int displayRatio = 100;
    int screenType = SCREEN_1080;
    // 0 means the model is not built yet; InitFontSizeModel() tests this.
    int defaultFontSize = 0;
    QList<int> supportedSizes;
    int emSize = 0;
    // Text widths by style and text: the panels ask for the same few texts again and again.
    QHash<QString, int> widths;
};

ScreenModel& model()
{
    static ScreenModel m;
    return m;
}

// Base font size in points by screen class (rows) and display-ratio bucket (columns: up to 100,
// 125, 150, 175, 200 percent).
const int kBaseFontSize[3][5] = {
    {18, 14, 12, 11, 10},  // 4K
    {12, 10, 9, 8, 7},     // 2K
    {10, 8, 7, 6, 5},      // 1080 and smaller
};

const char* const kDefaultFontName = "Microsoft YaHei";

QString currentFontName()
{
    return UiCache_Get("UI", "FontName", kDefaultFontName);
}

// Recursive-descent evaluation over a wide-character text.
class ExpressionParser {
public:
    // The text is not copied: it must end with a zero and outlive the parser.
    explicit ExpressionParser(const wchar_t* text) : p(text) {}

    // Adds the terms from left to right; term() has already consumed any * and /, so 2+3*4 gives
    // 14 and 10-4-3 gives 3. It returns at the first other character, which is how a closing
    // parenthesis gets back to factor().
    double expression()
    {
        double value = term();
        for (;;) {
            skipBlanks();
            if (*p == L'+') {
                ++p;
                value += term();
            } else if (*p == L'-') {
                ++p;
                value -= term();
            } else {
                return value;
            }
        }
    }

private:
    static bool isOperator(wchar_t c)
    {
        return c == L'+' || c == L'-' || c == L'*' || c == L'/' || c == L'(' || c == L')';
    }

    void skipBlanks()
    {
        while (*p == L' ' || *p == L'\t')
            ++p;
    }

    double term()
    {
        double value = factor();
        for (;;) {
            skipBlanks();
            if (*p == L'*') {
                ++p;
                value *= factor();
            } else if (*p == L'/') {
                ++p;
                value /= factor();
            } else {
                return value;
            }
        }
    }

    double factor()
    {
        skipBlanks();
        if (*p == L'-') {
            ++p;
            // Calling factor() again lets signs stack: --5 gives 5.
            return -factor();
        }
        if (*p == L'+') {
            ++p;
            return factor();
        }
        if (*p == L'(') {
            ++p;
            const double value = expression();
            skipBlanks();
            // A missing closing parenthesis is accepted: "(2+3" gives 5.
            if (*p == L')')
                ++p;
            return value;
        }
        return number();
    }

    // A decimal number (digits, a point, an exponent), read in the C locale whatever the
    // process locale; anything after it up to the next operator or blank is a unit and skipped.
    double number()
    {
        const wchar_t* start = p;
        while (*p >= L'0' && *p <= L'9')
            ++p;
        if (*p == L'.') {
            ++p;
            while (*p >= L'0' && *p <= L'9')
                ++p;
        }
        if (p != start && (*p == L'e' || *p == L'E')) {
            const wchar_t* mark = p;
            ++p;
            if (*p == L'+' || *p == L'-')
                ++p;
            if (*p >= L'0' && *p <= L'9') {
                while (*p >= L'0' && *p <= L'9')
                    ++p;
            } else {
                // An e without digits behind it starts a unit: for "2em" the position goes back to
                // the e, the value is 2 and "em" is skipped below.
                p = mark;
            }
        }
        const double value = QString::fromWCharArray(start, static_cast<int>(p - start)).toDouble();
        while (*p != L'\0' && *p != L' ' && *p != L'\t' && !isOperator(*p))
            ++p;
        return value;
    }

    const wchar_t* p;
};

// Replaces the first marker left in each pass; the number put in holds no marker, so the loop
// ends. "width: calc(10 + 2*3);" becomes "width: 16;", and fractions are cut off, so calc(7/2)
// gives 3.
void replaceCalculations(QString& text)
{
    const QString marker = ": calc(";
    for (int pos = text.indexOf(marker); pos >= 0; pos = text.indexOf(marker)) {
        const int valueStart = pos + 2;  // the "c" of "calc("
        int exprStart = pos + marker.size();
        while (exprStart < text.size() && (text[exprStart] == ' ' || text[exprStart] == '\t'))
            ++exprStart;
        const int close = text.indexOf(')', exprStart);
        const int exprEnd = close < 0 ? text.size() : close;
        const std::wstring expression = text.mid(exprStart, exprEnd - exprStart).toStdWString();
        const double value = GpxCalcExpression(expression.c_str());
        // A non-finite result (division by zero) has no integer; it is written as 0.
        const long long integer = std::isfinite(value) ? static_cast<long long>(value) : 0;
        const int replaceEnd = close < 0 ? text.size() : close + 1;
        text.replace(valueStart, replaceEnd - valueStart, QString::number(integer));
    }
}

}  // namespace

// The screen's own figures (ScreenProbe::displayDotsPerInch), which high-DPI scaling does not
// change: measured once the application object exists, with scaling on.
int CalcScreeDisplayRatio()
{
    const ScreenProbe& probe = ScreenProbe::current();
    // 120 dots per inch give 120 / 96 * 100 = 125.
    model().displayRatio = static_cast<int>(probe.displayDotsPerInch() / 96.0 * 100.0);
    return model().displayRatio;
}

void InitFontSizeModel()
{
    ScreenModel& m = model();
    if (m.defaultFontSize != 0)
        return;
    const QSize size = ScreenProbe::current().screenSize();
    // One side is enough for 4K, while 2K needs both: 2560x1080 counts as SCREEN_1080, as does
    // anything smaller. is1080 is used for the log only.
    const bool is4K = size.width() >= 3840 || size.height() >= 2160;
    const bool is2K = !is4K && size.width() >= 2560 && size.height() >= 1440;
    const bool is1080 = !is4K && !is2K && size.width() >= 1920 && size.height() >= 1080;
    m.screenType = is4K ? SCREEN_4K : (is2K ? SCREEN_2K : SCREEN_1080);
    qDebug() << "Screen:" << is4K << is2K << is1080 << ", ScreeDisplayRatio: " << m.displayRatio;

    // The ScreenType values serve as row numbers, so the enum and the table must keep the same
    // order.
    const int* row = kBaseFontSize[m.screenType];
    const int r = m.displayRatio;
    int base = 0;
    // A ratio between two columns takes the higher one: 2K at 130 percent reads the 150 column,
    // base 9, which makes the default 13 and the offered sizes 7, 10, 13, 16 and 19.
    if (r <= 100)
        base = row[0];
    else if (r <= 125)
        base = row[1];
    else if (r <= 150)
        base = row[2];
    else if (r <= 175)
        base = row[3];
    else if (r <= 200)
        base = row[4];
    else
        base = row[4] - 1;
    // The lowest possible base is 4, so the default is at least 8 and the smallest offered size at
    // least 2.
    m.defaultFontSize = base + 4;
    qDebug() << "DefaultFontSize: " << m.defaultFontSize;
    m.supportedSizes.clear();
    for (int step : {-6, -3, 0, 3, 6})
        m.supportedSizes.append(m.defaultFontSize + step);
}

int GetScreenType()
{
    InitFontSizeModel();
    return model().screenType;
}

int GetDefaultFontSize()
{
    InitFontSizeModel();
    return model().defaultFontSize;
}

// The reference points into the static model; resetScreenModel() empties the list behind it until
// the next build.
const QList<int>& GetSupportFontSizeList()
{
    InitFontSizeModel();
    return model().supportedSizes;
}

int GetCurrentFontSize()
{
    InitFontSizeModel();
    int index = UiCache_GetI("UI", "FontSize", 2);
    if (index < 0 || index > 4)
        index = 2;
    return model().supportedSizes.at(index);
}

// Measures an empty label whose height, minimum and maximum are all 1em, so its pixel height is
// the em itself.
int CalcOneEmSize()
{
    ScreenModel& m = model();
    if (m.emSize != 0)
        return m.emSize;
    QString style = "font-size: $(FontSize)pt; font-family: $(FontName); height:1em; min-height:1em;max-height:1em;";
    formalStyleString(style, true);
    m.emSize = ScreenProbe::current().measureLabel(style, QString()).height();
    qDebug() << "===========OneEmSize : " << m.emSize;
    return m.emSize;
}

int CalcStringWidth(const QString& text)
{
    QString style = "font-size: $(FontSize)pt; font-family: $(FontName);";
    formalStyleString(style, true);
    // The style names the font: another font or size is another entry.
    const QString key = style + QChar(0) + text;
    const auto known = model().widths.constFind(key);
    if (known != model().widths.constEnd())
        return *known;
    const int width = ScreenProbe::current().measureLabel(style, text).width();
    model().widths.insert(key, width);
    return width;
}

void formalStyleString(QString& text, bool reduced)
{
    const int f = GetCurrentFontSize();
    text.replace("$(FontSize)", QString::number(f));
    // The step shrinks for small fonts: 12 gives 10 but 11 also gives 10, and below, 10 gives 12
    // while 9 gives 10.
    text.replace("$(SmallFontSize)", QString::number(f >= 12 ? f - 2 : f - 1));
    text.replace("$(LargeFontSize)", QString::number(f >= 10 ? f + 2 : f + 1));
    text.replace("$(FontName)", currentFontName());
    if (reduced)
        return;
    // Without this check the argument of replace() would be evaluated, and a label possibly
    // measured, for texts that do not use the em.
    if (text.contains("$(EmSize)"))
        text.replace("$(EmSize)", QString::number(CalcOneEmSize()));
    text.replace("$(THEMERES)/", Theme_ImageFilePath(""));
    text.replace("$(OEMRES)/", OEMRes_FilePath(""));

    const int screen = GetScreenType();
    formalScreenSection(text, ".SCREEN_4K", screen == SCREEN_4K);
    formalScreenSection(text, ".SCREEN_2K", screen == SCREEN_2K);
    formalScreenSection(text, ".SCREEN_1080", screen == SCREEN_1080);

    // Comes last because the expressions may hold placeholders: calc($(EmSize)*2) can be read only
    // once the em is a number.
    replaceCalculations(text);
}

// Counts braces from the marker's opening one to its partner, so rules nested in a section stay
// whole: a kept ".SCREEN_2K{QLabel{x}}" becomes "QLabel{x}". A section without its closing brace
// ends the search and stays as it is.
void formalScreenSection(QString& text, const QString& marker, bool keep)
{
    int from = 0;
    for (;;) {
        const int start = text.indexOf(marker, from);
        if (start < 0)
            return;
        const int open = text.indexOf('{', start + marker.size());
        if (open < 0)
            return;
        int depth = 0;
        int close = -1;
        for (int i = open; i < text.size(); ++i) {
            if (text[i] == '{') {
                ++depth;
            } else if (text[i] == '}') {
                if (--depth == 0) {
                    close = i;
                    break;
                }
            }
        }
        if (close < 0)
            return;
        if (keep) {
            // The closing brace goes first; removing the front part would shift it away from
            // `close`.
            text.remove(close, 1);
            text.remove(start, open - start + 1);
        } else {
            text.remove(start, close - start + 1);
        }
        // The unwrapped content, or the text behind a removed section, now begins at `start`, so
        // an adjoining section is found too.
        from = start;
    }
}

double GpxCalcExpression(const wchar_t* text)
{
    if (text == nullptr)
        return 0;
    // Whatever follows a complete expression is ignored: "2)3" gives 2.
    return ExpressionParser(text).expression();
}

void resetScreenModel()
{
    // The ratio falls back to 100 as well, so CalcScreeDisplayRatio() must run again before the
    // sizes are next asked for.
    model() = ScreenModel();
}

}  // namespace ternvale
