// The settings of a barcode or two-dimensional code: code type (barcodeType numbers are the
// encoder's symbology numbers), error correction, size, rows, mask, module size, the
// human-readable line and its pen; and the option lists the settings dialogs offer.
#pragma once

#include "param/seriObject.h"
#include "shape/textParam.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Code types the property pages name.
constexpr int kBarcodeCode128 = 20;
constexpr int kBarcodeEan13 = 13;
constexpr int kBarcodePdf417 = 55;
constexpr int kBarcodeQrCode = 58;
constexpr int kBarcodeDataMatrix = 71;

struct BarcodeOption {
    int value;
    std::string name;  // UTF-8
};
using BarcodeOptionList = std::vector<BarcodeOption>;

struct BarcodeTypeEntry {
    int type;
    std::string name;  // ASCII
};

struct BarcodeProperty {
    int barcodeType = kBarcodeCode128;
    int eccLevel = 0;   // 0: the encoder's choice; otherwise the type's level (PDF417: 1 to 8)
    int size = 0;       // version / symbol size; 0: automatic
    int rows = 0;       // stacked codes; 0: automatic
    int mask = 0;       // 0: automatic, n: mask n - 1
    bool checkDigit = false;  // types that take an optional check digit
    bool gs1 = false;         // GS1 data (Data Matrix only)
    double moduleSize = 0.25; // narrow bar or module side, mm
    double barHeight = 10.0;  // one-dimensional codes, mm
    bool showText = true;     // human-readable line under one-dimensional codes
    TextParam textParam;
    uint8_t textPenNo = 0;

    // Option lists by code type; null when the type has no such option.
    static std::shared_ptr<BarcodeOptionList> supportedECCOptions(int barcodeType);
    static std::shared_ptr<BarcodeOptionList> supportedSizeOptions(int barcodeType);
    static std::shared_ptr<BarcodeOptionList> supportedRowsOptions(int barcodeType);
    static std::shared_ptr<BarcodeOptionList> supportedMaskOptions(int barcodeType);
    // Types that take an optional check digit.
    static bool takesCheckDigit(int barcodeType);

    bool operator==(const BarcodeProperty& o) const;
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
};
