// Record files of marked contents, confined to the records folder.
#include "utils/dataRecorder.h"

#include "utils/codec.h"
#include "utils/logger.h"
#include "utils/safeFileWriter.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace utils {

namespace {

constexpr const char* kLogModule = "utils";
constexpr const char* kTimeFormat = "%Y-%m-%d %H:%M:%S";

// Guards g_recordsFolder. initialize takes it while holding a recorder's m_mutex, so code holding
// this one must not lock a recorder.
Mutex g_folderMutex;
path g_recordsFolder;

path defaultRecordsFolder() {
    // A relative value is ignored, as the folder would then depend on the current directory; only
    // the last fallback does.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return path(data).join("ternvale/records");
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return path(home).join(".local/share/ternvale/records");
    return path("records");
}

// Makes the folder and the folders above it that are missing (the records folder itself is
// the system's choice, so its own path may pass through links).
bool makeFolders(const std::string& folder) {
    if (folder.empty()) return true;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
    // Parents come first, by recursion on the part before the last slash; it ends at a folder that
    // exists, at a single name or just below the root.
    const size_t slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !makeFolders(folder.substr(0, slash))) return false;
    // EEXIST counts as success, since another process may have made the folder after the stat
    // above.
    return ::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST;
}

// The file of a record path inside the records folder: relative, no "..", a file name last,
// and no link anywhere below the records folder. Missing folders below it are made.
SdkError confine(const path& root, const std::string& relative, path& out) {
    // The text of the path is checked in full before any folder is made, so a path refused for its
    // form leaves nothing on disk. "a/./b.txt" gives the parts a and b.txt; "a/../b.txt" is
    // refused even though it would stay inside.
    if (relative.empty() || relative.front() == '/') return err::kIllegalPath;
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= relative.size()) {
        const size_t slash = relative.find('/', start);
        const std::string part = relative.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return err::kIllegalPath;
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    if (parts.empty() || relative.back() == '/') return err::kIllegalPath;
    if (!makeFolders(root.getPathA())) return err::kAccessFailed;
    path current = root;
    for (size_t i = 0; i < parts.size(); ++i) {
        current = current.join(parts[i]);
        struct stat st {};
        const bool last = i + 1 == parts.size();
        // lstat looks at the entry itself, where stat would follow a link and hide it from the
        // test below. A missing last part is fine, as the file is created later.
        if (::lstat(current.getPathA().c_str(), &st) != 0) {
            if (errno != ENOENT) return err::kAccessFailed;
            if (!last && ::mkdir(current.getPathA().c_str(), 0755) != 0) return err::kAccessFailed;
            continue;
        }
        if (S_ISLNK(st.st_mode)) return err::kAccessFailed;
        if (last ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode)) return err::kAccessFailed;
    }
    out = current;
    return err::kOk;
}

// One content per line: backslash, line breaks and tabs are escaped, so that a line is always
// one content and a tab always ends the time written before it.
std::string escape(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default: out += c;
        }
    }
    return out;
}

// Undoes escape in one pass from the left, so an escaped backslash followed by n gives a backslash
// and an n, not a line break. An unknown escape gives its second character, and a lone backslash
// at the end is kept.
std::string unescape(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '\\' || i + 1 == line.size()) {
            out += line[i];
            continue;
        }
        const char c = line[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
}

std::wstring contentOf(const std::string& line) {
    // escape leaves no tab in a content, so the first tab can only be the one after the time.
    const size_t tab = line.find('\t');
    std::wstring text;
    codec::utf82Unicode(unescape(tab == std::string::npos ? line : line.substr(tab + 1)), text);
    return text;
}

}  // namespace

// An empty path brings back the default folder. A recorder already initialized keeps its file, as
// the path was settled then.
void dataRecorder::setRecordsFolder(const path& folder) {
    LockGuard lock(g_folderMutex);
    g_recordsFolder = folder;
}

path dataRecorder::recordsFolder() {
    LockGuard lock(g_folderMutex);
    return g_recordsFolder.empty() ? defaultRecordsFolder() : g_recordsFolder;
}

dataRecorder::dataRecorder() : m_lastReset(int64_t(0)) {}

void dataRecorder::setClock(Clock clock) {
    LockGuard lock(m_mutex);
    m_clock = std::move(clock);
}

// Reads m_clock without locking; callers hold m_mutex.
TimeDate dataRecorder::now() const { return m_clock ? m_clock() : TimeDate(); }

SdkError dataRecorder::initialize(bool writeToFile, bool writeTime, bool dupCheck, bool overwrite, bool timedReset,
                                  const TimeDate& resetTime, const path& file) {
    LockGuard lock(m_mutex);
    // The old records and file are dropped before the new path is checked, so after a refusal the
    // recorder is empty and writes to no file.
    m_lines.clear();
    m_recorded.clear();
    m_file = path();
    m_writeToFile = false;
    if (writeToFile) {
        path confined;
        if (SdkError e = confine(recordsFolder(), file.getPathA(), confined)) {
            Logger(kLogError, kLogModule).printf("record file refused: %s", file.getPathA().c_str());
            return e;
        }
        m_file = confined;
    }
    m_writeToFile = writeToFile;
    m_writeTime = writeTime;
    m_dupCheck = dupCheck;
    m_timedReset = timedReset;
    // Only the time of day counts, not the date: 02:30:00 is kept as 9000.
    m_resetSeconds = resetTime.hour() * 3600 + resetTime.minute() * 60 + resetTime.second();
    // Counts as a reset, so that the first one comes at the next reset time and not at once.
    m_lastReset = now();
    // With overwrite the old file is not touched yet; the first recorded content replaces it.
    if (writeToFile && !overwrite) return loadFile();
    return err::kOk;
}

SdkError dataRecorder::loadFile() {
    const int fd = ::open(m_file.getPathA().c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    // No file yet is a normal start with no records. A link put in the file's place makes the open
    // fail because of O_NOFOLLOW.
    if (fd < 0) return errno == ENOENT ? err::kOk : err::kAccessFailed;
    std::string data;
    char buf[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) data.append(buf, size_t(n));
    ::close(fd);
    if (n < 0) return err::kReadError;
    size_t start = 0;
    while (start < data.size()) {
        size_t end = data.find('\n', start);
        // A last line without a line break is still taken.
        if (end == std::string::npos) end = data.size();
        const std::string line = data.substr(start, end - start);
        if (!line.empty()) {
            // Lines are kept as they stand in the file, time and escapes included, so that writing
            // them back changes nothing. m_recorded gets the bare content, so duplicates are found
            // whatever their times.
            m_lines.push_back(line);
            m_recorded.insert(contentOf(line));
        }
        start = end + 1;
    }
    return err::kOk;
}

// The records start over at the first use after the reset time of each day.
void dataRecorder::resetWhenDue() {
    if (!m_timedReset) return;
    const TimeDate current = now();
    TimeDate due = current;
    due.setTime(m_resetSeconds / 3600, m_resetSeconds / 60 % 60, m_resetSeconds % 60);
    // due is the latest reset time already passed. With 02:30, at 01:00 it is yesterday's, so a
    // reset made yesterday at 10:00 still holds; at 03:00 it is today's and the records are
    // cleared.
    if (current < due) due.shiftByDay(-1);
    if (m_lastReset < due) {
        // Clears memory only; the file keeps its old lines until the next content is recorded.
        m_lines.clear();
        m_recorded.clear();
        m_lastReset = current;
    }
}

// Answers whether or not duplicate checking is on, since m_recorded is filled in both cases.
bool dataRecorder::isExist(const std::wstring& text) {
    LockGuard lock(m_mutex);
    resetWhenDue();
    return m_recorded.count(text) != 0;
}

// The test and the recording happen under one lock, so of two threads with the same text only one
// succeeds when duplicates are checked.
SdkError dataRecorder::testAndRecord(const std::wstring& text) {
    LockGuard lock(m_mutex);
    resetWhenDue();
    if (m_dupCheck && m_recorded.count(text) != 0) return err::kAlreadyExists;
    std::string utf8;
    if (SdkError e = codec::unicode2Utf8(text, utf8)) return e;
    std::string line = escape(utf8);
    if (m_writeTime) line = now().format(kTimeFormat) + "\t" + line;
    if (m_writeToFile) {
        // The file is written from a copy first, and the members change only after that succeeds,
        // so a failed write leaves the content unrecorded and it can be tried again.
        std::vector<std::string> lines = m_lines;
        lines.push_back(line);
        if (SdkError e = writeFile(lines)) return e;
    }
    m_lines.push_back(std::move(line));
    m_recorded.insert(text);
    return err::kOk;
}

// Rewrites the whole file each time, so the cost of a record grows with the number of lines.
SdkError dataRecorder::writeFile(const std::vector<std::string>& lines) const {
    std::string content;
    for (const std::string& l : lines) content += l + "\n";
    SafeFileWriter writer(m_file, content.size());
    if (!writer.isOpen()) return writer.openError();
    if (SdkError e = writer.write(0, content.data(), content.size())) return e;
    return writer.commit();
}

}  // namespace utils
