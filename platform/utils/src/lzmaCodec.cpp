// .xz streams through liblzma.
#include "utils/lzmaCodec.h"

#include <lzma.h>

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
constexpr uint64_t kUnknownSize = UINT64_MAX;

struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&s); }
};

// The decoded size that the index at the end of a single .xz stream records, or kUnknownSize
// when the footer or the index cannot be read (the decoder then reports what is wrong).
uint64_t declaredSize(const uint8_t* in, size_t n) {
    if (n < 2 * LZMA_STREAM_HEADER_SIZE) return kUnknownSize;
    lzma_stream_flags footer;
    if (lzma_stream_footer_decode(&footer, in + n - LZMA_STREAM_HEADER_SIZE) != LZMA_OK) return kUnknownSize;
    if (footer.backward_size > n - 2 * LZMA_STREAM_HEADER_SIZE) return kUnknownSize;
    const size_t indexSize = static_cast<size_t>(footer.backward_size);
    lzma_index* index = nullptr;
    uint64_t memlimit = kIndexMemLimit;
    size_t pos = 0;
    const uint8_t* indexStart = in + n - LZMA_STREAM_HEADER_SIZE - indexSize;
    if (lzma_index_buffer_decode(&index, &memlimit, nullptr, indexStart, &pos, indexSize) != LZMA_OK)
        return kUnknownSize;
    const uint64_t size = lzma_index_uncompressed_size(index);
    lzma_index_end(index, nullptr);
    return size;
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

SdkError decompress(const void* data, size_t n, std::string& out, size_t maxDecoded) {
    if (n > 0 && data == nullptr) return err::kIllegalParam;
    const auto* in = static_cast<const uint8_t*>(data);
    // The stream's index says how long the text is: a text beyond the cap is refused before
    // anything is decoded, and the rest is reserved once (reserved, not filled: pages are
    // touched only as text arrives). A size the index misstates fails the decoder's own check.
    std::string result;
    const uint64_t declared = declaredSize(in, n);
    if (declared != kUnknownSize) {
        if (declared > maxDecoded) return err::kOutOfRange;
        result.reserve(static_cast<size_t>(declared));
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

}  // namespace utils::algorithm::lzma
