// Plug-in libraries opened the safe way: only files and folders that no one but this user (or
// root) can change, opened without following links, checked on the open file and loaded from
// that same file, resolved at once and kept private; a loaded library stays for the process.
#pragma once

#include "utils/sdkError.h"

#include <string>
#include <vector>

namespace qovlink {

// 0 when the folder exists, is a folder and is neither writable by group or others nor
// owned by another user than this one or root; else kAccessFailed, with why in reason.
SdkError checkPluginFolder(const std::string& folder, std::string& reason);

// The "lib*.so" files of the folder, sorted by name.
std::vector<std::string> listPluginFiles(const std::string& folder);

// The library's handle, never closed. kAccessFailed for a link, a file that is not a plain
// file, or one writable by group or others or owned by another user; kNotOpened when the
// dynamic loader refuses it. reason says why.
void* loadPluginLibrary(const std::string& file, SdkError& error, std::string& reason);

}  // namespace qovlink
