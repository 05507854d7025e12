// Import speed and peak memory of the SVG and G-code plug-ins, loaded with dlopen as a host
// loads them, on files the benchmark writes once: a drawing of about 30 MB (paths with
// lines, cubics, quadratics and arcs in transformed groups) and a 100 MB program (moves,
// arcs, tool changes, comments). Each import runs next to its baseline on the same bytes:
// the bare pugixml parse of the drawing and a bare line read (std::getline) of the program.
// Bytes per second are file bytes; peak_MB is the growth of the resident set's high-water
// mark during one iteration.
#include "testing/pluginLibrary.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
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

// Resident-set high-water mark (kB), after resetting it to the current resident set.
long readStatus(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::string(key).size()));
    }
    return 0;
}
void resetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

class PeakMemory {
public:
    PeakMemory() {
        resetPeak();
        m_before = readStatus("VmRSS:");
    }
    double grownMB() const { return (readStatus("VmHWM:") - m_before) / 1024.0; }

private:
    long m_before;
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

BENCHMARK_MAIN();
