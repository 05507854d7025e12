// A text shape: its characters' outlines laid out by the text settings, straight or on an arc.
#pragma once

#include "param/contentBasePaths.h"
#include "shape/pathTextParam.h"
#include "shape/readableEntity.h"
#include "shape/shapeList.h"
#include "shape/textParam.h"

class TextEntity : public ReadableEntity {
public:
    explicit TextEntity(const std::string& shapeName = std::string(), const std::wstring& content = std::wstring());

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    // Outline fonts give closed outlines; single-stroke fonts give open strokes.
    bool canFill() const override;

    const TextParam& textParam() const { return m_param; }
    const PathTextParam& pathTextParam() const { return m_path; }
    std::shared_ptr<FontEntity> font() const { return m_param.font; }
    void setTextParam(const TextParam& param);
    void setPathTextParam(const PathTextParam& param);
    void setFont(std::shared_ptr<FontEntity> font);

    // The characters as last laid out (text frame, before the shape's matrix).
    const ContentBasePaths& basePaths() const { return m_base; }

    // One text shape per drawn character, each with the same settings and standing exactly
    // where the character stood; blanks give none. Needs generated paths.
    ShapeList splitText() const;

protected:
    SdkError buildPath(PathsF2d& out) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

private:
    TextParam m_param;
    PathTextParam m_path;
    mutable ContentBasePaths m_base;
};
