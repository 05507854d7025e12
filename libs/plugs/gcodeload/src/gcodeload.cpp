// The G-code importer and its plug-in entry points.
#include "gcodeload/gcodeload.h"

#include "gcodeload/gcodeInterpreter.h"
#include "shape/importSupport.h"
#include "utils/path.h"
#include "utils/regularFile.h"

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

ImporterFileTypes g_fileTypes({
    {"*.tap", "CAMASTER Vectric gcode file"},
    {"*.g", "Cura 3D printer gcode file"},
    {"*.gc", "Cura 3D printer gcode file"},
    {"*.gco", "Cura 3D printer gcode file"},
    {"*.gcode", "Cura 3D printer gcode file"},
    {"*.NCF", "HAAS gcode file"},
    {"*.ngc", "LinuxCNC gcode file"},
    {"*.EIA", "Mazak's Mazatrol gcode file"},
});

// Reads the program through one buffer, a block of whole lines at a time, rather than
// mapping the file: every page of a mapping costs a fault on first touch, more than the copy
// a read makes. kNotOpened when the file cannot be opened or is no regular file, kReadError
// when reading it fails, or the interpreter's code.
SdkError interpretFile(const std::string& filePath, GcodeInterpreter& interpreter) {
    const int fd = utils::openRegularFile(utils::path(filePath).getPathA().c_str());
    if (fd < 0) return err::kNotOpened;
    std::vector<char> buffer(size_t(1) << 20);
    size_t held = 0;  // bytes of a line not yet ended, at the buffer's start
    SdkError error = 0;
    for (;;) {
        if (held == buffer.size()) buffer.resize(buffer.size() * 2);  // a line longer than the buffer
        const ssize_t n = ::read(fd, buffer.data() + held, buffer.size() - held);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = err::kReadError;
            break;
        }
        if (n == 0) {  // the last line, without its line feed
            error = interpreter.runLines(std::string_view(buffer.data(), held));
            break;
        }
        const size_t filled = held + size_t(n);
        const void* feed = ::memrchr(buffer.data() + held, '\n', size_t(n));
        if (!feed) {
            held = filled;
            continue;
        }
        const size_t lines = size_t(static_cast<const char*>(feed) - buffer.data()) + 1;
        if ((error = interpreter.runLines(std::string_view(buffer.data(), lines)))) break;
        held = filled - lines;
        std::memmove(buffer.data(), buffer.data() + lines, held);
    }
    ::close(fd);
    if (!error) interpreter.finish();
    return error;
}

}  // namespace

const std::vector<FileExtension>* gcodeload::supporttedFileTypes() const { return g_fileTypes.get(); }

void gcodeload::global_clear() { g_fileTypes.clear(); }

std::shared_ptr<ShapeEntity> gcodeload::parser(const std::string& filePath, const std::string&,
                                               const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    GcodeInterpreter interpreter;
    error = interpretFile(filePath, interpreter);
    if (error) return nullptr;
    auto group = importer::targetGroup(target);
    importer::fillGroup(*group, filePath, importer::penPolylines(interpreter.tools()));
    return group;
}

SHAPE_IMPORTER_PLUGIN(gcodeload, kImportVector, "gcodeload", "1.0.2562", "Standard gcodeload pluginInterface")
