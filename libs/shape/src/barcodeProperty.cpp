// Code settings: option lists and stored form.
#include "shape/barcodeProperty.h"

#include "utils/errorHandle.h"

namespace {

// Symbology numbers in Zint's numbering, the one the type arguments below are compared against.
constexpr int kMicroQr = 97;
constexpr int kAztec = 92;
constexpr int kMicroPdf417 = 84;
constexpr int kHanXin = 116;

// Data Matrix ECC 200 sizes in the encoder's size numbering (1-based).
const char* const kDataMatrixSizes[] = {"10x10", "12x12", "14x14", "16x16", "18x18", "20x20", "22x22", "24x24",
                                        "26x26", "32x32", "36x36", "40x40", "44x44", "48x48", "52x52", "64x64",
                                        "72x72", "80x80", "88x88", "96x96", "104x104", "120x120", "132x132",
                                        "144x144", "8x18", "8x32", "12x26", "12x36", "16x36", "16x48"};

// Builds one entry per number from first to last, both included, with the number itself as the
// value. Auto takes value 0, so ranges that use it start above 0: numbered(1, 4, "M", true) gives
// Auto = 0, M1 = 1 up to M4 = 4.
std::shared_ptr<BarcodeOptionList> numbered(int first, int last, const std::string& prefix, bool withAuto) {
    auto list = std::make_shared<BarcodeOptionList>();
    if (withAuto) list->push_back({0, "Auto"});
    for (int i = first; i <= last; ++i) list->push_back({i, prefix + std::to_string(i)});
    return list;
}

}  // namespace

// Null means that the type has no such choice, so callers test the pointer before walking the
// list. Each call builds a new list, which the caller may change without affecting others.
std::shared_ptr<BarcodeOptionList> BarcodeProperty::supportedECCOptions(int type) {
    switch (type) {
    case kBarcodeQrCode:
    case kHanXin:
        return std::make_shared<BarcodeOptionList>(
            BarcodeOptionList{{0, "Auto"}, {1, "L (7%)"}, {2, "M (15%)"}, {3, "Q (25%)"}, {4, "H (30%)"}});
    case kMicroQr:
        return std::make_shared<BarcodeOptionList>(BarcodeOptionList{{0, "Auto"}, {1, "L"}, {2, "M"}, {3, "Q"}});
    case kBarcodePdf417: return numbered(1, 8, "Level ", true);
    case kAztec:
        return std::make_shared<BarcodeOptionList>(
            BarcodeOptionList{{0, "Auto"}, {1, "10%"}, {2, "23%"}, {3, "36%"}, {4, "50%"}});
    default: return nullptr;
    }
}

// What a size value means depends on the type: a version for QR, a column count for PDF417, a
// position in the size table for Data Matrix. A value picked for one type therefore says something
// else after a change of type.
std::shared_ptr<BarcodeOptionList> BarcodeProperty::supportedSizeOptions(int type) {
    switch (type) {
    case kBarcodeQrCode: return numbered(1, 40, "Version ", true);
    case kMicroQr: return numbered(1, 4, "M", true);
    case kBarcodeDataMatrix: {
        auto list = std::make_shared<BarcodeOptionList>(BarcodeOptionList{{0, "Auto"}});
        // The value is the table position plus one, leaving 0 to Auto: "10x10" is 1, "144x144" is
        // 24 and the first oblong size, "8x18", is 25. Reordering the table would change the
        // meaning of stored values.
        for (int i = 0; i < int(sizeof(kDataMatrixSizes) / sizeof(kDataMatrixSizes[0])); ++i)
            list->push_back({i + 1, kDataMatrixSizes[i]});
        return list;
    }
    case kAztec: return numbered(1, 36, "Size ", true);
    case kBarcodePdf417: return numbered(1, 30, "Columns ", true);
    case kMicroPdf417: return numbered(1, 4, "Columns ", true);
    case kHanXin: return numbered(1, 84, "Version ", true);
    default: return nullptr;
    }
}

// Only PDF417 offers rows; its columns come from supportedSizeOptions. The value is the row count
// itself, from 3 to 90, or 0 for Auto.
std::shared_ptr<BarcodeOptionList> BarcodeProperty::supportedRowsOptions(int type) {
    if (type == kBarcodePdf417) return numbered(3, 90, "", true);
    return nullptr;
}

std::shared_ptr<BarcodeOptionList> BarcodeProperty::supportedMaskOptions(int type) {
    auto masks = [](int count) {
        auto list = std::make_shared<BarcodeOptionList>(BarcodeOptionList{{0, "Auto"}});
        // Mask numbers start at 0, which is already the value of Auto, so value and label differ
        // by one: mask "0" has value 1, and the last of eight masks, "7", has value 8.
        for (int i = 0; i < count; ++i) list->push_back({i + 1, std::to_string(i)});
        return list;
    };
    switch (type) {
    case kBarcodeQrCode: return masks(8);
    case kMicroQr: return masks(4);
    case kHanXin: return masks(4);
    default: return nullptr;
    }
}

// True for the types 1 to 8, both ends included, and for 18.
bool BarcodeProperty::takesCheckDigit(int type) { return (type >= 1 && type <= 8) || type == 18; }

// Compares every field that load and save handle; a new setting has to be added in all three. The
// numbers are compared exactly, without tolerance, while textParam uses its own comparison, where
// fonts match by kind and name.
bool BarcodeProperty::operator==(const BarcodeProperty& o) const {
    return barcodeType == o.barcodeType && eccLevel == o.eccLevel && size == o.size && rows == o.rows &&
           mask == o.mask && checkDigit == o.checkDigit && gs1 == o.gs1 && moduleSize == o.moduleSize &&
           barHeight == o.barHeight && showText == o.showText && textParam == o.textParam &&
           textPenNo == o.textPenNo;
}

SdkError BarcodeProperty::load(const SeriObject& obj) {
    SERI_KEY(obj.get("barcodeType", barcodeType));
    SERI_KEY(obj.get("eccLevel", eccLevel));
    SERI_KEY(obj.get("size", size));
    SERI_KEY(obj.get("rows", rows));
    SERI_KEY(obj.get("mask", mask));
    SERI_KEY(obj.get("checkDigit", checkDigit));
    SERI_KEY(obj.get("gs1", gs1));
    SERI_KEY(obj.get("moduleSize", moduleSize));
    SERI_KEY(obj.get("barHeight", barHeight));
    SERI_KEY(obj.get("showText", showText));
    // The text settings form a nested record under their own key, so their key names cannot clash
    // with those of the code.
    SERI_KEY(obj.getStruct("textParam", textParam));
    SERI_KEY(obj.get("textPenNo", textPenNo));
    return 0;
}

SdkError BarcodeProperty::save(SeriObject& obj) const {
    SERI_KEY(obj.set("barcodeType", barcodeType));
    SERI_KEY(obj.set("eccLevel", eccLevel));
    SERI_KEY(obj.set("size", size));
    SERI_KEY(obj.set("rows", rows));
    SERI_KEY(obj.set("mask", mask));
    SERI_KEY(obj.set("checkDigit", checkDigit));
    SERI_KEY(obj.set("gs1", gs1));
    SERI_KEY(obj.set("moduleSize", moduleSize));
    SERI_KEY(obj.set("barHeight", barHeight));
    SERI_KEY(obj.set("showText", showText));
    SERI_KEY(obj.setStruct("textParam", textParam));
    SERI_KEY(obj.set("textPenNo", textPenNo));
    return 0;
}
