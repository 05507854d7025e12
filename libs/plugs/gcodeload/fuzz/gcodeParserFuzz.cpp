// libFuzzer target: any bytes through the G-code parser and the interpreter. The parser may
// refuse a line (parse_error); nothing else may escape, crash or run away.
#include "gcodeload/gcodeInterpreter.h"
#include "testing/fuzzSeeds.h"
#include "utils/logger.h"

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <string>

// With FUZZ_SEEDS naming a folder, writes the seeds there (the test files) and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_plugins::writeFuzzSeedsAndExit(FUZZ_SEED_FOLDERS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The parser's notes and the importer's log lines would only slow the run down.
    static const bool quiet = (std::cout.setstate(std::ios::failbit), utils::LogMgr::instance().setLogLevel(utils::kLogError + 1), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The interpreter below reads every line with the same parser; the program builder, the
    // printing of blocks and the comparison of chunks work line by line, and a prefix of a
    // few lines reaches all their paths at a fraction of the cost.
    constexpr size_t kProgramBytes = 512;
    try {
        const gpr::gcode_program program = gpr::parse_gcode_saving_block_text(text.substr(0, kProgramBytes));
        for (const gpr::block& b : program) {
            for (const gpr::chunk& c : b) (void)(c == c);
        }
    } catch (const gpr::parse_error&) {
    }
    GcodeInterpreter interpreter(1 << 12);  // a small ceiling keeps each input quick
    interpreter.run(text);
    return 0;
}
