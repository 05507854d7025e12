// Logger over spdlog: one spdlog logger per module, sharing the sinks of LogMgr.
#include "utils/logger.h"
#include "utils/logConsole.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <unistd.h>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "utils/codec.h"

namespace utils {

namespace fs = std::filesystem;

// Text gathered in a Logger goes out as one line when the Logger is destroyed: its destructor
// hands it to LogMgr::emit, which finds the module's spdlog logger and writes to the shared sinks.
// The level is tested when the Logger is made, so a disabled one formats nothing, and again in
// emit. One mutex covers the level, sinks, loggers, file name and plugins; the functions of Impl
// do not take it, so their caller must hold it. The first sink is always the console; a file sink
// follows it once setLogFolder has succeeded.
struct LogMgr::Impl {
    std::mutex mutex;
    int level = kLogInfo;
    std::vector<spdlog::sink_ptr> sinks;
    std::unordered_map<std::string, std::shared_ptr<spdlog::logger>> loggers;
    std::string file;
    std::vector<std::shared_ptr<PluginInterface>> plugins;

    // A logger copies the sink list when it is made, so a later change of sinks reaches only
    // loggers made after it. A null module shares the logger of the empty name.
    std::shared_ptr<spdlog::logger> loggerFor(const char* module) {
        std::string name = module ? module : "";
        auto it = loggers.find(name);
        if (it != loggers.end()) return it->second;
        auto lg = std::make_shared<spdlog::logger>(name, sinks.begin(), sinks.end());
        // Lets everything through: emit has already applied the LogMgr level, and the console sink
        // applies its own.
        lg->set_level(spdlog::level::trace);
        // A line of information or worse is in the file when its call returns: it survives a
        // crash, and whoever reads the log meanwhile (an operator, a second start) sees it.
        // Debug lines, many and only wanted while debugging, wait for the buffer.
        lg->flush_on(spdlog::level::info);
        // spdlog hands the pattern on to the sinks, which all modules share, so it has to be the
        // same for every logger.
        lg->set_pattern("%Y-%m-%d %H:%M:%S.%e [%n] [%l] [%t] %v");
        loggers.emplace(name, lg);
        return lg;
    }

    // Must follow any change of sinks: the next loggerFor then builds each logger anew on the
    // current list.
    void rebuildLoggers() { loggers.clear(); }
};

namespace {
spdlog::level::level_enum toSpd(int level) {
    switch (level) {
    case kLogDebug: return spdlog::level::debug;
    case kLogInfo: return spdlog::level::info;
    case kLogWarn: return spdlog::level::warn;
    default: return spdlog::level::err;
    }
}

std::string timeStamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d_%H%M%S", &tm);
    return buf;
}
}  // namespace

namespace {
// The standard-error sink of the one LogMgr; its level is the sink's own, so no lock is needed.
std::shared_ptr<spdlog::sinks::sink>& consoleSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}
}  // namespace

LogMgr::LogMgr() : m_impl(std::make_shared<Impl>()) {
    auto console = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    console->set_level(spdlog::level::warn);
    m_impl->sinks.push_back(console);
    consoleSink() = console;
}

void setLogConsoleLevel(int level) {
    LogMgr::instance();  // makes the sink
    // This can only narrow what the console shows: lines below the LogMgr level are dropped in
    // emit before they reach a sink.
    consoleSink()->set_level(toSpd(level));
}

LogMgr& LogMgr::instance() {
    static LogMgr mgr;
    return mgr;
}

void LogMgr::setLogLevel(int level) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    // A Logger already under way keeps the choice it made when constructed: a raised level still
    // stops it in emit, a lowered one comes too late for it.
    m_impl->level = level;
}

int LogMgr::logLevel() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->level;
}

// Goes back to the console alone before anything else, so an empty folder ends file logging, and a
// failure leaves the console working with no current file.
SdkError LogMgr::setLogFolder(const std::string& folder, size_t keepFiles) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto console = m_impl->sinks.front();
    m_impl->sinks.assign(1, console);
    m_impl->file.clear();
    m_impl->rebuildLoggers();
    if (folder.empty()) return err::kOk;

    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return err::kNotOpened;

    // Keep the newest keepFiles - 1 old files, so that with the new one there are keepFiles.
    std::vector<fs::path> old;
    for (auto& entry : fs::directory_iterator(folder, ec)) {
        // Every regular .log file directly in the folder counts towards keepFiles, whatever its
        // name.
        if (entry.is_regular_file() && entry.path().extension() == ".log") old.push_back(entry.path());
    }
    std::sort(old.begin(), old.end(), [](const fs::path& a, const fs::path& b) {
        std::error_code e1, e2;
        auto ta = fs::last_write_time(a, e1), tb = fs::last_write_time(b, e2);
        // Newest first, with equal times settled by name so that the order is definite. A file
        // whose time cannot be read gets the earliest time and is among the first to go.
        return ta != tb ? ta > tb : a.filename().string() > b.filename().string();
    });
    // With keepFiles 5, the files at 0 to 3 stay and those from 4 on are removed; 0 and 1 both
    // keep no old file, the test preventing an unsigned wrap.
    size_t keepOld = keepFiles > 0 ? keepFiles - 1 : 0;
    for (size_t i = keepOld; i < old.size(); ++i) fs::remove(old[i], ec);

    // The process id keeps apart two processes that start within the same second.
    fs::path file = fs::path(folder) / ("log_" + timeStamp() + "_" + std::to_string(::getpid()) + ".log");
    try {
        m_impl->sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false));
    } catch (const spdlog::spdlog_ex&) {
        return err::kNotOpened;
    }
    m_impl->file = file.string();
    return err::kOk;
}

std::string LogMgr::currentLogFile() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->file;
}

void LogMgr::flush() {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    for (auto& s : m_impl->sinks) s->flush();
}

void LogMgr::emit(int level, const char* module, const std::string& line) {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    if (level < m_impl->level) return;
    // The line is passed as an argument, not as the format, so braces in it are written as they
    // stand.
    m_impl->loggerFor(module)->log(toSpd(level), "{}", line);
}

// ---- Logger ---------------------------------------------------------------------

Logger::Logger(int level, const char* module)
    : m_level(level), m_module(module), m_enabled(level >= LogMgr::instance().logLevel()) {}

Logger::~Logger() {
    if (m_enabled) LogMgr::instance().emit(m_level, m_module, m_line);
}

Logger& Logger::printf(const char* format, ...) {
    if (!m_enabled || !format) return *this;
    va_list ap;
    va_start(ap, format);
    va_list copy;
    // The measuring pass uses up its argument list, so it works on a copy and leaves ap for the
    // writing pass.
    va_copy(copy, ap);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n > 0) {
        size_t old = m_line.size();
        // One byte more for the terminator vsnprintf writes, cut off again below: "ab" plus "42"
        // goes to size 5, then 4.
        m_line.resize(old + static_cast<size_t>(n) + 1);
        std::vsnprintf(&m_line[old], static_cast<size_t>(n) + 1, format, ap);
        m_line.resize(old + static_cast<size_t>(n));
    }
    va_end(ap);
    return *this;
}

Logger& Logger::write(const std::string& text) {
    if (m_enabled) m_line += text;
    return *this;
}

Logger& Logger::write(const std::wstring& text) {
    if (!m_enabled) return *this;
    std::string utf8;
    // Text that fails to convert is left out whole.
    if (codec::unicode2Utf8(text, utf8) == 0) m_line += utf8;
    return *this;
}

// Bytes 0x1F and 0xA0 are added as "1F A0", high digit first.
Logger& Logger::write(const void* bytes, size_t n) {
    if (!m_enabled || !bytes) return *this;
    static const char* hex = "0123456789ABCDEF";
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (size_t i = 0; i < n; ++i) {
        if (i) m_line.push_back(' ');
        m_line.push_back(hex[p[i] >> 4]);
        m_line.push_back(hex[p[i] & 0xF]);
    }
    return *this;
}

SdkError LogMgr::enablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto& plugins = m_impl->plugins;
    if (std::find(plugins.begin(), plugins.end(), plugin) != plugins.end()) return err::kAlreadyRegistered;
    plugins.push_back(plugin);
    return 0;
}

SdkError LogMgr::disablePlugin(const std::shared_ptr<PluginInterface>& plugin) {
    if (!plugin) return err::kAccessFailed;
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    auto& plugins = m_impl->plugins;
    plugins.erase(std::remove(plugins.begin(), plugins.end(), plugin), plugins.end());
    return 0;
}

void LogMgr::disableAllPlugin() {
    // Declared before the lock and so destroyed after it: a plugin whose destructor logs would
    // otherwise wait for a mutex its own thread holds.
    std::vector<std::shared_ptr<PluginInterface>> released;  // released after the lock
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    released.swap(m_impl->plugins);
}

size_t LogMgr::enabledPluginCount() const {
    std::lock_guard<std::mutex> lock(m_impl->mutex);
    return m_impl->plugins.size();
}

// ---- FunctionTimeMeasure ----------------------------------------------------------

FunctionTimeMeasure::FunctionTimeMeasure(const char* label, const char* module, Unit unit, int level)
    : m_label(label ? label : ""), m_module(module), m_unit(unit), m_level(level),
      m_start(std::chrono::steady_clock::now()) {}

// The cast drops the fraction, so 1999 microseconds are reported as 1 ms. The temporary Logger
// emits its line at the end of its statement.
FunctionTimeMeasure::~FunctionTimeMeasure() {
    auto elapsed = std::chrono::steady_clock::now() - m_start;
    using namespace std::chrono;
    long long count = 0;
    const char* unit = "ms";
    switch (m_unit) {
    case kMicroseconds: count = duration_cast<microseconds>(elapsed).count(); unit = "us"; break;
    case kMilliseconds: count = duration_cast<milliseconds>(elapsed).count(); unit = "ms"; break;
    case kSeconds: count = duration_cast<seconds>(elapsed).count(); unit = "s"; break;
    }
    Logger(m_level, m_module).printf("%s took %lld %s", m_label.c_str(), count, unit);
}

}  // namespace utils
