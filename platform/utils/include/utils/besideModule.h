// Modules a library opens on first use are installed in its own folder: opening one looks there
// first, then by plain name (the loader's search path).
#pragma once

#include <string>

namespace utils {

// anchor: the address of a function of the library that asks. Returns the dlopen handle (kept
// for the process: RTLD_NOW | RTLD_LOCAL), or null with the loader's reasons in error.
void* openBesideLibrary(const void* anchor, const char* file, std::string& error);

// Opens file as openBesideLibrary does and returns what its function named entry returns (the
// module's table of functions); null with the reason in error, and the module closed again, when
// it cannot be opened or has no such entry.
const void* openModuleTable(const void* anchor, const char* file, const char* entry, std::string& error);

}  // namespace utils
