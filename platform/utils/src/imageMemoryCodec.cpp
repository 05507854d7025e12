// Pictures to and from file images in memory: PNG written (8-bit RGBA), PNG and BMP read. The
// decoders take bytes from anywhere (a clipboard, a rendered page, a file): every size and
// offset is checked against the bytes present before it is used, and the picture is replaced
// only once the whole image has decoded.
#include "utils/crc.h"
#include "utils/image.h"
#include "utils/sdkError.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

namespace utils {

namespace imageMemoryCodec {
namespace {

using Bytes = const uint8_t*;

// Big-endian readers serve PNG and little-endian ones BMP. The bytes 00 00 01 00 are 256 to be32
// and 65536 to le32. None of them checks bounds, so callers must first make sure that enough bytes
// are there.
uint32_t be32(Bytes p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
uint16_t be16(Bytes p) { return uint16_t(p[0] << 8 | p[1]); }
uint32_t le32(Bytes p) { return uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]; }
uint16_t le16(Bytes p) { return uint16_t(p[1] << 8 | p[0]); }

void putBe32(std::string& out, uint32_t v) {
    const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(b, 4);
}

// Takes 64-bit values so that callers need not narrow first. Both sides are checked before the
// product is formed, and the pixel limit then bounds the buffers that the decoders allocate.
bool sizeAllowed(uint64_t width, uint64_t height) {
    return width > 0 && height > 0 && width <= Image::kMaxSide && height <= Image::kMaxSide &&
           width * height <= Image::kMaxPixels;
}

// ---- PNG ----

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kChunkOverhead = 12;  // length, type, CRC
enum PngColour : uint8_t { kGray = 0, kRgb = 2, kPalette = 3, kGrayAlpha = 4, kRgba = 6 };

struct PngHeader {
    uint32_t width = 0, height = 0;
    uint8_t depth = 0, colour = 0, interlace = 0;
};

int channelsOf(uint8_t colour) {
    switch (colour) {
    case kGray: case kPalette: return 1;
    case kGrayAlpha: return 2;
    case kRgb: return 3;
    case kRgba: return 4;
    default: return 0;
    }
}

// Lists the depths that PNG permits for each colour type. An unknown colour type is refused here,
// so channelsOf does not return 0 for a header that passed.
bool depthAllowed(uint8_t colour, uint8_t depth) {
    switch (colour) {
    case kGray: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case kPalette: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case kRgb: case kGrayAlpha: case kRgba: return depth == 8 || depth == 16;
    default: return false;
    }
}

void appendChunk(std::string& out, const char type[4], const void* data, size_t n) {
    putBe32(out, uint32_t(n));
    // Kept as an index and not a pointer, because the appends may move the buffer. It marks the
    // type field: the checksum covers type and data but not the length, hence n + 4 bytes.
    const size_t start = out.size();
    out.append(type, 4);
    out.append(static_cast<const char*>(data), n);
    putBe32(out, algorithm::crc::crc32(out.data() + start, n + 4));
}

std::string encodePng(const Image& img) {
    const uint32_t w = img.width(), h = img.height();
    if (w == 0 || h == 0) return std::string();
    try {
        const size_t rowBytes = size_t(w) * 4;
        std::string raw;
        raw.reserve((rowBytes + 1) * h);
        for (uint32_t y = 0; y < h; ++y) {
            raw.push_back('\0');  // filter: none
            // Copies the pixels as raw bytes, which relies on rgba_t being four bytes in the order
            // r, g, b, a, the same as an 8-bit RGBA row in PNG.
            raw.append(reinterpret_cast<const char*>(&img.pixels()[size_t(y) * w]), rowBytes);
        }
        // packedSize goes in as the capacity of the buffer and comes back as the number of bytes
        // written, so the string is cut to it afterwards.
        uLongf packedSize = compressBound(uLong(raw.size()));
        std::string packed(packedSize, '\0');
        if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                      uLong(raw.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
            return std::string();
        packed.resize(packedSize);

        // Bytes 10 to 12 keep their zeros, which stand for deflate, the standard row filters and
        // no interlacing.
        uint8_t ihdr[13] = {};
        ihdr[0] = uint8_t(w >> 24), ihdr[1] = uint8_t(w >> 16), ihdr[2] = uint8_t(w >> 8), ihdr[3] = uint8_t(w);
        ihdr[4] = uint8_t(h >> 24), ihdr[5] = uint8_t(h >> 16), ihdr[6] = uint8_t(h >> 8), ihdr[7] = uint8_t(h);
        ihdr[8] = 8;
        ihdr[9] = kRgba;
        std::string out(reinterpret_cast<const char*>(kPngSignature), sizeof kPngSignature);
        appendChunk(out, "IHDR", ihdr, sizeof ihdr);
        appendChunk(out, "IDAT", packed.data(), packed.size());
        appendChunk(out, "IEND", nullptr, 0);
        return out;
    } catch (const std::bad_alloc&) {
        return std::string();
    }
}

// Inflates exactly `expected` bytes; more or fewer is a broken image.
SdkError inflateExactly(const std::string& packed, std::vector<uint8_t>& raw, size_t expected) {
    // zlib counts its buffers in 32-bit uInt, so larger sizes are refused before the casts below
    // could cut them off.
    if (packed.size() > UINT_MAX || expected > UINT_MAX) return err::kOutOfRange;
    raw.assign(expected, 0);
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return err::kNoMemory;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    z.next_out = raw.data();
    z.avail_out = uInt(expected);
    // With Z_FINISH, Z_STREAM_END comes only when the whole stream has been read, its checksum
    // included. If the output fills up first, zlib stops with another code, so surplus data cannot
    // run past raw.
    const int rc = inflate(&z, Z_FINISH);
    const size_t produced = expected - z.avail_out;
    inflateEnd(&z);
    if (rc == Z_STREAM_END && produced == expected) return err::kOk;
    if (rc == Z_DATA_ERROR || rc == Z_NEED_DICT) return err::kParserFailed;
    if (rc == Z_MEM_ERROR) return err::kNoMemory;
    // Z_BUF_ERROR: the stream ended early, or holds more than the picture needs.
    return err::kIllegalLength;
}

// Chooses whichever of left, above and upper left is closest to a + b - c. For a = 10, b = 20, c =
// 12 the estimate is 18, the distances are 8, 2 and 6, and b wins. Ties go to a, then b; the
// encoder used the same order, so changing it would corrupt pixels.
uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return uint8_t(a);
    return uint8_t(pb <= pc ? b : c);
}

// Undoes the row filters in place; `raw` holds a filter byte before each row.
bool unfilter(std::vector<uint8_t>& raw, size_t rowBytes, uint32_t rows, size_t bpp) {
    const uint8_t* prior = nullptr;
    for (uint32_t y = 0; y < rows; ++y) {
        uint8_t* row = &raw[size_t(y) * (rowBytes + 1)];
        const uint8_t filter = row[0];
        uint8_t* cur = row + 1;
        for (size_t i = 0; i < rowBytes; ++i) {
            // Left neighbours lie bpp bytes back and have already been restored in this pass;
            // prior is the restored row above. Neighbours outside the picture count as 0. Rows and
            // bytes must therefore be handled in ascending order.
            const int a = i >= bpp ? cur[i - bpp] : 0;
            const int b = prior ? prior[i] : 0;
            const int c = prior && i >= bpp ? prior[i - bpp] : 0;
            switch (filter) {
            case 0: break;
            case 1: cur[i] = uint8_t(cur[i] + a); break;
            case 2: cur[i] = uint8_t(cur[i] + b); break;
            // The sum is formed in int, so 200 and 100 average to 150 and do not wrap at 8 bits
            // first.
            case 3: cur[i] = uint8_t(cur[i] + (a + b) / 2); break;
            case 4: cur[i] = uint8_t(cur[i] + paeth(a, b, c)); break;
            default: return false;
            }
        }
        prior = cur;
    }
    return true;
}

// Sample `index` of a row of `depth`-bit samples, as its raw value.
uint32_t sampleAt(const uint8_t* row, size_t index, uint8_t depth) {
    if (depth == 16) return be16(row + index * 2);
    if (depth == 8) return row[index];
    const size_t bit = index * depth;
    // Samples below 8 bits are packed from the high bits down. At depth 2, sample 5 starts at bit
    // 10, so it lies in byte 1 with a shift of 8 - 2 - 2 = 4. These depths divide 8, so a sample
    // does not straddle two bytes.
    const unsigned shift = unsigned(8 - depth - bit % 8);
    return (row[bit / 8] >> shift) & ((1u << depth) - 1u);
}

uint8_t to8(uint32_t v, uint8_t depth) {
    if (depth == 16) return uint8_t(v >> 8);
    if (depth == 8) return uint8_t(v);
    // Scales so that the largest sample becomes 255: at depth 4 a 9 gives 9 * 255 / 15 = 153, and
    // at depth 1 a 1 gives 255. Palette indexes must not pass through here, since they are
    // positions and not brightness.
    return uint8_t(v * 255u / ((1u << depth) - 1u));
}

struct PngExtras {
    std::vector<rgba_t> palette;
    bool hasKey = false;     // tRNS of gray or RGB pictures: one fully transparent colour
    uint32_t key[3] = {};
};

// Works in two stages: the chunk loop checks and collects header, palette, transparency and packed
// data, then the pixels are inflated, unfiltered and converted. width and height are set only on
// success, but out may hold part of a picture after an error.
SdkError decodePng(Bytes p, size_t n, uint32_t& width, uint32_t& height, std::vector<rgba_t>& out) {
    if (n < sizeof kPngSignature || std::memcmp(p, kPngSignature, sizeof kPngSignature) != 0) return err::kParserFailed;
    PngHeader hdr;
    PngExtras extra;
    std::string packed;
    bool haveHeader = false, ended = false;
    size_t at = sizeof kPngSignature;
    while (!ended) {
        if (n - at < kChunkOverhead) return err::kIllegalLength;
        const uint32_t length = be32(p + at);
        // at does not pass n, so neither subtraction can wrap. Comparing the length with what
        // remains, and not adding it to at, avoids overflow for huge lengths.
        if (length > n - at - kChunkOverhead) return err::kIllegalLength;
        Bytes type = p + at + 4;
        Bytes data = type + 4;
        if (algorithm::crc::crc32(type, size_t(length) + 4) != be32(data + length)) return err::kIllegalChecksum;
        const std::string name(reinterpret_cast<const char*>(type), 4);
        // The header has to come first, because the tRNS branch depends on its colour type.
        if (!haveHeader && name != "IHDR") return err::kParserFailed;
        if (name == "IHDR") {
            if (haveHeader || length != 13) return err::kParserFailed;
            hdr.width = be32(data);
            hdr.height = be32(data + 4);
            hdr.depth = data[8];
            hdr.colour = data[9];
            hdr.interlace = data[12];
            if (!depthAllowed(hdr.colour, hdr.depth) || data[10] != 0 || data[11] != 0 || hdr.interlace > 1)
                return err::kParserFailed;
            if (hdr.interlace != 0) return err::kNotSupportedContent;
            if (!sizeAllowed(hdr.width, hdr.height)) return err::kOutOfRange;
            haveHeader = true;
        } else if (name == "PLTE") {
            if (length % 3 != 0 || length / 3 > 256 || length == 0) return err::kParserFailed;
            extra.palette.resize(length / 3);
            for (size_t i = 0; i < extra.palette.size(); ++i)
                extra.palette[i] = rgba_t{data[3 * i], data[3 * i + 1], data[3 * i + 2], 255};
        } else if (name == "tRNS") {
            if (hdr.colour == kPalette) {
                // One alpha byte for each palette entry, from the first on; entries beyond the
                // list keep 255. A tRNS ahead of its palette finds no entries and is refused
                // unless it is empty.
                if (length > extra.palette.size()) return err::kParserFailed;
                for (size_t i = 0; i < length; ++i) extra.palette[i].a = data[i];
            } else if (hdr.colour == kGray && length == 2) {
                extra.hasKey = true;
                extra.key[0] = be16(data);
            } else if (hdr.colour == kRgb && length == 6) {
                extra.hasKey = true;
                for (int i = 0; i < 3; ++i) extra.key[i] = be16(data + 2 * i);
            } else {
                return err::kParserFailed;
            }
        } else if (name == "IDAT") {
            // The IDAT chunks together form one zlib stream that may be split at any byte, so they
            // are joined before inflating. Without any IDAT the stream is empty and inflateExactly
            // reports an illegal length.
            packed.append(reinterpret_cast<const char*>(data), length);
        } else if (name == "IEND") {
            ended = true;
        } else if (std::isupper(static_cast<unsigned char>(type[0]))) {
            return err::kNotSupportedContent;  // a critical chunk this reader does not know
        }
        at += kChunkOverhead + length;
    }
    if (hdr.colour == kPalette && extra.palette.empty()) return err::kParserFailed;

    const int channels = channelsOf(hdr.colour);
    const size_t bitsPerPixel = size_t(channels) * hdr.depth;
    // Rows start on a byte boundary, so bits are rounded up: 10 pixels of 1 bit take (10 + 7) / 8
    // = 2 bytes.
    const size_t rowBytes = (size_t(hdr.width) * bitsPerPixel + 7) / 8;
    // The filters work on bytes, so pixels smaller than a byte use a distance of 1. RGB at depth
    // 16 gives 48 / 8 = 6.
    const size_t bpp = std::max<size_t>(1, bitsPerPixel / 8);
    std::vector<uint8_t> raw;
    // Each row carries one filter byte in front of its pixels, which explains the + 1 here and in
    // the row addresses below.
    const SdkError rc = inflateExactly(packed, raw, (rowBytes + 1) * hdr.height);
    if (rc != err::kOk) return rc;
    if (!unfilter(raw, rowBytes, hdr.height, bpp)) return err::kParserFailed;

    out.assign(size_t(hdr.width) * hdr.height, rgba_t{0, 0, 0, 255});
    for (uint32_t y = 0; y < hdr.height; ++y) {
        const uint8_t* row = &raw[size_t(y) * (rowBytes + 1) + 1];
        for (uint32_t x = 0; x < hdr.width; ++x) {
            const size_t s = size_t(x) * channels;
            rgba_t& px = out[size_t(y) * hdr.width + x];
            switch (hdr.colour) {
            case kGray: {
                const uint32_t v = sampleAt(row, s, hdr.depth);
                const uint8_t g = to8(v, hdr.depth);
                // The key is compared with the raw sample, before reduction to 8 bits. At depth
                // 16, 0x1234 and 0x12FF both become 0x12, yet only the exact key value is
                // transparent.
                px = rgba_t{g, g, g, uint8_t(extra.hasKey && v == extra.key[0] ? 0 : 255)};
                break;
            }
            case kPalette: {
                const uint32_t i = sampleAt(row, s, hdr.depth);
                // Packed indexes can exceed a short palette: at depth 2 with three colours, index
                // 3 has no entry.
                if (i >= extra.palette.size()) return err::kParserFailed;
                px = extra.palette[i];
                break;
            }
            case kGrayAlpha: {
                const uint8_t g = to8(sampleAt(row, s, hdr.depth), hdr.depth);
                px = rgba_t{g, g, g, to8(sampleAt(row, s + 1, hdr.depth), hdr.depth)};
                break;
            }
            case kRgb: case kRgba: {
                uint32_t v[4] = {0, 0, 0, 0};
                for (int c = 0; c < channels; ++c) v[c] = sampleAt(row, s + size_t(c), hdr.depth);
                const bool keyed = hdr.colour == kRgb && extra.hasKey && v[0] == extra.key[0] && v[1] == extra.key[1] &&
                                   v[2] == extra.key[2];
                const uint8_t a = hdr.colour == kRgba ? to8(v[3], hdr.depth) : uint8_t(keyed ? 0 : 255);
                px = rgba_t{to8(v[0], hdr.depth), to8(v[1], hdr.depth), to8(v[2], hdr.depth), a};
                break;
            }
            }
        }
    }
    width = hdr.width;
    height = hdr.height;
    return err::kOk;
}

// ---- BMP ----

constexpr size_t kBmpFileHeader = 14;
enum BmpCompression : uint32_t { kBiRgb = 0, kBiBitfields = 3, kBiAlphaBitfields = 6 };

// A channel of a packed pixel under its mask, scaled to 8 bits; `absent` when the mask is empty.
uint8_t maskedChannel(uint32_t pixel, uint32_t mask, uint8_t absent) {
    if (mask == 0) return absent;
    unsigned shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const uint64_t top = mask >> shift;
    // The result stays within 255 because the masked value cannot exceed the shifted mask. Under
    // mask 0x03E0 the shift is 5 and the top 31, so a field of 16 gives 16 * 255 / 31 = 131. The
    // product needs 64 bits for masks wider than 24 bits.
    return uint8_t(uint64_t((pixel & mask) >> shift) * 255u / top);
}

// Handles the old 12-byte header and the longer ones that share the 40-byte layout. Header, masks,
// palette and pixel data are checked in that order, each against the bytes left, before the rows
// are converted. width and height are set only on success.
SdkError decodeBmp(Bytes p, size_t n, uint32_t& width, uint32_t& height, std::vector<rgba_t>& out) {
    if (n < kBmpFileHeader + 4 || p[0] != 'B' || p[1] != 'M') return err::kParserFailed;
    const uint32_t pixelsAt = le32(p + 10);
    const uint32_t infoSize = le32(p + kBmpFileHeader);
    const bool core = infoSize == 12;
    if (!core && infoSize != 40 && infoSize != 52 && infoSize != 56 && infoSize != 108 && infoSize != 124)
        return err::kNotSupportedContent;
    if (n - kBmpFileHeader < infoSize) return err::kIllegalLength;
    Bytes info = p + kBmpFileHeader;
    int64_t w = 0, h = 0;
    uint16_t planes = 0, bits = 0;
    uint32_t compression = kBiRgb, colours = 0;
    if (core) {
        // The short header stores unsigned 16-bit sizes, so it cannot express a top-down picture.
        w = le16(info + 4);
        h = le16(info + 6);
        planes = le16(info + 8);
        bits = le16(info + 10);
    } else {
        w = int32_t(le32(info + 4));
        h = int32_t(le32(info + 8));
        planes = le16(info + 12);
        bits = le16(info + 14);
        compression = le32(info + 16);
        colours = le32(info + 32);
    }
    const bool topDown = h < 0;
    // Negating in 64 bits is defined even for the smallest 32-bit height, whose positive value
    // would not fit in int32_t.
    if (topDown) h = -h;
    if (planes != 1) return err::kParserFailed;
    // A negative width is passed as 0, so that it does not turn into a huge unsigned number. Sizes
    // that cannot exist are reported as a parser failure, those merely above the limits as out of
    // range.
    if (!sizeAllowed(uint64_t(std::max<int64_t>(w, 0)), uint64_t(h))) return w <= 0 || h == 0 ? err::kParserFailed : err::kOutOfRange;

    // Channel masks: from the header, from the three or four words behind a short header, or
    // the fixed layouts of the uncompressed forms.
    uint32_t mask[4] = {0, 0, 0, 0};  // red, green, blue, alpha
    size_t tableAt = kBmpFileHeader + infoSize;
    if (compression == kBiBitfields || compression == kBiAlphaBitfields) {
        if (bits != 16 && bits != 32) return err::kParserFailed;
        const int words = compression == kBiAlphaBitfields ? 4 : 3;
        // In headers of 52 bytes or more the masks are fields at offset 40. Behind a 40-byte
        // header the same offset lies just outside it, so those words need their own length check
        // and move the palette start.
        Bytes masks = info + 40;
        if (infoSize == 40) {
            if (n - tableAt < size_t(words) * 4) return err::kIllegalLength;
            masks = p + tableAt;
            tableAt += size_t(words) * 4;
        }
        for (int i = 0; i < 3; ++i) mask[i] = le32(masks + 4 * i);
        // The alpha mask: the fourth word behind a short header, or a field of a long one.
        if ((infoSize == 40 && words == 4) || infoSize >= 56) mask[3] = le32(masks + 12);
    } else if (compression != kBiRgb) {
        return err::kNotSupportedContent;  // run-length and embedded JPEG or PNG forms
    } else if (bits == 16) {
        // Five bits each for red, green and blue; the top bit belongs to no mask, and the empty
        // alpha mask makes the pixels opaque.
        mask[0] = 0x7C00, mask[1] = 0x03E0, mask[2] = 0x001F;
    } else if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return err::kParserFailed;
    }

    std::vector<rgba_t> palette;
    if (bits <= 8) {
        const size_t most = size_t(1) << bits;
        // A colour count of 0 means the full table, for example 16 entries at 4 bits.
        const size_t count = colours == 0 ? most : colours;
        if (count > most) return err::kParserFailed;
        const size_t entry = core ? 3 : 4;
        // Dividing the bytes left by the entry size avoids multiplying values taken from the file.
        if (tableAt > n || (n - tableAt) / entry < count) return err::kIllegalLength;
        palette.resize(count);
        for (size_t i = 0; i < count; ++i) {
            Bytes e = p + tableAt + i * entry;
            palette[i] = rgba_t{e[2], e[1], e[0], 255};
        }
    }

    // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32
    // * 4 = 12 bytes, three of them padding. Width and bits are at least 1 here, so the stride is
    // at least 4 and can be divided by.
    const size_t stride = (size_t(w) * bits + 31) / 32 * 4;
    if (pixelsAt > n || (n - pixelsAt) / stride < size_t(h)) return err::kIllegalLength;
    out.assign(size_t(w) * size_t(h), rgba_t{0, 0, 0, 255});
    for (int64_t row = 0; row < h; ++row) {
        Bytes src = p + pixelsAt + size_t(row) * stride;
        // BMP rows usually run from the bottom up, so the first stored row of a 10-row picture
        // goes to y = 9. A negative height in the header means they are stored in display order.
        const size_t y = topDown ? size_t(row) : size_t(h - 1 - row);
        rgba_t* dst = &out[y * size_t(w)];
        for (int64_t x = 0; x < w; ++x) {
            switch (bits) {
            case 1: case 4: case 8: {
                const size_t bit = size_t(x) * bits;
                // The leftmost pixel sits in the highest bits. At 4 bits, pixel 3 starts at bit
                // 12, so it is the low half of byte 1 with shift 0.
                const uint32_t i = (src[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1u);
                if (i >= palette.size()) return err::kParserFailed;
                dst[x] = palette[i];
                break;
            }
            case 24: {
                Bytes s = src + size_t(x) * 3;
                // Stored as blue, green, red, hence the reversed indexes.
                dst[x] = rgba_t{s[2], s[1], s[0], 255};
                break;
            }
            case 16: case 32: {
                const uint32_t v = bits == 16 ? le16(src + size_t(x) * 2) : le32(src + size_t(x) * 4);
                if (compression == kBiRgb && bits == 32) {
                    // The fourth byte of an uncompressed 32-bit pixel is unused: opaque.
                    dst[x] = rgba_t{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
                } else {
                    dst[x] = rgba_t{maskedChannel(v, mask[0], 0), maskedChannel(v, mask[1], 0),
                                    maskedChannel(v, mask[2], 0), maskedChannel(v, mask[3], 255)};
                }
                break;
            }
            }
        }
    }
    width = uint32_t(w);
    height = uint32_t(h);
    return err::kOk;
}

std::string lowerExtension(const std::string& extension) {
    // Drops one leading dot, so ".PNG" and "png" both become "png".
    std::string e = extension.empty() || extension[0] != '.' ? extension : extension.substr(1);
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

}  // namespace
}  // namespace imageMemoryCodec

// An empty string means failure: another extension than PNG, a picture without pixels, a zlib
// error or too little memory.
std::string Image::writeToMemory(const std::string& extension) const {
    if (imageMemoryCodec::lowerExtension(extension) == "png") return imageMemoryCodec::encodePng(*this);
    return std::string();
}

SdkError Image::readFromMemory(const char* data, unsigned long size) {
    if (data == nullptr || size == 0) return err::kIllegalParam;
    const auto* bytes = reinterpret_cast<const uint8_t*>(data);
    uint32_t w = 0, h = 0;
    std::vector<rgba_t> pixels;
    SdkError rc = err::kParserFailed;
    try {
        // The format is told by the first bytes. Everything that does not start with "BM" goes to
        // the PNG decoder, whose signature check turns unknown data into a parser failure.
        if (size >= 2 && bytes[0] == 'B' && bytes[1] == 'M')
            rc = imageMemoryCodec::decodeBmp(bytes, size, w, h, pixels);
        else
            rc = imageMemoryCodec::decodePng(bytes, size, w, h, pixels);
    } catch (const std::bad_alloc&) {
        return err::kNoMemory;
    }
    // Until this point only locals were written, so an error keeps the old size and pixels
    // together. The swap then takes over the decoded buffer without copying it.
    if (rc != err::kOk) return rc;
    m_width = w;
    m_height = h;
    m_pixels.swap(pixels);
    return err::kOk;
}

}  // namespace utils
