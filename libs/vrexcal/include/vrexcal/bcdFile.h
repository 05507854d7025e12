// Correction files: the binary form written by this library and the older text form it still reads.
#pragma once

#include "vrexcal/lenPar.h"

#include <cstdint>

namespace vrexcal {

class CBcdFile {
public:
    // Reads a binary file, or a text file (then refits the nine-point terms). On success the record's grid
    // tables are those of the file; on failure the record is unchanged. Damaged files (short sections,
    // counts or grid sizes out of range) fail.
    static bool LoadBcdFile(const char* path, tagLenPar& lens);
    // Writes the binary form through a temporary file; on failure the old file is kept. Fails also for a
    // record the reader would refuse: more than six grid tables, a size outside the grid sizes in use,
    // or a table whose point count does not match its size.
    static bool SaveBcdFile(const char* path, const tagLenPar& lens);
    // The text reader. On failure the record is unchanged; grid tables of the file are appended.
    static bool LoadCorFile(const char* path, tagLenPar& lens);
    // Field size, calibration size and the count at offset 34 of a file. False, outputs unchanged, when
    // the file cannot be read that far.
    static bool GetBasePara(const char* path, double& galvoSize, double& calibSize, int32_t& count);
    static bool SaveBasePara(const char* path, const tagLenPar& lens);
    // Grid size of an order index: 1..6 give 5, 9, 17, 33, 65, 25; others 3.
    static int GetCalOrder(int index);
};

}  // namespace vrexcal
