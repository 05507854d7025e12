// Replaces a file only once its new content is safely on disk, so a failed write keeps the old file.
#pragma once

#include <cstddef>
#include <string>

namespace vrexcal {

class AtomicFile {
public:
    // Writes data to a new file created exclusively in the target's folder, syncs it and renames it over
    // the target. False on any error; the target is then untouched and the temporary file removed.
    static bool write(const std::string& path, const void* data, size_t size);
};

}  // namespace vrexcal
