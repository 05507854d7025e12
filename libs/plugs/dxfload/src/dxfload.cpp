// The DXF importer and its plug-in entry points.
#include "dxfload/dxfload.h"

#include "dxfload/dxfAdapter.h"
#include "dxfload/dxfMemReader.h"

#include <new>

namespace {

ImporterFileTypes g_fileTypes({{"*.dxf", "AutoCAD dxf"}});

}  // namespace

const std::vector<FileExtension>* dxfload::supporttedFileTypes() const { return g_fileTypes.get(); }

void dxfload::global_clear() { g_fileTypes.clear(); }

std::shared_ptr<ShapeEntity> dxfload::parser(const std::string& filePath, const std::string& fontFile,
                                             const std::shared_ptr<ShapeEntity>& target, SdkError& error) {
    try {
        dxfAdapter adapter(fontFile);
        error = adapter.parser(filePath, target);
        return adapter.group();
    } catch (const std::bad_alloc&) {
        error = err::kNoMemory;  // nothing crosses the plug-in boundary but a code
    }
    return nullptr;
}

// A plain line copy out of an in-memory file: bytes from its position up to and with the
// next line feed, at most length of them, then a terminating zero after a line feed (buffer
// holds length + 1 bytes). The number of bytes copied.
extern "C" SHAPE_PLUGIN_EXPORT int my_getline(char* buffer, int length, MYFILE* file) {
    if (buffer == nullptr || file == nullptr || file->data == nullptr || length <= 0) return 0;
    int n = 0;
    while (n < length && file->pos < file->size) {
        const char c = static_cast<char>(file->data[file->pos++]);
        buffer[n++] = c;
        if (c == '\n') {
            buffer[n] = '\0';
            break;
        }
    }
    return n;
}

SHAPE_IMPORTER_PLUGIN(dxfload, kImportVector, "dxfload", "1.0.2627", "Standard dxf file import pluginInterface")
