// The property records of barcode and two-dimensional code objects, exchanged with the code
// property pages and dialogs.
#pragma once

#include "param/dataRecordParam.h"
#include "param/fillParam.h"
#include "shape/pathTextParam.h"
#include "shape/textParam.h"

#include <cstdint>
#include <string>
#include <vector>

// Plain value records that carry a code's settings between objects and their editing pages, one
// for barcodes and one for two-dimensional codes. Both hold the same text, data source and fill
// members, but their flag masks sit at different bits, so a flags value can't be passed from one
// to the other.
struct DS_BarCode {
    // flags bits read by the object.
    static constexpr uint8_t kShowText = 0x02;
    static constexpr uint8_t kCustomText = 0x04;
    // Masks combine by OR: flags 0x0A is 0x02 | 0x08, text shown and filled, without custom text.
    static constexpr uint8_t kFill = 0x08;
    static constexpr uint8_t kCheckDigit = 0x10;

    int32_t codeType = 20;
    uint8_t flags = 0;
    double baseSize = 10.0;
    double moduleWidth = 0.3;
    double marginTop = 0;
    double marginBottom = 0;
    double marginLeft = 0;
    double marginRight = 0;
    bool reverse = false;
    std::wstring text;
    std::vector<std::string> datafeedIds;
    DataRecordParam dataRecord;
    // checkRecord clears this on its own by-value copy, so the caller's record keeps its setting.
    bool useSourceList = false;
    TextParam textParam;
    PathTextParam pathTextParam;
    FillParam fillParam;
    uint8_t textPenNo = 0;
    double textOffsetX = 0;
    double textOffsetY = 0;
    // "#" a character, "?" delete, "%" check, "/" new line.
    std::wstring customText;
};

struct DS_QrCode {
    static constexpr uint16_t kShowText = 0x0080;
    // This mask and kFill lie above the low eight bits, so flags must stay at least 16 bits wide.
    static constexpr uint16_t kCustomText = 0x0100;
    static constexpr uint16_t kFill = 0x0200;
    // The one code type that offers GS1 settings.
    static constexpr int32_t kGs1Type = 71;

    int32_t codeType = 58;
    uint8_t mode = 8;
    double baseSize = 10.0;
    double moduleWidth = 0.33;
    // CodeSettings holds this as 32 bits; narrowed to 8, a value of 300 would become 44.
    uint8_t proportion = 100;
    uint8_t blankPoints = 0;
    double extraSize = 0;
    bool reverse = false;
    bool auxFlag = true;
    // Starts true here but false in CodeSettings, so the initial settings given to readSettings
    // decide what a missing value means.
    bool dual = true;
    uint8_t scaleX = 1;
    uint8_t scaleY = 1;
    // The initial 4 sets none of the three masks named above.
    uint16_t flags = 4;
    bool gs1 = false;
    bool gs1Separator = false;
    bool bracket = false;
    uint16_t extraCode = 0;
    uint16_t version = 0;
    uint8_t level = 0;
    uint8_t row = 3;
    uint16_t mask = 0;
    std::wstring text;
    std::vector<std::string> datafeedIds;
    DataRecordParam dataRecord;
    bool useSourceList = false;
    TextParam textParam;
    PathTextParam pathTextParam;
    FillParam fillParam;
    uint8_t textPenNo = 0;
    double textOffsetX = 0;
    double textOffsetY = 0;
    std::wstring customText;
};
