// A one-dimensional (and stacked) code shape; Code 128 and QR Code are the defaults of the two kinds.
#pragma once

#include "shape/codeEntity.h"

class BarCodeEntity : public CodeEntity {
public:
    explicit BarCodeEntity(const std::string& shapeName = std::string(), const std::wstring& content = std::wstring())
        : CodeEntity(kShapeBarcode, shapeName, content, kBarcodeCode128) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    // The code types this kind offers, each with its type number and name.
    static std::vector<BarcodeTypeEntry> supportTypeList();
};
