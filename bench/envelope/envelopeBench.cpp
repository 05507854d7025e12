// Writes and reads a 20 MB document (100,000 objects) in each envelope encoding, next to the
// same codec and the JSON text conversion alone, so the envelope's own cost shows. A read is
// paired in each iteration with its baseline on the same file: map it, decode the payload and
// parse the bytes exactly as written. Each case runs with repetitions; read the medians. Also:
// arrays of plain numbers against the document, per byte, and small crafted files that ask
// for far more than their size.
#include "param/seriDocument.h"
#include "utils/aesCodec.h"
#include "utils/base64Codec.h"
#include "utils/lzmaCodec.h"
#include "utils/ro_mmfile.h"
#include "utils/xorCodec.h"

#include "pairedRun.h"

#include "scratchFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>

namespace {

constexpr int kObjects = 100000;
constexpr int kRepetitions = 5;
const char kKey[16] = {'q', 'u', 'i', 'e', 't', ' ', 'h', 'a', 'r', 'b', 'o', 'r', 0, 0, 0, 0};
constexpr uint32_t kCbc = utils::algorithm::aes::kAes128Cbc;
constexpr uint32_t kCbcSlot = 3;

// A scratch folder in memory where there is one, so the disk does not dominate.
const std::string& folder() {
    static const bench_support::ScratchFolder dir("envBench");
    return dir.path();
}

SeriDocument& document() {
    static SeriDocument doc = [] {
        // The objects sit in one array, as a document's shape list does.
        SeriDocument d(utils::JsonSave{}, "cfg");
        SeriArray items(utils::JsonSave{});
        items.reserve(kObjects);
        for (int i = 0; i < kObjects; ++i) {
            SeriObject o(utils::JsonSave{});
            o.set("id", int32_t(i));
            o.set("name", "pen " + std::to_string(i));
            o.set("speed", 500.25 + i);
            o.set("power", 37.5);
            o.set("frequency", uint32_t(20000 + i % 1000));
            o.set("enabled", i % 2 == 0);
            o.set("note", std::string(60, char('a' + i % 26)));
            o.set("tag", std::string(60, char('a' + i % 26)));
            items.addSeriObject(std::move(o));
        }
        d.setSeriArray("items", std::move(items));
        return d;
    }();
    return doc;
}

// A document whose root holds one object of width members.
SeriDocument wideDocument(int width) {
    SeriDocument d(utils::JsonSave{}, "cfg");
    SeriObject wide(utils::JsonSave{});
    for (int i = 0; i < width; ++i) wide.set(("key" + std::to_string(i)).c_str(), i);
    d.setSeriObject("wide", std::move(wide));
    return d;
}

SeriOption optionOf(int enc) { return SeriOption::make(uint32_t(enc), kCbcSlot, 0); }

// The file of a document in an encoding, written once.
const std::string& fileOf(const std::string& name, int enc, SeriDocument& doc) {
    static std::map<std::string, std::string> files;
    const std::string key = name + std::to_string(enc);
    auto it = files.find(key);
    if (it == files.end()) {
        const std::string file = folder() + "/" + key + ".cfg";
        if (doc.writeToFile(file, optionOf(enc)) != 0) std::abort();
        it = files.emplace(key, file).first;
    }
    return it->second;
}

SdkError decode(int enc, const void* data, size_t n, std::string& out) {
    namespace alg = utils::algorithm;
    switch (enc) {
        case 0: return alg::base64::decode(static_cast<const char*>(data), n, out);
        case 1: return alg::XOR::decode(data, n, kKey, sizeof kKey, out);
        case 2: return alg::lzma::decompress(data, n, out);
        default: return alg::aes::decrypt(kCbc, data, n, kKey, sizeof kKey, out);
    }
}

// What a read must at least do: map the file, decode the payload, parse the text as written.
bool baselineRead(const std::string& file, int enc, size_t* textBytes = nullptr) {
    utils::ro_mmfile map;
    if (map.open(file, utils::ro_mmfile::kWholeFile, 0) != 0) return false;
    std::string text;
    if (decode(enc, map.data() + SeriDocument::kHeaderSize, map.size() - SeriDocument::kHeaderSize, text) != 0)
        return false;
    map.close();
    if (textBytes) *textBytes = text.size();
    SeriObject parsed(utils::JsonLoad{});
    return parsed.parser(text) == 0;
}

// The text as written to the files (the root with its information object).
const std::string& writtenText() {
    static const std::string text = [] {
        const std::string& file = fileOf("doc", 0, document());
        utils::ro_mmfile map;
        std::string t;
        if (map.open(file, utils::ro_mmfile::kWholeFile, 0) != 0 ||
            decode(0, map.data() + SeriDocument::kHeaderSize, map.size() - SeriDocument::kHeaderSize, t) != 0)
            std::abort();
        return t;
    }();
    return text;
}

std::string encoded(int enc) {
    std::string out;
    const std::string& t = writtenText();
    switch (enc) {
        case 0: out = utils::algorithm::base64::encode(t); break;
        case 1: out = t; utils::algorithm::XOR::encode(out, kKey, sizeof kKey); break;
        case 2: utils::algorithm::lzma::compress(t.data(), t.size(), out); break;
        default: utils::algorithm::aes::encrypt(kCbc, t.data(), t.size(), kKey, sizeof kKey, out); break;
    }
    return out;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(writtenText().size()));
}

// The read and its baseline in turn within each iteration. Counters: milliseconds of each,
// their ratio, the heap peaks of each against the text.
void pairedRead(benchmark::State& state, const std::string& file, int enc) {
    size_t textBytes = 0;
    if (!baselineRead(file, enc, &textBytes)) state.SkipWithError("baseline failed");
    const paired::Result r = paired::run(
        state,
        [&] {
            SeriDocument doc(utils::JsonLoad{});
            return doc.readFromFile(file) == 0;
        },
        [&] { return baselineRead(file, enc); });
    paired::setTextCounters(state, r, "read_ms", textBytes);
}

void BM_JsonStringfy(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(document().stringfy());
    setBytes(state);
}

void BM_JsonParse(benchmark::State& state) {
    const std::string& text = writtenText();
    for (auto _ : state) {
        SeriObject o(utils::JsonLoad{});
        if (o.parser(text) != 0) state.SkipWithError("parse failed");
    }
    setBytes(state);
}

// A root holding one array of plain numbers, about as long a text as the document's: small
// integers (arg 0) or micrometre coordinates (arg 1), as point lists hold them.
const std::string& numberArrayText(int kind) {
    static std::string texts[2];
    std::string& text = texts[kind];
    if (text.empty()) {
        text = "{\"a\":[";
        for (int i = 0; text.size() < writtenText().size(); ++i) {
            if (i) text += ',';
            if (kind == 0) {
                text += std::to_string(i % 100);
            } else {
                char b[32];
                std::snprintf(b, sizeof b, "%.3f", (i % 2 ? -1 : 1) * (std::sin(i * 0.01) * 50 + 0.001 * (i % 997)));
                text += b;
            }
        }
        text += "]}";
    }
    return text;
}

// Parsing the array and the document in turn within each iteration. Counters: milliseconds
// of each, and ratio: the array's time per byte against the document's (1 = as fast).
void BM_NumberArrayParse(benchmark::State& state) {
    const std::string& numbers = numberArrayText(int(state.range(0)));
    const std::string& doc = writtenText();
    const paired::Result r = paired::run(
        state,
        [&] {
            SeriObject o(utils::JsonLoad{});
            return o.parser(numbers) == 0;
        },
        [&] {
            SeriObject o(utils::JsonLoad{});
            return o.parser(doc) == 0;
        });
    state.counters["array_ms"] = r.subject.ms;
    state.counters["document_ms"] = r.baseline.ms;
    state.counters["ratio"] = r.ratio() * double(doc.size()) / double(numbers.size());
    state.counters["array_MB_per_s"] = double(numbers.size()) / 1e3 / r.subject.ms;
    state.counters["document_MB_per_s"] = double(doc.size()) / 1e3 / r.baseline.ms;
}

// Small files that ask for much, each about 10 KB to 80 KB of xz: 64 MiB of "0," in an array
// (arg 0); two xz streams, 500 MiB of zeros then 7 bytes, whose size check reads the second
// (arg 1); 64 MiB of one member again and again, {"k":0,"k":0,...} (arg 2); 64 MiB of empty
// texts, ["","",...] (arg 3); one stream of 500 MiB of zero bytes (arg 4).
// Counters: the read's result code, its milliseconds and heap peak.
const std::string& craftedFile(int which) {
    static std::string files[5];
    std::string& file = files[which];
    if (!file.empty()) return file;
    file = folder() + "/crafted" + std::to_string(which) + ".cfg";
    std::string header(SeriDocument::kHeaderSize, '\0');
    header[0] = char(SeriOption::kLzma);
    std::string bytes;
    auto repeated = [&bytes](const std::string& open, const std::string& unit, const std::string& close) {
        std::string text = open;
        while (text.size() + unit.size() + close.size() < (size_t(64) << 20)) text += unit;
        text.pop_back();
        text += close;
        if (utils::algorithm::lzma::compress(text.data(), text.size(), bytes) != 0) std::abort();
    };
    if (which == 0) repeated("{\"a\":[", "0,", "]}");
    if (which == 2) repeated("{", "\"k\":0,", "}");
    if (which == 3) repeated("[", "\"\",", "]");
    if (FILE* f = std::fopen(file.c_str(), "wb")) {
        std::fwrite(header.data(), 1, header.size(), f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    if (which == 1 && std::system(("head -c 524288000 /dev/zero | xz -0 -T1 -c >> '" + file +
                                   "' && printf abcdefg | xz -c >> '" + file + "'").c_str()) != 0)
        std::abort();
    if (which == 4 && std::system(("head -c 524288000 /dev/zero | xz -0 -T1 -c >> '" + file + "'").c_str()) != 0)
        std::abort();
    return file;
}

void BM_CraftedFileRead(benchmark::State& state) {
    const std::string& file = craftedFile(int(state.range(0)));
    SdkError code = 0;
    size_t peak = 0;
    for (auto _ : state) {
        testing_fakes::HeapPeakMeter meter;
        SeriDocument doc(utils::JsonLoad{});
        code = doc.readFromFile(file);
        peak = std::max(peak, meter.grownBytes());
    }
    state.counters["code"] = double(code);
    state.counters["peak_MB"] = double(peak) / 1e6;
    FILE* f = std::fopen(file.c_str(), "rb");
    if (f && std::fseek(f, 0, SEEK_END) == 0) state.counters["file_bytes"] = double(std::ftell(f));
    if (f) std::fclose(f);
}

void BM_CodecEncode(benchmark::State& state) {
    const int enc = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(encoded(enc));
    setBytes(state);
}

void BM_EnvelopeWrite(benchmark::State& state) {
    const int enc = int(state.range(0));
    const std::string file = folder() + "/w" + std::to_string(enc) + ".cfg";
    SeriDocument& doc = document();
    for (auto _ : state) {
        if (doc.writeToFile(file, optionOf(enc)) != 0) state.SkipWithError("write failed");
    }
    setBytes(state);
}

void BM_CodecDecode(benchmark::State& state) {
    const int enc = int(state.range(0));
    const std::string in = encoded(enc);
    for (auto _ : state) {
        std::string out;
        if (decode(enc, in.data(), in.size(), out) != 0) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(out);
    }
    setBytes(state);
}

void BM_EnvelopeRead(benchmark::State& state) {
    const int enc = int(state.range(0));
    pairedRead(state, fileOf("doc", enc, document()), enc);
}

// One object of 100,000 or 200,000 members: a lookup must not cost the object's width.
void BM_WideObjectRead(benchmark::State& state) {
    SeriDocument doc = wideDocument(int(state.range(0)));
    pairedRead(state, fileOf("wide" + std::to_string(state.range(0)), 0, doc), 0);
}

// The LZMA decoder against the xz tool on the same stream, paired in each iteration.
void BM_LzmaAgainstXzTool(benchmark::State& state) {
    const std::string stream = encoded(2);
    const std::string file = folder() + "/payload.xz";
    FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(stream.data(), 1, stream.size(), f) != stream.size()) std::abort();
    std::fclose(f);
    const std::string command = "xz -dc '" + file + "' > /dev/null";
    const paired::Result r = paired::run(
        state,
        [&] {
            std::string out;
            return utils::algorithm::lzma::decompress(stream.data(), stream.size(), out) == 0;
        },
        [&] { return std::system(command.c_str()) == 0; });
    state.counters["decompress_ms"] = r.subject.ms;
    state.counters["xz_dc_ms"] = r.baseline.ms;
    state.counters["ratio"] = r.ratio();
    setBytes(state);
}

// Encodings: 0 Base64, 1 XOR, 2 LZMA (xz), 3 AES-128-CBC.
void encodings(benchmark::internal::Benchmark* b) {
    b->ArgName("enc")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

void repeated(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions)->ReportAggregatesOnly(true);
}

}  // namespace

BENCHMARK(BM_JsonStringfy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_JsonParse)->Apply(repeated)->MinTime(1.0);
BENCHMARK(BM_NumberArrayParse)->ArgName("coordinates")->DenseRange(0, 1)->Apply(repeated);
BENCHMARK(BM_CraftedFileRead)->ArgName("file")->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CodecEncode)->Apply(encodings);
BENCHMARK(BM_EnvelopeWrite)->Apply(encodings);
BENCHMARK(BM_CodecDecode)->Apply(encodings);
BENCHMARK(BM_EnvelopeRead)->ArgName("enc")->DenseRange(0, 3)->Apply(repeated)->MinTime(1.0);
BENCHMARK(BM_LzmaAgainstXzTool)->Apply(repeated)->MinTime(1.0);
BENCHMARK(BM_WideObjectRead)->ArgName("members")->Arg(100000)->Arg(200000)->Apply(repeated)->Repetitions(3)->Iterations(1);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("document bytes", std::to_string(writtenText().size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf '" + folder() + "'").c_str());
    return 0;
}
