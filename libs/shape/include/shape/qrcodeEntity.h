// A two-dimensional (matrix) code shape; Code 128 and QR Code are the defaults of the two kinds.
#pragma once

#include "shape/codeEntity.h"

class QRcodeEntity : public CodeEntity {
public:
    explicit QRcodeEntity(const std::string& shapeName = std::string(), const std::wstring& content = std::wstring())
        : CodeEntity(kShapeQRcode, shapeName, content, kBarcodeQrCode) {}

    bool assign(const ShapeEntity& other) override { return assignAs(*this, other) && (markPathChanged(true), true); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    // The code types this kind offers, each with its type number and name.
    static std::vector<BarcodeTypeEntry> supportTypeList();
};
