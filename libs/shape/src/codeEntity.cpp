// Code generation through zint: modules to merged outlines, the readable line below them.
#include "shape/codeEntity.h"

#include "shape/groupEntity.h"
#include "shape/pathOperation.h"
#include "shape/polylineEntity.h"
#include "shape/textLayout.h"
#include "utils/codec.h"
#include "utils/errorHandle.h"
#include "utils/logger.h"

#include <zint.h>

#include <algorithm>
#include <memory>

namespace {

// zint's option encodings: QR masks go in option_3 as (mask + 1) << 8; check digits of the
// types that take one are asked for with option_2 = 1.
constexpr int kZintMaskShift = 8;
// The readable line sits this many modules below the bars.
constexpr double kTextGapModules = 1.0;
// The Extended Channel Interpretation that names UTF-8.
constexpr int kEciUtf8 = 26;

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

// The encoder's readable text is UTF-8, cut to its buffer: a character split by the cut is
// left out.
std::wstring readableFromUtf8(const std::string& text) {
    constexpr size_t kLongestSequence = 4;
    std::wstring out;
    for (size_t cut = 0; cut < kLongestSequence && cut <= text.size(); ++cut) {
        if (utils::codec::utf82Unicode(text.data(), text.size() - cut, out) == 0) return out;
    }
    return std::wstring();
}

bool moduleSet(const zint_symbol* s, int row, int col) {
    return ((s->encoded_data[row][col >> 3] >> (col & 7)) & 1) != 0;
}

}  // namespace

CodeEntity::CodeEntity(ShapeType kind, const std::string& shapeName, const std::wstring& content, int defaultType)
    : ReadableEntity(kind, shapeName, content) {
    m_property.barcodeType = defaultType;
    if (defaultType != kBarcodeCode128) m_property.moduleSize = 0.5;
    m_property.textParam.alignType = kAlignTop;
    m_property.textParam.charHeight = 2.0f;
}

void CodeEntity::setProperty(const BarcodeProperty& property) {
    if (property == m_property && property.textParam.font == m_property.textParam.font) return;
    m_property = property;
    markPathChanged(true);
}

void CodeEntity::setBarcodeType(int type) {
    if (type == m_property.barcodeType) return;
    m_property.barcodeType = type;
    markPathChanged(true);
}

void CodeEntity::changeTextPenNo(unsigned char pen) {
    if (pen == m_property.textPenNo) return;
    markChanged(true);
    m_property.textPenNo = pen;
    if (m_logicPath.size() > 1) m_logicPath[1].attribute = pen;
}

void CodeEntity::setPenNo(uint8_t pen) {
    if (pen == penNo) return;
    markChanged(true);
    penNo = pen;
    if (!m_logicPath.empty()) m_logicPath[0].attribute = pen;
}

SdkError CodeEntity::buildPath(PathsF2d& out) const {
    m_textPaths.clear();
    m_readable.clear();
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) return err::kNoMemory;
    const BarcodeProperty& p = m_property;
    if (!ZBarcode_ValidID(p.barcodeType)) return err::kNotSupported;
    symbol->symbology = p.barcodeType;
    symbol->input_mode = UNICODE_MODE;
    if (p.gs1 && p.barcodeType == kBarcodeDataMatrix) symbol->input_mode = GS1_MODE;
    // Left at the encoder's default (its automatic choice) unless a level is set.
    if (p.eccLevel > 0) symbol->option_1 = p.eccLevel;
    if (p.barcodeType == kBarcodePdf417) {
        if (p.size > 0) symbol->option_2 = p.size;
        if (p.rows > 0) symbol->option_3 = p.rows;
    } else if (p.size > 0) {
        symbol->option_2 = p.size;
    }
    if (p.mask > 0) symbol->option_3 |= (p.mask) << kZintMaskShift;
    if (p.checkDigit && BarcodeProperty::takesCheckDigit(p.barcodeType)) symbol->option_2 = 1;
    std::string data;
    if (utils::codec::unicode2Utf8(m_text, data) != 0) return err::kNotSupportedContent;
    // Text beyond Latin-1 goes as UTF-8 and says so (ECI 26): left to itself the encoder
    // picks a national character set, for QR codes Shift JIS without any ECI, which readers
    // outside Japan take for something else.
    const bool beyondLatin1 = std::any_of(m_text.begin(), m_text.end(), [](wchar_t c) { return c > 0xFF; });
    if (beyondLatin1 && symbol->input_mode != GS1_MODE && (ZBarcode_Cap(p.barcodeType, ZINT_CAP_ECI) & ZINT_CAP_ECI))
        symbol->eci = kEciUtf8;
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.data()),
                                   static_cast<int>(data.size()));
    if (rc != 0) {
        utils::Logger(utils::kLogWarn, "shape").printf("code %s (type %d): %s", name.c_str(), p.barcodeType,
                                                       symbol->errtxt);
    }
    // A symbol the encoder calls non-compliant (a GS1 check digit or date that is wrong)
    // reads back as something else or not at all: it is refused like invalid content. The
    // other warnings (an option overridden, an ECI added) leave a sound symbol.
    if (rc >= ZINT_ERROR || rc == ZINT_WARN_NONCOMPLIANT) {
        return rc == ZINT_ERROR_MEMORY ? err::kNoMemory : err::kNotSupportedContent;
    }
    const int rows = symbol->rows, cols = symbol->width;
    if (rows <= 0 || cols <= 0) return err::kGenerateFailed;
    const double m = p.moduleSize > 0 ? p.moduleSize : 0.25;
    const bool linear = rows == 1;
    // Rows from the top down: each row as tall as the encoder says (in modules), a linear
    // code as tall as barHeight.
    std::vector<double> heights(size_t(rows), m);
    if (linear) {
        heights[0] = p.barHeight > 0 ? p.barHeight : 10.0;
    } else {
        for (int r = 0; r < rows; ++r)
            if (symbol->row_height[r] > 0) heights[size_t(r)] = symbol->row_height[r] * m;
    }
    double total = 0;
    for (double h : heights) total += h;
    // Dark runs of each row as rectangles, merged into outlines; y upwards, the code's lower
    // left corner at the origin.
    PathsF2d runs;
    double top = total;
    for (int r = 0; r < rows; ++r) {
        const double y1 = top, y0 = top - heights[size_t(r)];
        for (int c = 0; c < cols;) {
            if (!moduleSet(symbol.get(), r, c)) {
                ++c;
                continue;
            }
            int e = c;
            while (e < cols && moduleSet(symbol.get(), r, e)) ++e;
            const double x0 = c * m, x1 = e * m;
            runs.push_back(PathF2d{PointF2d(x0, y0), PointF2d(x1, y0), PointF2d(x1, y1), PointF2d(x0, y1),
                                   PointF2d(x0, y0)});
            c = e;
        }
        top = y0;
    }
    geometry::PathOperation merged;
    if (!merged.union_(runs)) return err::kGenerateFailed;
    out = merged.getResult(true);

    if (p.showText && linear) {
        m_readable = reinterpret_cast<const char*>(symbol->text);
        if (!m_readable.empty()) {
            ContentBasePaths base;
            TextParam tp = p.textParam;
            tp.alignType = kAlignTop;
            if (TextLayout::layout(readableFromUtf8(m_readable), tp, PathTextParam(), base) == 0) {
                base.transform(Matrix2d(1, 0, 0, 1, cols * m / 2, -kTextGapModules * m));
                m_textPaths = base.merge();
            }
        }
    }
    return 0;
}

PathsF2d CodeEntity::readableLine() const {
    PathsF2d text = m_textPaths;
    for (auto& path : text)
        for (auto& pt : path) mapPoint(m_matrix, pt.x, pt.y);
    text.attribute = m_property.textPenNo;
    return text;
}

SdkError CodeEntity::generateLogicPath() {
    const bool rebuild = isPathChanged() || isRangeChanged();
    const SdkError e = ShapeEntity::generateLogicPath();
    if (e || !rebuild || m_textPaths.empty()) return e;
    m_logicPath.push_back(readableLine());
    range = boundsOf(m_logicPath);
    return 0;
}

SdkError CodeEntity::contourSource(PathsF2d& out) const {
    // The outline builds the readable line afresh.
    PathsF2d all;
    const SdkError e = getOutline(all);
    if (e) return e;
    const PathsF2d text = readableLine();
    all.insert(all.end(), text.begin(), text.end());
    out = std::move(all);
    return 0;
}

std::shared_ptr<ShapeEntity> CodeEntity::toBezier(int& code) const {
    return withReadableLine(ShapeEntity::toBezier(code), true, code);
}

std::shared_ptr<ShapeEntity> CodeEntity::toPolyline(int& code) const {
    return withReadableLine(ShapeEntity::toPolyline(code), false, code);
}

std::shared_ptr<ShapeEntity> CodeEntity::withReadableLine(std::shared_ptr<ShapeEntity> modules, bool bezier,
                                                          int& code) const {
    // The conversion of the modules built the readable line with them.
    if (!modules || m_textPaths.empty()) return modules;
    auto line = std::make_shared<PolylineEntity>(name);
    PathsF2d text = readableLine();
    line->setPenNo(text.attribute);
    text.attribute = 0;
    line->changePaths(std::move(text));
    line->generateLogicPath();
    std::shared_ptr<ShapeEntity> readable = line;
    if (bezier) readable = line->toBezier(code);
    if (!readable) return nullptr;
    auto group = std::make_shared<GroupEntity>(ShapeList{modules, readable}, name);
    group->generateLogicPath();
    return group;
}

SdkError CodeEntity::loadData(const SeriObject& obj) {
    SERI_KEY(loadReadable(obj));
    SERI_KEY(obj.getStruct("barcode", m_property));
    return 0;
}

SdkError CodeEntity::saveData(SeriObject& obj) const {
    SERI_KEY(saveReadable(obj));
    SERI_KEY(obj.setStruct("barcode", m_property));
    return 0;
}
