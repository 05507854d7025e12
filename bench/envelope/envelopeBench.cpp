// Writes and reads a 20 MB document (100,000 objects) in each envelope encoding, next to
// the same codec and the JSON text conversion alone, so the envelope's own cost shows.
#include "param/seriDocument.h"
#include "utils/aesCodec.h"
#include "utils/base64Codec.h"
#include "utils/lzmaCodec.h"
#include "utils/xorCodec.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

constexpr int kObjects = 100000;
const char kKey[16] = {'q', 'u', 'i', 'e', 't', ' ', 'h', 'a', 'r', 'b', 'o', 'r', 0, 0, 0, 0};
constexpr uint32_t kCbc = utils::algorithm::aes::kAes128Cbc;
constexpr uint32_t kCbcSlot = 3;

// A scratch folder in memory where there is one, so the disk does not dominate.
const std::string& folder() {
    static const std::string dir = [] {
        std::string tmpl = (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/envBenchXXXXXX");
        if (!mkdtemp(tmpl.data())) std::abort();
        return tmpl;
    }();
    return dir;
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

const std::string& text() {
    static const std::string t = document().stringfy();
    return t;
}

std::string encoded(int enc) {
    std::string out;
    const std::string& t = text();
    switch (enc) {
        case 0: out = utils::algorithm::base64::encode(t); break;
        case 1: out = t; utils::algorithm::XOR::encode(out, kKey, sizeof kKey); break;
        case 2: utils::algorithm::lzma::compress(t.data(), t.size(), out); break;
        default: utils::algorithm::aes::encrypt(kCbc, t.data(), t.size(), kKey, sizeof kKey, out); break;
    }
    return out;
}

void setBytes(benchmark::State& state) {
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text().size()));
}

SeriOption optionOf(int enc) { return SeriOption::make(uint32_t(enc), kCbcSlot, 0); }

void BM_EnvelopeWrite(benchmark::State& state) {
    const int enc = int(state.range(0));
    const std::string file = folder() + "/w" + std::to_string(enc) + ".cfg";
    SeriDocument& doc = document();
    for (auto _ : state) {
        if (doc.writeToFile(file, optionOf(enc)) != 0) state.SkipWithError("write failed");
    }
    setBytes(state);
}

void BM_EnvelopeRead(benchmark::State& state) {
    const int enc = int(state.range(0));
    const std::string file = folder() + "/r" + std::to_string(enc) + ".cfg";
    document().writeToFile(file, optionOf(enc));
    for (auto _ : state) {
        SeriDocument doc(utils::JsonLoad{});
        if (doc.readFromFile(file) != 0) state.SkipWithError("read failed");
    }
    setBytes(state);
}

void BM_JsonStringfy(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(document().stringfy());
    setBytes(state);
}

void BM_JsonParse(benchmark::State& state) {
    for (auto _ : state) {
        SeriObject o(utils::JsonLoad{});
        o.parser(text());
    }
    setBytes(state);
}

void BM_CodecEncode(benchmark::State& state) {
    const int enc = int(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(encoded(enc));
    setBytes(state);
}

void BM_CodecDecode(benchmark::State& state) {
    const int enc = int(state.range(0));
    const std::string in = encoded(enc);
    for (auto _ : state) {
        std::string out;
        switch (enc) {
            case 0: utils::algorithm::base64::decode(in.data(), in.size(), out); break;
            case 1: utils::algorithm::XOR::decode(in.data(), in.size(), kKey, sizeof kKey, out); break;
            case 2: utils::algorithm::lzma::decompress(in.data(), in.size(), out); break;
            default: utils::algorithm::aes::decrypt(kCbc, in.data(), in.size(), kKey, sizeof kKey, out); break;
        }
        benchmark::DoNotOptimize(out);
    }
    setBytes(state);
}

// Encodings: 0 Base64, 1 XOR, 2 LZMA (xz), 3 AES-128-CBC.
void encodings(benchmark::internal::Benchmark* b) {
    b->ArgName("enc")->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(1.0);
}

}  // namespace

BENCHMARK(BM_JsonStringfy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_JsonParse)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_CodecEncode)->Apply(encodings);
BENCHMARK(BM_EnvelopeWrite)->Apply(encodings);
BENCHMARK(BM_CodecDecode)->Apply(encodings);
BENCHMARK(BM_EnvelopeRead)->Apply(encodings);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::AddCustomContext("document bytes", std::to_string(text().size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::system(("rm -rf '" + folder() + "'").c_str());
    return 0;
}
