// libFuzzer target: any bytes read as HPGL instructions under a small point ceiling.
#include "pltload/pltAdapter.h"
#include "utils/logger.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (utils::LogMgr::instance().setLogLevel(utils::kLogError + 1), true);  // log lines only slow it
    (void)quiet;
    pltAdapter adapter(1 << 16);
    adapter.read(reinterpret_cast<const char*>(data), size);
    return 0;
}
