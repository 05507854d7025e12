// Font-size model of the user interface (screen class, display ratio, the five offered sizes),
// text measuring in pixels, and the expansion of the run-time placeholders of style texts:
// $(FontSize), $(SmallFontSize), $(LargeFontSize), $(FontName), $(EmSize), $(THEMERES)/,
// $(OEMRES)/, per-screen sections (.SCREEN_4K/.SCREEN_2K/.SCREEN_1080 { ... }) and ": calc(...)".
#pragma once

#include <QList>
#include <QString>

namespace ternvale {

enum ScreenType { SCREEN_4K = 0, SCREEN_2K = 1, SCREEN_1080 = 2 };

// Logical DPI x device pixel ratio / 96 x 100 of the primary screen, truncated; computed and
// kept (100 until this has run).
int CalcScreeDisplayRatio();

// Builds the font model from the screen class and the display ratio, once.
void InitFontSizeModel();
int GetScreenType();
int GetDefaultFontSize();
// default - 6, default - 3, default, default + 3, default + 6.
const QList<int>& GetSupportFontSizeList();
// The offered size chosen in uicache.ini [UI] FontSize (index 0 to 4, anything else counts as 2).
int GetCurrentFontSize();

// Pixel height of one em at the current font; measured once.
int CalcOneEmSize();
// Pixel width of the text at the current font; measured on every call.
int CalcStringWidth(const QString& text);

// Expands the placeholders in place; `reduced` expands only the font placeholders.
void formalStyleString(QString& text, bool reduced);

// Unwraps every section of `marker` when `keep` is true and removes it otherwise.
void formalScreenSection(QString& text, const QString& marker, bool keep);

// Value of an arithmetic expression of numbers with + - * / (the usual precedence, unary signs,
// parentheses). Text after a number up to the next operator (a unit) is ignored and a missing
// operand counts as 0.
double GpxCalcExpression(const wchar_t* text);

// Forgets the display ratio, the font model and the em height (after a screen probe change).
void resetScreenModel();

}  // namespace ternvale
