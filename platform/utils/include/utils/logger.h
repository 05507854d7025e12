// Logging: one Logger object writes one line under a module name when it ends.
// LogMgr sets the level and the log folder, where only the newest files are kept.
#pragma once

#include "utils/sdkError.h"

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

struct PluginInterface;  // a plug-in's descriptor (shape/importerBaseEntity.h)

namespace utils {

enum LogLevel : int {
    kLogDebug = 0,
    kLogInfo = 1,
    kLogWarn = 2,
    kLogError = 3,
};

class Logger {
public:
    Logger(int level, const char* module);
    ~Logger();
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    Logger& printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    Logger& write(const std::string& text);
    Logger& write(const std::wstring& text);
    Logger& write(const void* bytes, size_t n);  // as hexadecimal

private:
    int m_level;
    const char* m_module;
    std::string m_line;
    bool m_enabled;
};

class LogMgr {
public:
    static LogMgr& instance();

    void setLogLevel(int level);
    int logLevel() const;
    // Sends log lines to a new file in folder (created when missing) and removes the oldest
    // files of that folder beyond keepFiles. An empty folder logs to standard error only.
    SdkError setLogFolder(const std::string& folder, size_t keepFiles);
    std::string currentLogFile() const;
    void flush();

    // Logging plug-ins the SDK's plug-in loader hands over, kept while enabled: kAccessFailed
    // for null, kAlreadyRegistered for a descriptor already enabled.
    SdkError enablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    SdkError disablePlugin(const std::shared_ptr<PluginInterface>& plugin);
    void disableAllPlugin();
    size_t enabledPluginCount() const;

    // Internal: emits one finished line.
    void emit(int level, const char* module, const std::string& line);

private:
    LogMgr();
    struct Impl;
    std::shared_ptr<Impl> m_impl;
};

// Logs how long a scope took when it ends.
class FunctionTimeMeasure {
public:
    enum Unit { kMicroseconds, kMilliseconds, kSeconds };
    FunctionTimeMeasure(const char* label, const char* module, Unit unit = kMilliseconds, int level = kLogDebug);
    ~FunctionTimeMeasure();

private:
    std::string m_label;
    const char* m_module;
    Unit m_unit;
    int m_level;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace utils
