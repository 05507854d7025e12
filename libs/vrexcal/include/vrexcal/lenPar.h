// The lens record: the one working record every calibration operation reads or writes. The caller owns it.
#pragma once

#include "vrexcal/corBlocks.h"

#include <cstdint>
#include <vector>

namespace vrexcal {

struct tagLenPar {
    // Lens field.
    double galvoSize = 100.0;
    double calibSize = 80.0;
    int32_t nResolution = 65535;
    int32_t nHalfRange = 32768;
    double dRangeSq = 65535.0 * 65535.0;

    // Parameter side: swap and mirrors, field offset, rotation (carried only), box terms.
    int32_t nXYFlip = 0;
    int32_t nXInvert = 0;
    int32_t nYInvert = 0;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double rotateAngle = 0.0;
    double rotateCenterX = 0.0;
    double rotateCenterY = 0.0;
    double bucketX = 1.0;
    double bucketY = 1.0;
    double prrlX = 1.0;
    double prrlY = 1.0;
    double trapeX = 1.0;
    double trapeY = 1.0;
    double scaleX = 100.0;
    double scaleY = 100.0;

    // Parameter equal-scale tables.
    int32_t bEquiScaleCor = 0;
    int32_t equiCorNum = 21;
    double setValX[kLineTableSize] = {};
    double setValY[kLineTableSize] = {};
    double actualValX[kLineTableSize] = {};
    double actualValY[kLineTableSize] = {};
    double fsrX[kLineTableSize] = {};
    double fsrY[kLineTableSize] = {};

    // Shifted conversion.
    float shiftX = 0.0f;
    float shiftY = 0.0f;
    float shiftScaleX = 1.0f;
    float shiftScaleY = 1.0f;

    int32_t bUseCorFile = 0;

    // Content of a correction file: the two blocks are copied whole to and from the galvo record,
    // the grid tables between them element by element.
    tagCorTerms corTerms;
    std::vector<tagStack> stacks;
    tagCorTables corTables;
};

}  // namespace vrexcal
