// The common part of barcodes and two-dimensional codes: the text is encoded into modules
// whose merged outlines (closed, ready for hatch fill) form the marking path, with the
// human-readable line in a path group of its own pen.
#pragma once

#include "shape/barcodeProperty.h"
#include "shape/readableEntity.h"

class CodeEntity : public ReadableEntity {
public:
    bool canFill() const override { return true; }
    SdkError generateLogicPath() override;
    void setPenNo(uint8_t pen) override;

    const BarcodeProperty& property() const { return m_property; }
    void setProperty(const BarcodeProperty& property);
    int barcodeType() const { return m_property.barcodeType; }
    void setBarcodeType(int type);
    // The pen of the human-readable line.
    void changeTextPenNo(unsigned char pen);
    // The human-readable text the encoder gave at the last generation (empty when hidden).
    const std::string& readableText() const { return m_readable; }
    // With a readable line, a group of the converted modules and the line in its own pen.
    std::shared_ptr<ShapeEntity> toBezier(int& code) const override;
    std::shared_ptr<ShapeEntity> toPolyline(int& code) const override;

protected:
    CodeEntity(ShapeType kind, const std::string& shapeName, const std::wstring& content, int defaultType);
    CodeEntity(const CodeEntity&) = default;
    CodeEntity& operator=(const CodeEntity&) = default;

    SdkError buildPath(PathsF2d& out) const override;
    SdkError contourSource(PathsF2d& out) const override;
    SdkError loadData(const SeriObject& obj) override;
    SdkError saveData(SeriObject& obj) const override;

    // The readable line as last built, in document coordinates with its pen.
    PathsF2d readableLine() const;
    std::shared_ptr<ShapeEntity> withReadableLine(std::shared_ptr<ShapeEntity> modules, bool bezier, int& code) const;

    BarcodeProperty m_property;
    // Built with the modules by buildPath (shape frame), placed by generateLogicPath.
    mutable PathsF2d m_textPaths;
    mutable std::string m_readable;
};
