// The picture file codecs, kept in a library of their own that the shape library loads on
// first use: the codec library pulls in a large tree of format libraries that every program
// linking shape would otherwise load at start-up. Plain C entry points; buffers come from
// malloc and go back through shape_picture_free.
#include <opencv2/imgcodecs.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int toBuffer(const cv::Mat& m, uint32_t* width, uint32_t* height, uint8_t** pixels) {
    if (m.empty() || m.type() != CV_8UC1) return 1;
    const size_t n = size_t(m.cols) * m.rows;
    auto* out = static_cast<uint8_t*>(std::malloc(n));
    if (out == nullptr) return 2;
    for (int y = 0; y < m.rows; ++y) std::memcpy(out + size_t(y) * m.cols, m.ptr<uint8_t>(y), size_t(m.cols));
    *width = uint32_t(m.cols);
    *height = uint32_t(m.rows);
    *pixels = out;
    return 0;
}

}  // namespace

extern "C" {

// Grey picture from a file (JPEG, JPEG 2000, BMP, PNG, WebP, TIFF): 0, or 1 when the file is
// not a readable picture, 2 without memory.
__attribute__((visibility("default"))) int shape_picture_read_file(const char* path, uint32_t* width,
                                                                   uint32_t* height, uint8_t** pixels) {
    try {
        return toBuffer(cv::imread(path, cv::IMREAD_GRAYSCALE), width, height, pixels);
    } catch (...) {
        return 1;
    }
}

__attribute__((visibility("default"))) int shape_picture_decode(const uint8_t* data, size_t size, uint32_t* width,
                                                                uint32_t* height, uint8_t** pixels) {
    try {
        const cv::Mat in(1, int(size), CV_8UC1, const_cast<uint8_t*>(data));
        return toBuffer(cv::imdecode(in, cv::IMREAD_GRAYSCALE), width, height, pixels);
    } catch (...) {
        return 1;
    }
}

// A grey picture as the bytes of a file of the format named by its extension (".png").
__attribute__((visibility("default"))) int shape_picture_encode(const char* extension, const uint8_t* pixels,
                                                                uint32_t width, uint32_t height, uint8_t** data,
                                                                size_t* size) {
    try {
        std::vector<uint8_t> bytes;
        const cv::Mat in(int(height), int(width), CV_8UC1, const_cast<uint8_t*>(pixels));
        if (!cv::imencode(extension, in, bytes)) return 1;
        auto* out = static_cast<uint8_t*>(std::malloc(bytes.size()));
        if (out == nullptr) return 2;
        std::memcpy(out, bytes.data(), bytes.size());
        *data = out;
        *size = bytes.size();
        return 0;
    } catch (...) {
        return 1;
    }
}

__attribute__((visibility("default"))) void shape_picture_free(void* p) { std::free(p); }
}
