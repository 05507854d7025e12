// The two-dimensional code types offered.
#include "shape/qrcodeEntity.h"

#include <zint.h>

namespace {

// Matrix and stacked symbologies made of square modules (MaxiCode's hexagons are left out).
constexpr int kMatrixTypes[] = {55, 56, 58, 71, 84, 92, 97, 104, 116, 142, 145};

}  // namespace

std::vector<BarcodeTypeEntry> QRcodeEntity::supportTypeList() {
    std::vector<BarcodeTypeEntry> out;
    for (int type : kMatrixTypes) {
        char name[32] = {};
        if (!ZBarcode_ValidID(type) || ZBarcode_BarcodeName(type, name) != 0) continue;
        out.push_back({type, name});
    }
    return out;
}
