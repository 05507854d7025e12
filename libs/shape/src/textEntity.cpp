// Text shapes: layout into outlines and splitting into characters.
#include "shape/textEntity.h"

#include "shape/fontMgr.h"
#include "shape/textLayout.h"
#include "utils/errorHandle.h"

#include <cmath>

namespace {

// Turns a text and its parameters into outlines through TextLayout, and can split the result into
// one shape per character. buildPath keeps the layout in m_base, and splitText reads it, so the
// path has to be generated before splitting. Each part lays out its character anew, and its matrix
// moves the glyph to where it stood in the whole text. This helper supplies the inverse needed for
// that; it refuses a matrix whose determinant is nearly zero and then leaves out untouched.
bool invert(const Matrix2d& m, Matrix2d& out) {
    const double det = m.m11 * m.m22 - m.m12 * m.m21;
    if (std::fabs(det) < 1e-12) return false;
    out = Matrix2d(m.m22 / det, -m.m12 / det, -m.m21 / det, m.m11 / det, (m.m21 * m.dy - m.m22 * m.dx) / det,
                   (m.m12 * m.dx - m.m11 * m.dy) / det);
    return true;
}

}  // namespace

TextEntity::TextEntity(const std::string& shapeName, const std::wstring& content)
    : ReadableEntity(kShapeText, shapeName, content) {
    m_param.font = FontMgr::instance()->getDefaultFont();
}

bool TextEntity::canFill() const { return !m_param.font || m_param.font->kind() != kFontSingleType; }

void TextEntity::setTextParam(const TextParam& param) {
    // The font is also compared by pointer, so another font object counts as a change even if all
    // else is equal.
    if (param == m_param && param.font == m_param.font) return;
    m_param = param;
    markPathChanged(true);
}

void TextEntity::setPathTextParam(const PathTextParam& param) {
    if (param.isSameEffect(m_path) && param.pathFlags == m_path.pathFlags) return;
    m_path = param;
    markPathChanged(true);
}

void TextEntity::setFont(std::shared_ptr<FontEntity> font) {
    // Null keeps the current font, and setting the same one again does not force a new layout.
    if (!font || font == m_param.font) return;
    m_param.font = std::move(font);
    markPathChanged(true);
}

SdkError TextEntity::buildPath(PathsF2d& out) const {
    ContentBasePaths base;
    const SdkError e = TextLayout::layout(m_text, m_param, m_path, base);
    if (e) return e;
    out = base.merge();
    // Kept for splitText, and moved only after merge has read it. A failed layout leaves the
    // earlier one in place.
    m_base = std::move(base);
    return 0;
}

ShapeList TextEntity::splitText() const {
    ShapeList parts;
    std::shared_ptr<const Settings> partSettings;
    for (const auto& line : m_base.lines) {
        for (const auto& chr : line.chars) {
            // Characters without outlines, such as spaces, give no part.
            if (chr.paths.empty()) continue;
            auto part = std::make_shared<TextEntity>(name, std::wstring(1, chr.character));
            part->m_param = m_param;
            // The part starts from default path settings, because its place along an arc is
            // already contained in chr.matrix.
            part->m_path = PathTextParam();
            part->penNo = penNo;
            // The fill and data record are this text's, the array a new shape's: one block
            // that every part shares.
            if (!partSettings) {
                part->editSettings([this](Settings& own) {
                    own.fill = m_settings->fill;
                    own.dataRecord = m_settings->dataRecord;
                });
                partSettings = part->m_settings;
            } else {
                part->m_settings = partSettings;
            }
            // This first layout only serves to find P; the matrix can be worked out once it is
            // known.
            part->markPathChanged(true);
            if (part->generateLogicPath() != 0 || part->m_base.lines.empty() ||
                part->m_base.lines[0].chars.empty())
                continue;
            // The part's own layout put the glyph at its placement P; the character stood at
            // C in this text's frame, then went through this shape's matrix M. The part's
            // matrix undoes P and applies C and M.
            Matrix2d undo;
            if (!invert(part->m_base.lines[0].chars[0].matrix, undo)) continue;
            // Points are row vectors, so the leftmost matrix applies first. If P shifts by (-3,
            // -4), C by (20, 0) and M changes nothing, undo shifts by (3, 4) and the glyph ends up
            // at (20, 0).
            part->m_matrix = undo * chr.matrix * m_matrix;
            // m_matrix was set directly, so the path has to be marked again before the second
            // generation.
            part->markPathChanged(true);
            part->generateLogicPath();
            parts.push_back(part);
        }
    }
    return parts;
}

SdkError TextEntity::loadData(const SeriObject& obj) {
    SERI_KEY(loadReadable(obj));
    SERI_KEY(obj.getStruct("textParam", m_param));
    SERI_KEY(obj.getStruct("pathParam", m_path));
    return 0;
}

SdkError TextEntity::saveData(SeriObject& obj) const {
    SERI_KEY(saveReadable(obj));
    SERI_KEY(obj.setStruct("textParam", m_param));
    SERI_KEY(obj.setStruct("pathParam", m_path));
    return 0;
}
