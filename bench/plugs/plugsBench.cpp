// Import speed and peak memory of the SVG and G-code plug-ins, loaded with dlopen as a host
// loads them, on files the benchmark writes once: a drawing of about 30 MB (paths with
// lines, cubics, quadratics and arcs in transformed groups) and a 100 MB program (moves,
// arcs, tool changes, comments). Each import runs next to its baseline on the same bytes:
// the bare pugixml parse of the drawing and a bare line read (std::getline) of the program.
// Bytes per second are file bytes; peak_MB is the most heap one run held beyond what was in
// use before it.
#include "testing/pluginLibrary.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr size_t kSvgBytes = size_t(30) << 20;
constexpr size_t kGcodeBytes = size_t(100) << 20;

std::string folder() {
    static const std::string path = [] {
        const auto p = std::filesystem::temp_directory_path() / "plugs_bench";
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return path;
}

std::string number(std::mt19937& rng, double lo, double hi) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", std::uniform_real_distribution<double>(lo, hi)(rng));
    return b;
}

// A file written by an earlier run is taken again: the generator is seeded, so it is the same.
bool written(const std::string& path, size_t size) {
    std::error_code ec;
    return std::filesystem::file_size(path, ec) >= size && !ec;
}

const std::string& svgFile() {
    static const std::string path = [] {
        const std::string p = folder() + "/drawing.svg";
        if (written(p, kSvgBytes)) return p;
        std::mt19937 rng(7);
        std::ofstream out(p, std::ios::binary);
        out << "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' width='400mm' height='400mm' "
               "viewBox='0 0 1000 1000'>\n";
        size_t written = 0;
        for (int group = 0; written < kSvgBytes; ++group) {
            std::string g = "<g transform='translate(" + number(rng, 0, 500) + "," + number(rng, 0, 500) + ") rotate(" +
                            number(rng, -180, 180) + ")'>\n";
            for (int k = 0; k < 20; ++k) {
                g += "<path style='fill:none;stroke:#000' d='M" + number(rng, 0, 500) + " " + number(rng, 0, 500);
                for (int s = 0; s < 60; ++s) {
                    const int kind = s % 10;
                    if (kind < 6) {
                        g += " L" + number(rng, 0, 500) + " " + number(rng, 0, 500);
                    } else if (kind < 8) {
                        g += " C" + number(rng, 0, 500) + " " + number(rng, 0, 500) + " " + number(rng, 0, 500) + " " +
                             number(rng, 0, 500) + " " + number(rng, 0, 500) + " " + number(rng, 0, 500);
                    } else if (kind == 8) {
                        g += " Q" + number(rng, 0, 500) + " " + number(rng, 0, 500) + " " + number(rng, 0, 500) + " " +
                             number(rng, 0, 500);
                    } else {
                        g += " A" + number(rng, 5, 50) + " " + number(rng, 5, 50) + " 0 0 1 " + number(rng, 0, 500) +
                             " " + number(rng, 0, 500);
                    }
                }
                g += " Z'/>\n";
            }
            g += "</g>\n";
            out << g;
            written += g.size();
        }
        out << "</svg>\n";
        return p;
    }();
    return path;
}

const std::string& gcodeFile() {
    static const std::string path = [] {
        const std::string p = folder() + "/program.ngc";
        if (written(p, kGcodeBytes)) return p;
        std::mt19937 rng(11);
        std::ofstream out(p, std::ios::binary);
        out << "%\n(generated program)\nG21 G90\nT1\n";
        size_t written = 0;
        std::string block;
        for (size_t line = 0; written < kGcodeBytes; ++line) {
            if (line % 5000 == 0) {
                block = "T" + std::to_string(1 + line / 5000 % 8) + " (tool change)\nG0 X" + number(rng, 0, 300) +
                        " Y" + number(rng, 0, 300) + "\nG1 F1500\n";
            } else if (line % 40 == 0) {
                block = "G2 X" + number(rng, 0, 300) + " Y" + number(rng, 0, 300) + " I" + number(rng, -2, 2) + " J" +
                        number(rng, -2, 2) + "\n";
            } else if (line % 40 == 1) {
                block = "G1 X" + number(rng, 0, 300) + " Y" + number(rng, 0, 300) + "\n";
            } else {
                block = "X" + number(rng, 0, 300) + " Y" + number(rng, 0, 300) + "\n";
            }
            out << block;
            written += block.size();
        }
        out << "M2\n";
        return p;
    }();
    return path;
}

size_t fileSize(const std::string& path) { return std::filesystem::file_size(path); }

// Heap bytes in use, counted by the allocation functions below (C++ allocations of every
// library in the process, and pugixml's), and their high-water mark.
std::atomic<size_t> g_inUse{0};
std::atomic<size_t> g_peak{0};

void* counted(size_t n) {
    // The size sits in front of the block, which keeps malloc's alignment.
    auto* block = static_cast<size_t*>(std::malloc(n + alignof(std::max_align_t)));
    if (block == nullptr) return nullptr;
    *block = n;
    const size_t now = g_inUse += n;
    size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
    return reinterpret_cast<char*>(block) + alignof(std::max_align_t);
}

void uncounted(void* p) {
    if (p == nullptr) return;
    auto* block = reinterpret_cast<size_t*>(static_cast<char*>(p) - alignof(std::max_align_t));
    g_inUse -= *block;
    std::free(block);
}

// The heap a run adds at its highest (the file's mapping is not heap and not counted).
class PeakMemory {
public:
    PeakMemory() : m_before(g_inUse.load()) { g_peak = m_before; }
    double grownMB() const { return double(g_peak.load() - m_before) / (1 << 20); }

private:
    size_t m_before;
};

// Runs work once per iteration on the file at path, with its bytes per second and the
// largest peak of resident memory that one run added.
template <class Work>
void measure(benchmark::State& state, const std::string& path, Work work) {
    double peak = 0;
    for (auto _ : state) {
        PeakMemory memory;
        if (!work()) state.SkipWithError("the run failed");
        peak = std::max(peak, memory.grownMB());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * fileSize(path)));
    state.counters["peak_MB"] = peak;
}

void importThrough(benchmark::State& state, const std::string& name, const std::string& path) {
    auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/lib" + name + ".so");
    if (!lib.ok()) {
        state.SkipWithError(lib.error().c_str());
        return;
    }
    SdkError e = 0;
    auto descriptor = lib.makeDescriptor(e);
    auto importer = testing_plugins::PluginLibrary::makeImporter(*descriptor);
    measure(state, path, [&] {
        auto shape = importer->parser(path, "", nullptr, e);
        benchmark::DoNotOptimize(shape);
        return e == 0 && shape != nullptr;
    });
}

void BM_SvgBareXmlParse(benchmark::State& state) {
    const std::string& path = svgFile();
    measure(state, path, [&] {
        pugi::xml_document doc;
        const bool parsed = doc.load_file(path.c_str());
        benchmark::DoNotOptimize(doc.first_child());
        return parsed;
    });
}

void BM_SvgImport(benchmark::State& state) { importThrough(state, "svgload", svgFile()); }

void BM_GcodeBareLineRead(benchmark::State& state) {
    const std::string& path = gcodeFile();
    measure(state, path, [&] {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
        return lines > 0;
    });
}

void BM_GcodeImport(benchmark::State& state) { importThrough(state, "gcodeload", gcodeFile()); }

// One iteration each (a file takes a second or so), five repetitions, medians reported.
#define PLUGS_BENCH(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)

PLUGS_BENCH(BM_SvgBareXmlParse);
PLUGS_BENCH(BM_SvgImport);
PLUGS_BENCH(BM_GcodeBareLineRead);
PLUGS_BENCH(BM_GcodeImport);

}  // namespace

void* operator new(size_t n) {
    if (void* p = counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) { return operator new(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return counted(n); }
void operator delete(void* p) noexcept { uncounted(p); }
void operator delete[](void* p) noexcept { uncounted(p); }
void operator delete(void* p, size_t) noexcept { uncounted(p); }
void operator delete[](void* p, size_t) noexcept { uncounted(p); }

int main(int argc, char** argv) {
    pugi::set_memory_management_functions(&counted, &uncounted);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
