// libFuzzer target: any bytes through the importer's reading of a drawing (encoding, the
// in-memory reader over dxflib, the conversion of every entity into shapes, blocks and
// inserts) under small limits, and through the text code scanner.
#include "dxfload/dxfAdapter.h"
#include "testing/fuzzSeeds.h"
#include "utils/logger.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

// With FUZZ_SEEDS naming a folder, writes the seeds there (the test files) and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_plugins::writeFuzzSeedsAndExit(FUZZ_SEED_FOLDERS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The importer's log lines would only slow the run down.
    static const bool quiet = (utils::LogMgr::instance().setLogLevel(utils::kLogError + 1), true);
    (void)quiet;
    DxfLimits limits;
    // Small ceilings keep each input quick; refusing past them is a path of its own.
    limits.maxPoints = 1 << 12;
    limits.maxShapes = 1 << 8;
    dxfAdapter adapter("", limits);
    adapter.read(reinterpret_cast<const char*>(data), size);
    // The code scanner runs a pass per code over the whole text; its longest code is a few
    // dozen bytes, so a short prefix reaches every code's paths at a fraction of the cost.
    constexpr size_t kScannedBytes = 256;
    std::string text(reinterpret_cast<const char*>(data), std::min(size, kScannedBytes));
    dxfAdapter::replaceCtlCode(text, text);
    return 0;
}
