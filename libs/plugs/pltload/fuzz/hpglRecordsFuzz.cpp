// libFuzzer target: any bytes read as HPGL instructions under a small point ceiling.
#include "pltload/pltAdapter.h"
#include "testing/fuzzSeeds.h"
#include "utils/logger.h"

#include <cstddef>
#include <cstdint>

// With FUZZ_SEEDS naming a folder, writes the seeds there (the test files) and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_plugins::writeFuzzSeedsAndExit(FUZZ_SEED_FOLDERS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (utils::LogMgr::instance().setLogLevel(utils::kLogError + 1), true);  // log lines only slow it
    (void)quiet;
    pltAdapter adapter(1 << 12);  // a small ceiling keeps each input quick
    adapter.read(reinterpret_cast<const char*>(data), size);
    return 0;
}
