// libFuzzer target: any bytes through the Gerber reader (statements, apertures, macros,
// strokes, regions and the polarity merge), and the same bytes as an aperture macro's body
// and as one macro expression. Each may refuse its input with a code; nothing may crash,
// escape or run away.
#include "gerberload/gerberInterpreter.h"
#include "gerberload/gerberMacro.h"
#include "testing/fuzzSeeds.h"
#include "utils/logger.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// With FUZZ_SEEDS naming a folder, writes the seeds there (the test files) and stops.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    testing_plugins::writeFuzzSeedsAndExit(FUZZ_SEED_FOLDERS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The reader's log lines would only slow the run down.
    static const bool quiet = (utils::LogMgr::instance().setLogLevel(utils::kLogError + 1), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // A small point ceiling keeps each input quick (the polarity merge of a few thousand
    // points takes well under a millisecond); refusing past it is a path of its own.
    GerberInterpreter interpreter(size_t(1) << 11);
    PathsF2d outlines;
    if (interpreter.run(text) == 0) interpreter.finish(outlines);

    // The first bytes, as small signed numbers, are the macro's modifiers $1 to $4.
    std::vector<double> modifiers;
    for (size_t k = 0; k < 4 && k < size; ++k) modifiers.push_back(double(int8_t(data[k])) / 8);
    PathsF2d macroOut;
    GerberMacro("FUZZ", text).evaluate(modifiers, 1.0, macroOut);

    double value = 0;
    evaluateMacroExpression(text, modifiers, value);
    return 0;
}
