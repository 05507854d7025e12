// libFuzzer target: any bytes read as HPGL instructions under a small point ceiling.
#include "pltload/pltAdapter.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pltAdapter adapter(1 << 16);
    adapter.read(reinterpret_cast<const char*>(data), size);
    return 0;
}
