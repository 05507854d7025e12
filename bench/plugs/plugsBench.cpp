// Import speed and peak memory of the SVG, G-code, Gerber and DXF plug-ins, loaded with
// dlopen as a host loads them, on files the benchmark writes once: a drawing of about 30 MB
// (paths with lines, cubics, quadratics and arcs in transformed groups), a 100 MB program
// (moves, arcs, tool changes, comments), a Gerber layer of 100,000 pad flashes and a 100 MB
// DXF drawing of a million LINEs on four layers; and on the largest of gerbv's example
// layers. Each import runs next to its baseline on the same bytes: the bare pugixml parse of
// the drawing, a bare line read (std::getline) of the program, gerbv rendering the Gerber
// file to png (a whole process, skipped where gerbv is not installed), and dxflib's bare
// parse of the DXF file into an empty creation interface. The paired cases run the import
// and a baseline that does the same reading work in turn within each iteration: the SVG
// parse and the G-code line read each with every number converted, and dxflib's bare parse.
// The files are written once per run into a scratch folder that is removed at exit.
// Bytes per second are file bytes; peak_MB is the most heap one run held beyond what was in
// use before it (of this process: gerbv's is not counted).
#include "testing/gerbv.h"
#include "testing/heapCount.h"
#include "testing/pluginLibrary.h"

#include "pairedRun.h"
#include "scratchFolder.h"

#include <benchmark/benchmark.h>
#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <pugixml.hpp>


#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <charconv>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr size_t kSvgBytes = size_t(30) << 20;
constexpr size_t kGcodeBytes = size_t(100) << 20;
constexpr size_t kDxfLines = 1000000;

const std::string& folder() {
    static const bench_support::ScratchFolder dir("plugsBench");
    return dir.path();
}

std::string number(std::mt19937& rng, double lo, double hi) {
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", std::uniform_real_distribution<double>(lo, hi)(rng));
    return b;
}

const std::string& svgFile() {
    static const std::string path = [] {
        const std::string p = folder() + "/drawing.svg";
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

// A drawing as a CAD program of release 2000 writes it: header, layer table, then the
// entities with their handles and subclass markers, every LINE with six coordinates.
const std::string& dxfFile() {
    static const std::string path = [] {
        const std::string p = folder() + "/lines.dxf";
        std::mt19937 rng(13);
        std::ofstream out(p, std::ios::binary);
        out << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
               "  9\n$INSUNITS\n 70\n     4\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n";
        const char* layers[] = {"0", "CUT", "MARK", "ENGRAVE"};
        for (const char* layer : layers) {
            out << "  0\nLAYER\n  2\n" << layer << "\n 70\n     0\n 62\n     7\n  6\nCONTINUOUS\n";
        }
        out << "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
        char handle[16];
        for (size_t i = 0; i < kDxfLines; ++i) {
            std::snprintf(handle, sizeof handle, "%zX", 0x100 + i);
            out << "  0\nLINE\n  5\n" << handle << "\n330\n1F\n100\nAcDbEntity\n  8\n" << layers[i / 1000 % 4]
                << "\n100\nAcDbLine\n 10\n" << number(rng, 0, 300) << "\n 20\n" << number(rng, 0, 300)
                << "\n 30\n0.0\n 11\n" << number(rng, 0, 300) << "\n 21\n" << number(rng, 0, 300) << "\n 31\n0.0\n";
        }
        out << "  0\nENDSEC\n  0\nEOF\n";
        return p;
    }();
    return path;
}

// 100,000 flashes of four pad shapes on a 1.27 mm grid, rows of parts as a board's pad
// layer has them, with a few traces between.
const std::string& gerberFlashFile() {
    static const std::string path = [] {
        const std::string p = folder() + "/pads.gbr";
        std::ofstream out(p, std::ios::binary);
        out << "G04 generated pad layer*\n%FSLAX35Y35*%\n%MOMM*%\n"
               "%ADD10C,0.60000*%\n%ADD11R,0.80000X0.50000*%\n%ADD12O,1.00000X0.50000*%\n"
               "%ADD13P,0.90000X8X22.5*%\n%ADD14C,0.20000*%\n";
        constexpr int kColumns = 400, kFlashes = 100000;
        for (int n = 0; n < kFlashes; ++n) {
            const long x = long(n % kColumns) * 127000, y = long(n / kColumns) * 127000;
            if (n % 8 == 0) out << "D" << 10 + (n / 8) % 4 << "*\n";
            out << "X" << x << "Y" << y << "D03*\n";
            if (n % 50 == 49) out << "D14*\nX" << x << "Y" << y + 63500 << "D02*\nX" << x - 127000 * 40 << "D01*\n";
        }
        out << "M02*\n";
        return p;
    }();
    return path;
}

// The largest of gerbv's example layers, where the gerbv package puts them; empty without.
const std::string& gerbvExampleFile() {
    static const std::string path = [] {
        const std::string p = "/usr/share/doc/gerbv/examples/hellboard/hellboard.front.gbr";
        return std::filesystem::exists(p) ? p : std::string();
    }();
    return path;
}

size_t fileSize(const std::string& path) { return std::filesystem::file_size(path); }

// Runs work once per iteration on the file at path, with its bytes per second and the
// largest peak of resident memory that one run added.
template <class Work>
void measure(benchmark::State& state, const std::string& path, Work work) {
    double peak = 0;
    for (auto _ : state) {
        testing_fakes::HeapPeakMeter memory;
        if (!work()) state.SkipWithError("the run failed");
        peak = std::max(peak, double(memory.grownBytes()) / (1 << 20));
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

// dxflib's reader into a creation interface that does nothing with what it is told.
void BM_DxfBareParse(benchmark::State& state) {
    const std::string& path = dxfFile();
    measure(state, path, [&] {
        DL_CreationAdapter nothing;
        DL_Dxf dxf;
        return dxf.in(path, &nothing);
    });
}

void BM_DxfImport(benchmark::State& state) { importThrough(state, "dxfload", dxfFile()); }

// An importer of the plug-in lib<name>.so and its baseline in turn within each iteration, so a
// busy machine weighs on both alike. Counters: milliseconds of each and their ratio.
template <class Baseline>
void importPaired(benchmark::State& state, const char* name, const std::string& path, const char* baselineName,
                  Baseline baseline) {
    auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/lib" + name + ".so");
    if (!lib.ok()) {
        state.SkipWithError(lib.error().c_str());
        return;
    }
    SdkError e = 0;
    auto descriptor = lib.makeDescriptor(e);
    auto importer = testing_plugins::PluginLibrary::makeImporter(*descriptor);
    const paired::Result r = paired::run(
        state,
        [&] {
            auto shape = importer->parser(path, "", nullptr, e);
            return e == 0 && shape != nullptr;
        },
        baseline);
    state.counters["import_ms"] = r.subject.ms;
    state.counters[baselineName] = r.baseline.ms;
    state.counters["ratio"] = r.ratio();
    // The first iteration of this case, on heap that the cases run before it in this process
    // may have left faulted in; the --fresh mode gives each run a process of its own.
    state.counters["first_import_ms"] = r.subject.firstMs;
    state.counters["first_ratio"] = r.baseline.firstMs > 0 ? r.subject.firstMs / r.baseline.firstMs : 0;
}

// The numbers of a text converted one by one, as an importer must convert them: each run of
// characters that starts a number goes through std::from_chars, the fastest exact conversion
// the library has (strtod, besides being slower, reads the locale). Returns their sum, so
// none is skipped.
double convertNumbers(const char* text, const char* end) {
    double sum = 0;
    while (text < end) {
        const char c = *text;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double v = 0;
            const auto res = std::from_chars(text, end, v);
            if (res.ec == std::errc()) sum += v;
            text = res.ptr > text ? res.ptr : text + 1;
        } else {
            ++text;
        }
    }
    return sum;
}

// pugixml's parse of the bytes plus every number of every attribute converted: the reading
// work any SVG importer has to do.
bool svgParseConvert(const std::string& path) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return false;
    double sum = 0;
    for (pugi::xml_node n = doc.first_child(); n;) {
        for (pugi::xml_attribute a : n.attributes()) {
            const char* v = a.value();
            sum += convertNumbers(v, v + std::strlen(v));
        }
        if (n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && !n.next_sibling()) n = n.parent();
        if (n) n = n.next_sibling();
    }
    benchmark::DoNotOptimize(sum);
    return true;
}

// The numbers of a NUL-terminated text converted with strtod, the C library's conversion.
double convertNumbersStrtod(const char* text, const char* end) {
    double sum = 0;
    while (text < end) {
        const char c = *text;
        if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
            char* after = nullptr;
            sum += std::strtod(text, &after);
            text = after > text ? after : text + 1;
        } else {
            ++text;
        }
    }
    return sum;
}

// A line read of the bytes with every number of every line converted by strtod, as a line
// reader of the C library would.
bool gcodeReadConvert(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string line;
    double sum = 0;
    while (std::getline(in, line)) sum += convertNumbersStrtod(line.data(), line.data() + line.size());
    benchmark::DoNotOptimize(sum);
    return sum != 0;
}

bool dxfBareParse(const std::string& path) {
    DL_CreationAdapter nothing;
    DL_Dxf dxf;
    return dxf.in(path, &nothing);
}

// The import against pugixml's parse of the same bytes with every number converted.
void BM_SvgImportPaired(benchmark::State& state) {
    const std::string& path = svgFile();
    importPaired(state, "svgload", path, "parse_convert_ms", [&] { return svgParseConvert(path); });
}

// The import against a line read of the same bytes with every number of every line converted.
void BM_GcodeImportPaired(benchmark::State& state) {
    const std::string& path = gcodeFile();
    importPaired(state, "gcodeload", path, "read_convert_ms", [&] { return gcodeReadConvert(path); });
}

// The import and dxflib's bare parse in turn within each iteration.
void BM_DxfImportPaired(benchmark::State& state) {
    const std::string& path = dxfFile();
    importPaired(state, "dxfload", path, "bare_parse_ms", [&] { return dxfBareParse(path); });
}

void BM_GerberImport(benchmark::State& state, const std::string& (*file)()) {
    if (file().empty()) {
        state.SkipWithError("no such file (gerbv's examples not installed)");
        return;
    }
    importThrough(state, "gerberload", file());
}

// gerbv rendering the file to png with its default settings, the whole process timed.
bool gerbvRender(const std::string& file) {
    return testing_plugins::runGerbv({"-x", "png", "-o", folder() + "/gerbv.png", file});
}

void BM_GerbvRender(benchmark::State& state, const std::string& (*file)()) {
    if (!testing_plugins::gerbvInstalled() || file().empty()) {
        state.SkipWithError("gerbv or the file is not installed");
        return;
    }
    measure(state, file(), [&] { return gerbvRender(file()); });
}

// One iteration each (a file takes a second or so), five repetitions, medians reported.
#define PLUGS_SETTINGS ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(5)
#define PLUGS_BENCH(name) BENCHMARK(name) PLUGS_SETTINGS
#define GERBER_BENCH(name, file) BENCHMARK_CAPTURE(name, file, &file) PLUGS_SETTINGS

PLUGS_BENCH(BM_SvgBareXmlParse);
PLUGS_BENCH(BM_SvgImport);
PLUGS_BENCH(BM_GcodeBareLineRead);
PLUGS_BENCH(BM_GcodeImport);
BENCHMARK(BM_SvgImportPaired)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
BENCHMARK(BM_GcodeImportPaired)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
PLUGS_BENCH(BM_DxfBareParse);
PLUGS_BENCH(BM_DxfImport);
BENCHMARK(BM_DxfImportPaired)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);

GERBER_BENCH(BM_GerbvRender, gerberFlashFile);
GERBER_BENCH(BM_GerberImport, gerberFlashFile);
GERBER_BENCH(BM_GerbvRender, gerbvExampleFile);
GERBER_BENCH(BM_GerberImport, gerbvExampleFile);

// ---- each paired case in processes of its own ----
//
// A user's first import runs in a process that has imported nothing before, on a heap that has
// not yet grown. `plugs_bench --fresh[=rounds]` writes the files, then runs every side of every
// paired case once in a process of its own (this program again, with --side), the import and
// its baseline in turn, first one then the other from round to round, and reports each side's
// processor and wall milliseconds and the import's ratio to its baseline as min/median/max;
// then the Gerber pad layer's import as a whole process against gerbv's (runFreshGerber).
// The children inherit the caller's CPU affinity (run it under taskset to pin them).

struct PairedCase {
    const char* name;
    const char* plugin;
    const std::string& (*file)();
    bool (*baseline)(const std::string&);
};

const PairedCase kPairedCases[] = {
    {"svg", "svgload", svgFile, svgParseConvert},
    {"gcode", "gcodeload", gcodeFile, gcodeReadConvert},
    {"dxf", "dxfload", dxfFile, dxfBareParse},
    // Measured as whole processes against gerbv's (see runFreshGerber); no baseline here.
    {"gerber", "gerberload", gerberFlashFile, nullptr},
};

double nowMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// In the child: one side of one case on file, then "figures: <cpu ms> <wall ms>" on stdout
// (a plug-in may write there too). The plug-in is opened before the timed span, as a host
// opens its plug-ins at start-up; the import itself starts on a heap nothing has used.
int runSide(const std::string& caseName, const std::string& side, const std::string& file) {
    for (const PairedCase& c : kPairedCases) {
        if (caseName != c.name) continue;
        auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/lib" + c.plugin + ".so");
        SdkError e = 0;
        auto descriptor = lib.ok() ? lib.makeDescriptor(e) : nullptr;
        if (!descriptor) return 2;
        // The import ends when its shape is handed over: the shape (a document's content) and
        // the importer live on past the timed span, as they do in the program.
        testing_plugins::PluginLibrary::Importer importer(nullptr, [](void*) {});
        std::shared_ptr<ShapeEntity> shape;
        const double cpu0 = nowMs(CLOCK_PROCESS_CPUTIME_ID), wall0 = nowMs(CLOCK_MONOTONIC);
        bool ok;
        if (side == "import") {
            importer = testing_plugins::PluginLibrary::makeImporter(*descriptor);
            shape = importer->parser(file, "", nullptr, e);
            ok = e == 0 && shape != nullptr;
        } else {
            ok = c.baseline != nullptr && c.baseline(file);
        }
        const double cpu = nowMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0, wall = nowMs(CLOCK_MONOTONIC) - wall0;
        if (!ok) return 2;
        std::printf("\nfigures: %.3f %.3f\n", cpu, wall);
        return 0;
    }
    return 2;
}

// Runs this program with --side and reads its two figures; false when it fails.
bool spawnSide(const char* self, const PairedCase& c, const char* side, double& cpu, double& wall) {
    const std::string command = std::string("'") + self + "' --side=" + c.name + ":" + side + " --file='" + c.file() + "'";
    FILE* p = popen(command.c_str(), "r");
    if (!p) return false;
    char line[512];
    bool read = false;
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, "figures: %lf %lf", &cpu, &wall) == 2) read = true;
    return pclose(p) == 0 && read;
}

struct Spread {
    double min, median, max;
};
Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2, v.back()};
}

// A whole process: its processor time and resident peak (wait4), and its wall time.
struct ProcessCost {
    double cpuMs = 0, wallMs = 0, peakMB = 0;
};
bool runProcess(std::vector<std::string> args, ProcessCost& cost) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const double wall0 = nowMs(CLOCK_MONOTONIC);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return false;
    int status = 0;
    rusage use{};
    if (wait4(pid, &status, 0, &use) != pid) return false;
    cost.wallMs = nowMs(CLOCK_MONOTONIC) - wall0;
    cost.cpuMs = double(use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1e3 +
                 double(use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e3;
    cost.peakMB = double(use.ru_maxrss) / 1024.0;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first Gerber import of a process as a whole process (this program with --side, which
// loads the plug-in and imports the pad layer once) against gerbv converting the same file to
// RS-274X (`gerbv -x rs274x`), in turn: processor and wall time, resident peak, and ratios.
int runFreshGerber(const char* self, int rounds) {
    if (!testing_plugins::gerbvInstalled()) {
        std::printf("gerber: gerbv is not installed\n");
        return 0;
    }
    const std::string file = gerberFlashFile();
    std::vector<double> cpu[2], wall[2], peak[2], ratioCpu, ratioWall, ratioPeak;
    for (int round = 0; round < rounds; ++round) {
        ProcessCost cost[2];
        const std::vector<std::string> ours = {self, "--side=gerber:import", "--file=" + file};
        const std::vector<std::string> theirs = {testing_plugins::kGerbv, "-x", "rs274x", "-o", folder() + "/gerbv.gbr", file};
        const bool ok = round % 2 == 0 ? runProcess(ours, cost[0]) && runProcess(theirs, cost[1])
                                       : runProcess(theirs, cost[1]) && runProcess(ours, cost[0]);
        if (!ok) {
            std::fprintf(stderr, "gerber: a run failed\n");
            return 1;
        }
        for (int i = 0; i < 2; ++i) cpu[i].push_back(cost[i].cpuMs), wall[i].push_back(cost[i].wallMs), peak[i].push_back(cost[i].peakMB);
        ratioCpu.push_back(cost[0].cpuMs / cost[1].cpuMs);
        ratioWall.push_back(cost[0].wallMs / cost[1].wallMs);
        ratioPeak.push_back(cost[0].peakMB / cost[1].peakMB);
    }
    auto row = [](const char* figure, const std::vector<double>& v) {
        const Spread a = spread(v);
        std::printf("%-6s %-26s %10.2f/%8.2f/%8.2f\n", "gerber", figure, a.min, a.median, a.max);
    };
    std::printf("%-6s %-26s %28s\n", "case", "whole process", "min/median/max");
    row("import cpu ms", cpu[0]);
    row("gerbv -x rs274x cpu ms", cpu[1]);
    row("ratio cpu", ratioCpu);
    row("import wall ms", wall[0]);
    row("gerbv wall ms", wall[1]);
    row("ratio wall", ratioWall);
    row("import peak MB", peak[0]);
    row("gerbv peak MB", peak[1]);
    row("ratio peak", ratioPeak);
    return 0;
}

int runFresh(const char* self, int rounds) {
    std::printf("%-6s %-16s %28s %28s\n", "case", "figure", "cpu min/median/max", "wall min/median/max");
    for (const PairedCase& c : kPairedCases) {
        if (c.baseline == nullptr) continue;
        c.file();  // written once, before any child runs
        std::vector<double> importCpu, importWall, baseCpu, baseWall, ratioCpu, ratioWall;
        for (int round = 0; round < rounds; ++round) {
            double ic = 0, iw = 0, bc = 0, bw = 0;
            const bool importFirst = round % 2 == 0;
            const bool ok = importFirst ? spawnSide(self, c, "import", ic, iw) && spawnSide(self, c, "baseline", bc, bw)
                                        : spawnSide(self, c, "baseline", bc, bw) && spawnSide(self, c, "import", ic, iw);
            if (!ok) {
                std::fprintf(stderr, "%s: a run failed\n", c.name);
                return 1;
            }
            importCpu.push_back(ic), importWall.push_back(iw), baseCpu.push_back(bc), baseWall.push_back(bw);
            ratioCpu.push_back(ic / bc), ratioWall.push_back(iw / bw);
        }
        auto row = [&c](const char* figure, const std::vector<double>& cpu, const std::vector<double>& wall) {
            const Spread a = spread(cpu), b = spread(wall);
            std::printf("%-6s %-16s %10.2f/%8.2f/%8.2f %10.2f/%8.2f/%8.2f\n", c.name, figure, a.min, a.median, a.max, b.min,
                        b.median, b.max);
        };
        row("import_ms", importCpu, importWall);
        row("baseline_ms", baseCpu, baseWall);
        row("ratio", ratioCpu, ratioWall);
    }
    return runFreshGerber(self, rounds);
}

}  // namespace

int main(int argc, char** argv) {
    std::string side, file;
    int fresh = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--side=", 0) == 0) side = a.substr(7);
        else if (a.rfind("--file=", 0) == 0) file = a.substr(7);
        else if (a == "--fresh") fresh = 5;
        else if (a.rfind("--fresh=", 0) == 0) fresh = std::max(1, std::atoi(a.c_str() + 8));
    }
    if (!side.empty()) {
        // A user's import pays for no heap counting, and nothing here reads it.
        testing_fakes::stopHeapCounting();
        const size_t colon = side.find(':');
        return colon == std::string::npos ? 2 : runSide(side.substr(0, colon), side.substr(colon + 1), file);
    }
    if (fresh > 0) return runFresh(argv[0], fresh);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
