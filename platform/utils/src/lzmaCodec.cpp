// .xz streams through liblzma.
#include "utils/lzmaCodec.h"

#include <lzma.h>

namespace utils::algorithm::lzma {

namespace {
// Preset 3: 4 MiB dictionary; settings texts compress well at a fraction of preset 6's memory.
constexpr uint32_t kPreset = 3;
// The decoder's own memory limit (dictionary and state), apart from the output cap.
constexpr uint64_t kDecoderMemLimit = uint64_t(256) << 20;
constexpr size_t kFirstGuessFactor = 4;

struct Stream {
    lzma_stream s = LZMA_STREAM_INIT;
    ~Stream() { lzma_end(&s); }
};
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
    Stream st;
    if (lzma_stream_decoder(&st.s, kDecoderMemLimit, 0) != LZMA_OK) return err::kNoMemory;
    st.s.next_in = static_cast<const uint8_t*>(data);
    st.s.avail_in = n;
    std::string result;
    size_t guess = n * kFirstGuessFactor + 64;
    result.resize(guess < maxDecoded ? guess : maxDecoded);
    size_t produced = 0;
    bool ended = false;
    while (!ended) {
        if (produced == result.size() && result.size() >= maxDecoded) {
            // Full at the cap: acceptable only if the stream ends without another byte.
            uint8_t probe;
            st.s.next_out = &probe;
            st.s.avail_out = 1;
            lzma_ret rc = lzma_code(&st.s, LZMA_FINISH);
            if (st.s.avail_out == 0) return err::kOutOfRange;
            if (rc == LZMA_STREAM_END) break;
            if (rc != LZMA_OK) return err::kParserFailed;
            continue;
        }
        if (produced == result.size()) {
            size_t grown = result.size() * 2;
            result.resize(grown < maxDecoded ? grown : maxDecoded);
        }
        st.s.next_out = reinterpret_cast<uint8_t*>(result.data()) + produced;
        st.s.avail_out = result.size() - produced;
        lzma_ret rc = lzma_code(&st.s, LZMA_FINISH);
        produced = result.size() - st.s.avail_out;
        if (rc == LZMA_STREAM_END) ended = true;
        else if (rc == LZMA_MEM_ERROR || rc == LZMA_MEMLIMIT_ERROR) return err::kNoMemory;
        else if (rc != LZMA_OK) return err::kParserFailed;  // corrupt, or LZMA_BUF_ERROR: input ended early
    }
    // Bytes after the stream are no part of it.
    if (st.s.avail_in != 0) return err::kParserFailed;
    result.resize(produced);
    out = std::move(result);
    return err::kOk;
}

}  // namespace utils::algorithm::lzma
