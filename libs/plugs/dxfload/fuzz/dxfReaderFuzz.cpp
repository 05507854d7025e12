// libFuzzer target: any bytes through the importer's reading of a drawing (encoding, the
// in-memory reader over dxflib, the conversion of every entity into shapes, blocks and
// inserts) under small limits, and through the text code scanner.
#include "dxfload/dxfAdapter.h"
#include "utils/logger.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The importer's log lines would only slow the run down.
    static const bool quiet = (utils::LogMgr::instance().setLogLevel(utils::kLogError + 1), true);
    (void)quiet;
    DxfLimits limits;
    limits.maxPoints = 1 << 16;
    limits.maxShapes = 1 << 12;
    dxfAdapter adapter("", limits);
    adapter.read(reinterpret_cast<const char*>(data), size);
    std::string text(reinterpret_cast<const char*>(data), size);
    dxfAdapter::replaceCtlCode(text, text);
    return 0;
}
