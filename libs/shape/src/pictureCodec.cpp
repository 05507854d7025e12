// Lazy binding of the picture codec library.
#include "shape/pictureCodec.h"

#include "shapeImaging.h"

#include "utils/logger.h"

#include <dlfcn.h>

#include <cstdlib>
#include <mutex>

namespace {

// Built next to the shape library (see CMakeLists.txt).
constexpr const char* kCodecLibrary = "libshapepicture.so";

// Decodes and encodes pictures through a library bound at run time. The first call to codec()
// opens the library and fills this table of function pointers; the PictureCodec methods fetch the
// table each time and return kNotLoaded when there is none. Result buffers belong to the library,
// so they are copied into the caller's object and then handed back through the release pointer.
struct Codec {
    using ReadFile = int (*)(const char*, uint32_t*, uint32_t*, uint8_t**);
    using Decode = int (*)(const uint8_t*, size_t, uint32_t*, uint32_t*, uint8_t**);
    using Encode = int (*)(const char*, const uint8_t*, uint32_t, uint32_t, uint8_t**, size_t*);
    using Free = void (*)(void*);
    ReadFile readFile = nullptr;
    Decode decode = nullptr;
    Encode encode = nullptr;
    Free release = nullptr;
};

const Codec* codec() {
    static Codec c;
    static const Codec* loaded = nullptr;
    static std::once_flag once;
    // Concurrent first callers wait here until binding ends. It is tried once per process, so
    // after a failure loaded stays null and later calls neither retry nor log again.
    std::call_once(once, [] {
        std::string error;
        void* handle = shape_imaging::openBesideShape(kCodecLibrary, error);
        if (handle == nullptr) {
            utils::Logger(utils::kLogError, "shape").printf("picture codecs unavailable: %s", error.c_str());
            return;
        }
        c.readFile = reinterpret_cast<Codec::ReadFile>(dlsym(handle, "shape_picture_read_file"));
        c.decode = reinterpret_cast<Codec::Decode>(dlsym(handle, "shape_picture_decode"));
        c.encode = reinterpret_cast<Codec::Encode>(dlsym(handle, "shape_picture_encode"));
        c.release = reinterpret_cast<Codec::Free>(dlsym(handle, "shape_picture_free"));
        // The table is published only when all four symbols resolve, which lets callers use any
        // pointer without testing it.
        if (c.readFile && c.decode && c.encode && c.release) loaded = &c;
    });
    return loaded;
}

// Status 2 becomes kNoMemory; any other nonzero status, such as 1 or 3, becomes kParserFailed.
SdkError codeOf(int rc) { return rc == 0 ? 0 : rc == 2 ? err::kNoMemory : err::kParserFailed; }

// Shared ending of readFile and decode. On failure it returns before touching out, so the caller's
// image keeps its old content.
SdkError take(const Codec* c, int rc, uint32_t w, uint32_t h, uint8_t* pixels, GreyImage& out) {
    if (rc != 0) return codeOf(rc);
    out.width = w;
    out.height = h;
    // One byte per pixel. Widening w first keeps the product from wrapping at 32 bits where size_t
    // is 64 bits wide: 70000 x 70000 is 4.9 billion.
    out.pixels.assign(pixels, pixels + size_t(w) * h);
    c->release(pixels);
    return 0;
}

}  // namespace

SdkError PictureCodec::readFile(const std::string& path, GreyImage& out) {
    const Codec* c = codec();
    if (c == nullptr) return err::kNotLoaded;
    uint32_t w = 0, h = 0;
    uint8_t* pixels = nullptr;
    const int rc = c->readFile(path.c_str(), &w, &h, &pixels);
    return take(c, rc, w, h, pixels, out);
}

SdkError PictureCodec::decode(const std::vector<uint8_t>& data, GreyImage& out) {
    const Codec* c = codec();
    if (c == nullptr) return err::kNotLoaded;
    if (data.empty()) return err::kParserFailed;
    uint32_t w = 0, h = 0;
    uint8_t* pixels = nullptr;
    const int rc = c->decode(data.data(), data.size(), &w, &h, &pixels);
    return take(c, rc, w, h, pixels, out);
}

SdkError PictureCodec::encode(const GreyImage& in, const std::string& extension, std::vector<uint8_t>& out) {
    const Codec* c = codec();
    if (c == nullptr) return err::kNotLoaded;
    if (in.empty()) return err::kIllegalParam;
    uint8_t* data = nullptr;
    size_t size = 0;
    const int rc = c->encode(extension.c_str(), in.pixels.data(), in.width, in.height, &data, &size);
    if (rc != 0) return codeOf(rc);
    out.assign(data, data + size);
    // Must follow the copy, and must use the library's own function because the library supplied
    // the buffer.
    c->release(data);
    return 0;
}
