// Traces a bitmap file (BMP or the PNM family) into a vector file with the tracing driver.
#pragma once

#include <cwchar>

// input, output: file names; backend: the driver's output backend ("svg" when null). Returns the
// driver's result: 0 finished (also when the input's contents are not a bitmap it reads: the
// output is then empty), 1 a usage error, 2 a file that cannot be opened or a path too long for
// the file system, -1 when the arguments cannot be set up. Runs one trace at a time.
extern "C" int img2svg(const wchar_t* input, const wchar_t* output, const char* backend);
