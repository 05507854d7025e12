// libFuzzer target: any bytes through the SVG front end (XML tree, SVG++ walk, the context's
// conversions) under small limits.
#include "svgload/svgReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    SvgReadLimits limits;
    limits.maxSegments = 1 << 16;
    limits.maxNodes = 1 << 16;
    size_t shapes = 0;
    SvgReader::read(reinterpret_cast<const char*>(data), size,
                    [&](const SvgCubicChain*, size_t count) { shapes += count; }, limits);
    return 0;
}
