// libFuzzer target: any bytes through the SVG front end (XML tree, SVG++ walk, the context's
// conversions) under small limits.
#include "svgload/svgReader.h"
#include "testing/fuzzSeeds.h"

#include <cstddef>
#include <cstdint>

// With FUZZ_SEEDS naming a folder, writes the seeds there (the test files) and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_plugins::writeFuzzSeedsAndExit(FUZZ_SEED_FOLDERS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SvgReadLimits limits;
    // Small ceilings keep each input quick; refusing past them is a path of its own.
    limits.maxSegments = 1 << 12;
    limits.maxNodes = 1 << 12;
    size_t shapes = 0;
    SvgReader::read(reinterpret_cast<const char*>(data), size,
                    [&](const SvgCubicChain*, size_t count) { shapes += count; }, limits);
    return 0;
}
