// .xz streams through liblzma.
#include "utils/lzmaCodec.h"

#include <lzma.h>

#include <new>

namespace utils::algorithm::lzma {

namespace {
// Preset 3: 4 MiB dictionary; settings texts compress well at a fraction of preset 6's memory.
constexpr uint32_t kPreset = 3;
// The decoder's own memory limit (dictionary and state), apart from the output cap.
constexpr uint64_t kDecoderMemLimit = uint64_t(256) << 20;
// Decoded text passes through a buffer of this size that stays in the cache.
constexpr size_t kChunk = size_t(64) << 10;
// The index of a stream is small; one larger than this is not trusted for a size.
constexpr uint64_t kIndexMemLimit = uint64_t(16) << 20;

struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&s); }
};

// What the index at the end of the input records of the stream it closes.
struct StreamExtent {
    bool known = false;   // false when the footer or the index cannot be read (the decoder
                          // then reports what is wrong)
    uint64_t decoded = 0;
    uint64_t total = 0;   // the stream's own bytes, header to footer
};

StreamExtent lastStream(const uint8_t* in, size_t n) {
    StreamExtent extent;
    if (n < 2 * LZMA_STREAM_HEADER_SIZE) return extent;
    lzma_stream_flags footer;
    if (lzma_stream_footer_decode(&footer, in + n - LZMA_STREAM_HEADER_SIZE) != LZMA_OK) return extent;
    if (footer.backward_size > n - 2 * LZMA_STREAM_HEADER_SIZE) return extent;
    const size_t indexSize = static_cast<size_t>(footer.backward_size);
    lzma_index* index = nullptr;
    uint64_t memlimit = kIndexMemLimit;
    size_t pos = 0;
    const uint8_t* indexStart = in + n - LZMA_STREAM_HEADER_SIZE - indexSize;
    if (lzma_index_buffer_decode(&index, &memlimit, nullptr, indexStart, &pos, indexSize) != LZMA_OK)
        return extent;
    extent.known = true;
    extent.decoded = lzma_index_uncompressed_size(index);
    extent.total = lzma_index_stream_size(index);
    lzma_index_end(index, nullptr);
    return extent;
}
}  // namespace

SdkError compress(const void* data, size_t n, std::string& out) {
    if (n > 0 && data == nullptr) return err::kIllegalParam;
    Stream st;
    if (lzma_easy_encoder(&st.s, kPreset, LZMA_CHECK_CRC64) != LZMA_OK) return err::kNoMemory;
    std::string result(lzma_stream_buffer_bound(n), '\0');
    st.s.next_in = static_cast<const uint8_t*>(data);
    st.s.avail_in = n;
    st.s.next_out = reinterpret_cast<uint8_t*>(result.data());
    st.s.avail_out = result.size();
    lzma_ret rc;
    do {
        rc = lzma_code(&st.s, LZMA_FINISH);
    } while (rc == LZMA_OK && st.s.avail_out > 0);
    if (rc != LZMA_STREAM_END) return rc == LZMA_MEM_ERROR ? err::kNoMemory : err::kGenerateFailed;
    result.resize(st.s.total_out);
    out = std::move(result);
    return err::kOk;
}

namespace {
SdkError decodeStream(const void* data, size_t n, std::string& out, size_t maxDecoded) {
    if (n > 0 && data == nullptr) return err::kIllegalParam;
    const auto* in = static_cast<const uint8_t*>(data);
    // The stream's index says how long the text is: a text beyond the cap is refused before
    // anything is decoded, and the rest is reserved once (reserved, not filled: pages are
    // touched only as text arrives). A size the index misstates fails the decoder's own check.
    // The index read is the last stream's: one that does not span the whole input has
    // something before it (another stream, whose size no index here vouches for), and only
    // one stream is accepted, so that input is refused before decoding rather than after.
    std::string result;
    const StreamExtent extent = lastStream(in, n);
    if (extent.known) {
        if (extent.total != n) return err::kParserFailed;
        if (extent.decoded > maxDecoded) return err::kOutOfRange;
        result.reserve(static_cast<size_t>(extent.decoded));
    }
    Stream st;
    if (lzma_stream_decoder(&st.s, kDecoderMemLimit, 0) != LZMA_OK) return err::kNoMemory;
    st.s.next_in = in;
    st.s.avail_in = n;
    uint8_t chunk[kChunk];
    for (;;) {
        st.s.next_out = chunk;
        st.s.avail_out = sizeof chunk;
        const lzma_ret rc = lzma_code(&st.s, LZMA_FINISH);
        const size_t produced = sizeof chunk - st.s.avail_out;
        if (produced > maxDecoded - result.size()) return err::kOutOfRange;
        result.append(reinterpret_cast<const char*>(chunk), produced);
        if (rc == LZMA_STREAM_END) break;
        if (rc == LZMA_MEM_ERROR || rc == LZMA_MEMLIMIT_ERROR) return err::kNoMemory;
        if (rc != LZMA_OK) return err::kParserFailed;  // corrupt, or LZMA_BUF_ERROR: input ended early
    }
    // Bytes after the stream are no part of it.
    if (st.s.avail_in != 0) return err::kParserFailed;
    out = std::move(result);
    return err::kOk;
}
}  // namespace

SdkError decompress(const void* data, size_t n, std::string& out, size_t maxDecoded) {
    // The text may be larger than the memory left, cap or not.
    try {
        return decodeStream(data, n, out, maxDecoded);
    } catch (const std::bad_alloc&) {
        return err::kNoMemory;
    }
}

}  // namespace utils::algorithm::lzma
