// Text entities: the text style table, fonts, the formatting codes of DXF texts, and the
// placement of single-line, multi-line and arc-aligned texts. The formatting codes are
// scanned by hand, in one linear pass per code: texts of multi-line records run to megabytes,
// which recursive regular-expression matching does not survive.
#include "dxfload/dxfAdapter.h"

#include "shape/fontMgr.h"
#include "shape/shapeMgr.h"
#include "shape/textEntity.h"
#include "utils/codec.h"
#include "utils/logger.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

constexpr const char* kModule = "dxfload";
constexpr const char* kShapeName = "new shape";
constexpr const char* kStandardStyle = "STANDARD";

// Anchor of single-line texts: bottom left (anchor types run top left to bottom right).
constexpr uint8_t kAnchorBottomLeft = 6;
// Multi-line texts without a reference width may widen this much beyond their height scale.
constexpr double kMTextWidthAllowance = 1.5;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void trimEnd(std::string& s) {
    size_t n = s.size();
    while (n > 0 && isSpace(s[n - 1])) --n;
    s.resize(n);
}

// Replaces, left to right, every match of a pattern; match(text, i) gives the length of the
// match at i, 0 for none.
std::string replaceMatches(const std::string& text, const std::function<size_t(const std::string&, size_t)>& match,
                           const std::string& replacement) {
    // Every code begins with one of these; most texts hold none and pass unchanged.
    if (text.find_first_of("\\|") == std::string::npos) return text;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t n = text[i] == '\\' || text[i] == '|' ? match(text, i) : 0;
        if (n > 0) {
            out += replacement;
            i += n;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// Where the next character at or after from satisfies test, remembered between calls of
// one scan whose starting points only grow (so every scan stays linear).
class NextOf {
public:
    explicit NextOf(bool (*test)(char)) : m_test(test) {}
    size_t at(const std::string& s, size_t from) {
        if (m_known && m_from <= from && (m_pos >= from)) return m_pos;
        m_from = from;
        m_known = true;
        m_pos = from;
        while (m_pos < s.size() && !m_test(s[m_pos])) ++m_pos;
        return m_pos;
    }

private:
    bool (*m_test)(char);
    bool m_known = false;
    size_t m_from = 0;
    size_t m_pos = 0;
};

bool isSemicolon(char c) { return c == ';'; }
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// "\\<tag>\S+?;": the tag, at least one character that is no blank, up to the first ";".
std::function<size_t(const std::string&, size_t)> lazyToSemicolonNoSpace(const char* tag) {
    auto semicolon = std::make_shared<NextOf>(&isSemicolon);
    auto blank = std::make_shared<NextOf>(&isSpace);
    const std::string t = tag;
    return [t, semicolon, blank](const std::string& s, size_t i) -> size_t {
        if (s.compare(i, t.size(), t) != 0) return 0;
        const size_t q = i + t.size();
        if (q >= s.size()) return 0;
        const size_t end = semicolon->at(s, q + 1);
        if (end >= s.size() || blank->at(s, q) < end) return 0;
        return end + 1 - i;
    };
}

// "\\<tag>.*?;": the tag, then anything but a line end, up to the first ";".
std::function<size_t(const std::string&, size_t)> lazyToSemicolonOnLine(const std::string& tag,
                                                                      const std::string& alternatives = "") {
    auto semicolon = std::make_shared<NextOf>(&isSemicolon);
    auto lineEnd = std::make_shared<NextOf>(&isLineEnd);
    return [tag, alternatives, semicolon, lineEnd](const std::string& s, size_t i) -> size_t {
        size_t q;
        if (!alternatives.empty()) {
            // "\\[f|F]": a backslash and one of the characters.
            if (s[i] != '\\' || i + 1 >= s.size() || alternatives.find(s[i + 1]) == std::string::npos) return 0;
            q = i + 2;
        } else {
            if (s.compare(i, tag.size(), tag) != 0) return 0;
            q = i + tag.size();
        }
        const size_t end = semicolon->at(s, q);
        if (end >= s.size() || lineEnd->at(s, q) < end) return 0;
        return end + 1 - i;
    };
}

// "<tag>\d+" (at least one digit, as many as follow) or "<tag>\d" (exactly one), then
// optionally a required suffix.
std::function<size_t(const std::string&, size_t)> digitsCode(const std::string& tag, bool oneDigit,
                                                           const std::string& suffix = "") {
    return [tag, oneDigit, suffix](const std::string& s, size_t i) -> size_t {
        if (s.compare(i, tag.size(), tag) != 0) return 0;
        size_t q = i + tag.size();
        const size_t first = q;
        while (q < s.size() && isDigit(s[q]) && (!oneDigit || q == first)) ++q;
        if (q == first) return 0;
        if (!suffix.empty()) {
            if (s.compare(q, suffix.size(), suffix) != 0) return 0;
            q += suffix.size();
        }
        return q - i;
    };
}

// "\\T\d+\.\d+;": tracking.
size_t trackingCode(const std::string& s, size_t i) {
    if (s.compare(i, 2, "\\T") != 0) return 0;
    size_t q = i + 2;
    const size_t a = q;
    while (q < s.size() && isDigit(s[q])) ++q;
    if (q == a || q >= s.size() || s[q] != '.') return 0;
    const size_t b = ++q;
    while (q < s.size() && isDigit(s[q])) ++q;
    if (q == b || q >= s.size() || s[q] != ';') return 0;
    return q + 1 - i;
}

// Pass 2: braces go, escaped braces stay, "\U+XXXX" becomes its character. A "\U+" without
// four hexadecimal digits after it stays as it is.
std::string unescape(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '{' || c == '}') {
            ++i;
            continue;
        }
        if (c == '\\' && i + 1 < s.size()) {
            const char next = s[i + 1];
            if (next == '{' || next == '}') {
                out += next;
                i += 2;
                continue;
            }
            if (next == 'U' && i + 6 < s.size() && s[i + 2] == '+' && isHex(s[i + 3]) && isHex(s[i + 4]) &&
                isHex(s[i + 5]) && isHex(s[i + 6])) {
                const wchar_t code = static_cast<wchar_t>(std::stoul(s.substr(i + 3, 4), nullptr, 16));
                std::string utf8;
                if (utils::codec::unicode2Utf8(std::wstring(1, code), utf8) == 0) out += utf8;
                i += 7;
                continue;
            }
        }
        out += c;
        ++i;
    }
    return out;
}

std::wstring wide(const std::string& utf8) {
    std::wstring w;
    if (utils::codec::utf82Unicode(utf8, w) != 0) w.clear();
    return w;
}

bool finite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

// ---- styles and fonts ----------------------------------------------------------------------

std::string dxfAdapter::normalisedStyle(const std::string& style) {
    if (style.empty()) return kStandardStyle;
    if (style.size() == 8) {
        std::string upper = style;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        if (upper == kStandardStyle) return kStandardStyle;
    }
    return style;
}

void dxfAdapter::addXDataString(int code, const std::string& value) {
    if (code == 1000 && m_entityState == kStateTextStyle) m_styleFontName = value;
}

void dxfAdapter::addTextStyle(const DL_StyleData& data) {
    m_entityState = kStateTextStyle;
    const std::string name = data.name.empty() ? data.name : normalisedStyle(data.name);
    if (m_textStyles.count(name)) {
        utils::Logger(utils::kLogWarn, kModule).printf("addTextStyle same name fail");
        return;
    }
    DL_StyleData style = data;
    if (style.primaryFontFile.empty()) style.primaryFontFile = m_styleFontName;
    if (!style.bigFontFile.empty()) style.primaryFontFile = style.bigFontFile;
    m_textStyles.emplace(name, style);
}

bool dxfAdapter::getFontName(const std::string& text, std::string& fontName, bool& isShx) {
    isShx = false;
    size_t at = text.find("\\f");
    if (at == std::string::npos) {
        at = text.find("\\F");
        if (at == std::string::npos) return false;
        isShx = true;
    }
    size_t end = text.find('|', at);
    if (end == std::string::npos) end = text.find(',', at);
    if (end == std::string::npos) return false;
    fontName = text.substr(at + 2, end - at - 2);  // the delimiter lies after the two characters
    return true;
}

std::shared_ptr<FontEntity> dxfAdapter::getFontByStyle(std::string fontName, const std::string& styleName, bool isShx) {
    if (fontName.empty()) {
        const auto it = m_textStyles.find(styleName);
        if (it != m_textStyles.end()) fontName = it->second.primaryFontFile;
    }
    // Names from the drawing are looked up among the installed fonts, by family or by the
    // file's own name; they are never opened as paths.
    auto fonts = FontMgr::instance();
    std::shared_ptr<FontEntity> font;
    if (!fontName.empty()) {
        font = isShx ? fonts->findFontByFileName(fontName) : fonts->findFontByFamilyName(fontName);
        if (!font) font = isShx ? fonts->findFontByFamilyName(fontName) : fonts->findFontByFileName(fontName);
    }
    if (font) return font;
    utils::Logger(utils::kLogError, kModule).printf("not find font: %s", fontName.c_str());
    return isShx ? m_shxFont : m_textFont;
}

// ---- formatting codes ----------------------------------------------------------------------

std::string dxfAdapter::repalceAllString(const std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    for (size_t at; (at = text.find(from, i)) != std::string::npos; i = at + from.size()) {
        out.append(text, i, at - i);
        out += to;
    }
    out.append(text, i, std::string::npos);
    return out;
}

bool dxfAdapter::replaceCtlCode(const std::string& in, std::string& out) {
    // Every code and every replaced sequence holds one of these; most texts hold none.
    if (in.find_first_of("\\%{}|") == std::string::npos) {
        out = in;
        return true;
    }
    // Pass 1: plain replacements, each over the result of the one before.
    static const std::pair<const char*, const char*> kPlain[] = {
        {"\\\\", "\\"},      {"%%%", "%"},        {"%%D", "\u00B0"},   {"%%d", "\u00B0"},  {"%%p", "\u00B1"},
        {"%%c", "\u03A6"},   {"\\pxqd;", ""},     {"\\pxqc;", ""},     {"\\pqc;", ""},     {"\\Q0;", ""},
        {"\\Q1;", ""},       {"\\T1;", ""},       {"\\U+00B1", "\u00B1"}, {"\\~", " "},
    };
    std::string s = in;
    for (const auto& [from, to] : kPlain) s = repalceAllString(s, from, to);

    // Pass 2: braces and code points.
    s = unescape(s);

    // Pass 3: paragraph breaks, then the codes that are dropped.
    s = replaceMatches(s, [](const std::string& t, size_t i) -> size_t { return t.compare(i, 2, "\\P") == 0 ? 2 : 0; },
                       "\r\n");
    s = replaceMatches(s, lazyToSemicolonNoSpace("\\pt"), "");
    s = replaceMatches(s, lazyToSemicolonOnLine("", "f|F"), "");
    s = replaceMatches(s, digitsCode("\\C", false, ";"), "");
    s = replaceMatches(s, digitsCode("|c", false), "");
    s = replaceMatches(s, digitsCode("|i", true), "");
    s = replaceMatches(s, digitsCode("|b", true), "");
    s = replaceMatches(s, digitsCode("|p", false), "");
    s = replaceMatches(s, &trackingCode, "");
    s = replaceMatches(s, lazyToSemicolonNoSpace("\\H"), "");
    s = replaceMatches(s, lazyToSemicolonNoSpace("\\H"), "");
    s = replaceMatches(s, digitsCode("\\A", true, ";"), "");
    s = replaceMatches(s, lazyToSemicolonOnLine("\\pi"), "");
    out = std::move(s);
    return true;
}

// ---- placement -----------------------------------------------------------------------------

void dxfAdapter::placeText(ShapeEntity& shape, uint8_t anchorType, const PointF2d& point, double angle, double sx,
                           double sy) {
    const RectF2d& r = shape.range;
    const int column = anchorType % 3, row = anchorType / 3;
    const double ax = r.x + r.width * column / 2.0;
    const double ay = r.y + r.height - r.height * row / 2.0;  // rows run top to bottom
    shape.translate(point.x - ax, point.y - ay);
    // Scaled in the text's own directions first, then turned: a width factor narrows the
    // text along its baseline whatever its angle.
    shape.scale(point.x, point.y, sx, sy);
    shape.rotate(point.x, point.y, std::sin(angle), std::cos(angle));
}

void dxfAdapter::addTextShape(dxfGroupFill* group, std::shared_ptr<ShapeEntity> text) {
    for (const auto& paths : text->logicPath()) {
        for (const auto& path : paths) {
            for (const auto& p : path) {
                if (!finite({p.x, p.y})) return;  // placed beyond any drawing
            }
        }
    }
    appendShape(group, std::move(text));
}

bool dxfAdapter::prepareText(const std::string& raw, const std::string& style, TextSource& out) {
    out.style = normalisedStyle(style);
    out.fontName.clear();
    out.isShx = false;
    getFontName(raw, out.fontName, out.isShx);
    replaceCtlCode(raw, out.text);
    trimEnd(out.text);
    return !out.text.empty();
}

std::shared_ptr<TextEntity> dxfAdapter::makeText(const TextSource& source, bool isShx, uint8_t pen, SdkError& generated) {
    auto shape = std::dynamic_pointer_cast<TextEntity>(ShapeMgr::instance()->createShape(kShapeText, kShapeName));
    if (!shape) return nullptr;
    // The font first, so that the text is laid out once.
    if (auto font = getFontByStyle(source.fontName, source.style, isShx)) shape->setFont(font);
    shape->setText(wide(source.text));
    shape->setPenNo(pen);
    generated = shape->generateLogicPath();
    return shape;
}

void dxfAdapter::addText(const DL_TextData& data) {
    TextSource source;
    if (!prepareText(data.text, data.style, source)) return;
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr) return;
    SdkError generated = 0;
    auto shape = makeText(source, source.isShx, group->penNo(), generated);
    if (!shape) return;
    const double w = shape->range.width, h = shape->range.height;
    if (w > 0 && h > 0) {
        if (!finite({data.ipx, data.ipy, data.angle, data.height, data.xScaleFactor})) return;
        const double sy = std::fabs(h) < 0.001 ? 1.0 : data.height / h;
        placeText(*shape, kAnchorBottomLeft, PointF2d(data.ipx, data.ipy), data.angle, data.xScaleFactor * sy, sy);
    }
    addTextShape(group, shape);
}

void dxfAdapter::addMTextChunk(const std::string& text) { m_mtextChunks += text; }

void dxfAdapter::addMText(const DL_MTextData& data) {
    TextSource source;
    if (!prepareText(m_mtextChunks + data.text, data.style, source)) return;
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr) return;
    SdkError generated = 0;
    auto shape = makeText(source, source.isShx, group->penNo(), generated);
    if (!shape || generated != 0) return;
    const double w = shape->range.width, h = shape->range.height;
    if (w > 0 && h > 0) {
        if (!finite({data.ipx, data.ipy, data.angle, data.height, data.width})) return;
        // Attachment points 1 to 9 run top left to bottom right; others are taken as top left.
        const int attachment = data.attachmentPoint >= 1 && data.attachmentPoint <= 9 ? data.attachmentPoint : 1;
        const double sy = std::fabs(h) < 0.001 || std::fabs(data.height) < 0.001 ? 1.0 : data.height / h;
        const double sx = std::fabs(data.width) < 0.001 ? kMTextWidthAllowance * sy
                                                        : std::min(kMTextWidthAllowance * sy, data.width / w);
        placeText(*shape, static_cast<uint8_t>(attachment - 1), PointF2d(data.ipx, data.ipy), data.angle, sx, sy);
    }
    addTextShape(group, shape);
}

void dxfAdapter::addArcAlignedText(const DL_ArcAlignedTextData& data) {
    m_entityState = kStateNone;
    dxfGroupFill* group = findLayerGroup(attributes.getLayer());
    if (group == nullptr) return;
    TextSource source;
    if (!prepareText(data.text, data.style, source)) return;
    if (!finite({data.cx, data.cy, data.radius, data.height, data.startAngle, data.endAngle})) return;
    SdkError generated = 0;
    auto shape = makeText(source, data.shxFont, group->penNo(), generated);
    if (!shape) return;
    const double h = shape->range.height;
    const double s = std::fabs(h) < 0.001 ? 1.0 : data.height / h;
    TextParam param = shape->textParam();
    param.charHeight = static_cast<float>(param.charHeight * s);
    shape->setTextParam(param);
    const double sweep = (data.startAngle < data.endAngle ? data.endAngle : data.endAngle + 360) - data.startAngle;
    PathTextParam onArc;
    onArc.setCirclePath(data.radius, !data.reversedCharacterOrder, true, data.startAngle, sweep);
    if (!shape->pathTextParam().isSameEffect(onArc)) shape->markChanged(true);
    shape->setPathTextParam(onArc);
    if (shape->generateLogicPath() == 0 && shape->generateLogicPath() == 0) {
        // The circle's centre, where the text's frame puts it, goes to the arc's centre.
        const Matrix2d m = shape->getMatrix();
        const double x = m.m11 * onArc.offsetX + m.m21 * onArc.offsetY + m.dx;
        const double y = m.m12 * onArc.offsetX + m.m22 * onArc.offsetY + m.dy;
        shape->translate(data.cx - x, data.cy - y);
    }
    addTextShape(group, shape);
}
