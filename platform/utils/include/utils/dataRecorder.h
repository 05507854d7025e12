// Records what a readable shape marked (codes, serial numbers), one line per content, and
// refuses contents marked before when asked to. The file's name comes from a document, so it
// is confined to the records folder: a relative path without "..", never reached through a
// link; the file is replaced whole through SafeFileWriter, so a failed write loses nothing.
#pragma once

#include "utils/mutex.h"
#include "utils/nonCopyable.h"
#include "utils/path.h"
#include "utils/sdkError.h"
#include "utils/timeDate.h"

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

namespace utils {

class dataRecorder : NonCopyable {
public:
    using Clock = std::function<TimeDate()>;

    // The folder of every record file: "ternvale/records" in the user's data folder until set.
    static void setRecordsFolder(const path& folder);
    static path recordsFolder();

    dataRecorder();

    // Settings of one recorder. With writeToFile, file (relative to the records folder) is
    // checked and its folders made: kIllegalPath for an absolute path, "..", or no file name,
    // kAccessFailed when a link or something other than a file stands in the way. Unless
    // overwrite is set, the contents already in the file count as recorded. With timedReset
    // the records start over every day at the time of day of resetTime.
    SdkError initialize(bool writeToFile, bool writeTime, bool dupCheck, bool overwrite, bool timedReset,
                        const TimeDate& resetTime, const path& file);
    // Whether the content was recorded (since the last reset).
    bool isExist(const std::wstring& text);
    // Records the content: kAlreadyExists (0x240001) when duplicates are checked and it was
    // recorded before; a failed write records nothing and returns its code.
    SdkError testAndRecord(const std::wstring& text);

    // The file in the records folder, once initialised with writeToFile.
    const path& file() const { return m_file; }
    // "Now" for the timed reset and the times written; the system clock when empty.
    void setClock(Clock clock);

private:
    TimeDate now() const;
    void resetWhenDue();
    SdkError loadFile();
    SdkError writeFile(const std::vector<std::string>& lines) const;

    mutable Mutex m_mutex;
    bool m_writeToFile = false;
    bool m_writeTime = false;
    bool m_dupCheck = false;
    bool m_timedReset = false;
    int m_resetSeconds = 0;  // time of day of the reset, seconds after midnight
    path m_file;
    TimeDate m_lastReset;
    std::vector<std::string> m_lines;  // the file's lines, as written
    std::unordered_set<std::wstring> m_recorded;
    Clock m_clock;
};

}  // namespace utils
