// Text outlines, QR codes and picture scan paths at volume; each reports items per second
// and the process's peak resident memory.
#include "shape/imageEntity.h"
#include "shape/qrcodeEntity.h"
#include "shape/textEntity.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

// Times three kinds of marking content from source to paths: a long mixed text, batches of 1,000
// QR codes, and a dithered picture of 2,000 by 2,000 pixels. The source data is prepared before
// the timed loop, apart from a small payload change for each code. The memory figure is the
// high-water mark of the whole process and never falls, so a benchmark's figure includes what
// earlier ones in the same run reached.
double peakMiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// 10,000 characters: Latin and Chinese in turn, 100 per line.
std::wstring mixedText() {
    const std::wstring latin = L"The quick brown fox 0123456789 ";
    const std::wstring chinese = L"\x6FC0\x5149\x6253\x6807\x673A\x6570\x636E\x6E90\x5E8F\x5217\x53F7\x65E5\x671F";
    std::wstring out;
    size_t i = 0, j = 0;
    while (out.size() < 10000) {
        // Switches script every seven positions; i and j advance separately, so each script goes
        // on where it stopped.
        out.push_back((out.size() / 7) % 2 ? chinese[j++ % chinese.size()] : latin[i++ % latin.size()]);
        // At size 100 the newline makes 101, so the test next holds at 201. The text ends at
        // exactly 10,000 characters, 99 of them newlines.
        if (out.size() % 101 == 100) out.push_back(L'\n');
    }
    return out;
}

void BM_TextOutlines10k(benchmark::State& state) {
    const std::wstring text = mixedText();
    for (auto _ : state) {
        TextEntity t("bench", text);
        benchmark::DoNotOptimize(t.generateLogicPath());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_TextOutlines10k)->Unit(benchmark::kMillisecond);

void BM_QrCodes100Bytes(benchmark::State& state) {
    std::wstring payload;
    for (int i = 0; i < 100; ++i) payload.push_back(wchar_t('A' + i % 26));
    int64_t made = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            // The first two characters change together and their pair repeats after 130 codes
            // (cycles of 26 and 10), so neighbouring codes differ.
            payload[0] = wchar_t('A' + i % 26);
            payload[1] = wchar_t('0' + i % 10);
            QRcodeEntity qr("bench", payload);
            benchmark::DoNotOptimize(qr.generateLogicPath());
            ++made;
        }
    }
    state.SetItemsProcessed(made);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_QrCodes100Bytes)->Unit(benchmark::kMillisecond);

void BM_ScanPaths2000(benchmark::State& state) {
    GreyImage pic{2000, 2000, std::vector<uint8_t>(size_t(2000) * 2000)};
    for (uint32_t y = 0; y < 2000; ++y)
        for (uint32_t x = 0; x < 2000; ++x) pic.pixels[size_t(y) * 2000 + x] = uint8_t((x ^ y) & 0xff);
    ImageEntity img("bench");
    img.setDpi(254, 254);
    img.setImage(pic);
    img.setOptionFlags(ImageEntity::kOptBidirectional);
    SegmentParam seg;
    seg.method = kSegmentErrorDiffusion;
    for (auto _ : state) {
        img.pictureChanged(true);  // dither again every time
        img.setSegmentParam(seg);
        GrayMultiPathsF2d paths;
        benchmark::DoNotOptimize(img.getImageLogicPath(paths));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2000 * 2000);
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_ScanPaths2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
