// The bitmap tracing driver run inside the application: options in the manner of a command
// line ("-b backend", "-o output", one input file), potrace with its standard settings.
#pragma once

namespace TraceDriver {

// Results of run().
enum Result { kFinished = 0, kUsageError = 1, kFileError = 2 };

// argv[0] is the program-name slot. The option parser's scanning state is process-wide: the
// caller resets it (optind = 0) before each run and never runs two at once.
int run(int argc, char** argv);

}  // namespace TraceDriver
