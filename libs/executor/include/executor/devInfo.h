// What a card says about itself: board model, sub-type and the board information record, and
// the record the executor hands out about its card.
#pragma once

#include "transfer/devPar.h"

#include <cstdint>
#include <string>

enum BOARD_TYPE : int32_t {
    BOARD_TYPE_NONE = -1,
    BOARD_TYPE_V7 = 1000,  // what V7 cards report
    BOARD_TYPE_V5 = 2000,  // what V5 cards report
};

enum BOARD_TYPE_SUB : int32_t {
    BOARD_TYPE_SUB_NONE = -1,
};

struct DevSysInfo {
    uint8_t boardCode[2] = {0, 0};  // first byte high; 0x1700 and 0x1579 change some byte orders
    uint16_t version[8] = {};       // elements 4 to 7: the FPGA version a.b.c.d
    uint16_t hwInfo1 = 0;
    uint16_t hwInfo2 = 0;
    uint16_t hwInfo3 = 0;
    uint16_t hwInfo4 = 0;
    uint16_t axisCount = 2;
    bool bReMarkCap = false;      // the board can re-mark (V5)
    bool bStandAloneCap = false;  // the board has a stand-alone mode that init must leave (V5)
    bool bLongCmd = false;        // stand-alone commands take 16 bytes (V5)
    std::string devId;            // identification texts; no command of the card fills them
    std::string devId2;

    uint16_t code() const { return uint16_t(boardCode[0] << 8 | boardCode[1]); }
};

struct DevInfo {
    DevPar devPar;
    uint16_t boardCode = 0;
    uint16_t version[4] = {};  // the FPGA version a.b.c.d the card reported (0.0.0.0 when it did not)
    std::string devId;
    std::string devId2;
    bool bReMarkCap = false;
    bool bStandAloneCap = false;
    bool bLongCmd = false;
    BOARD_TYPE boardType = BOARD_TYPE_NONE;
    BOARD_TYPE_SUB boardSubType = BOARD_TYPE_SUB_NONE;
};

// Byte-order rules of some V7 values that depend on the board code.
void adjustDataByDevInfo(const DevInfo& info, uint16_t opcode, uint32_t* a, uint32_t* b);
