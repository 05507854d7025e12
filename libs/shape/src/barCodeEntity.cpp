// The one-dimensional code types offered.
#include "shape/barCodeEntity.h"

#include <zint.h>

namespace {

// Linear and stacked symbologies whose modules are plain bars.
constexpr int kLinearTypes[] = {1,  2,  3,  4,  6,  7,  8,  9,  13, 16, 18, 20, 21, 22, 25, 32, 34, 37,
                                47, 50, 52, 60, 69, 70, 72, 73, 74, 75, 76, 77, 79, 89, 98, 99, 129};

}  // namespace

std::vector<BarcodeTypeEntry> BarCodeEntity::supportTypeList() {
    std::vector<BarcodeTypeEntry> out;
    for (int type : kLinearTypes) {
        char name[32] = {};
        if (!ZBarcode_ValidID(type) || ZBarcode_BarcodeName(type, name) != 0) continue;
        out.push_back({type, name});
    }
    return out;
}
