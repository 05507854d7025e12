// The process-wide owner of the SDK's two parameter sets (0 and 1), each kept in its own file
// in the configuration folder. Every operation runs under one lock; readers get copies, since
// another thread may replace or reload a set at any moment.
#pragma once

#include "qovlink/qovParam.h"
#include "utils/mutex.h"
#include "utils/nonCopyable.h"
#include "utils/path.h"

#include <memory>
#include <string>

class QovDev;

class QovParamMgr : utils::NonCopyable {
public:
    static constexpr const char* kSet0File = "qovparam.cfg";      // name changeable
    static constexpr const char* kSet1File = "qovparam_red.cfg";

    // The process-wide manager, made on first use.
    static QovParamMgr* instance();
    // A manager of its own (two default sets), for tools and tests.
    QovParamMgr() = default;

    // Index rule of every operation: 0 selects set 0, any other value set 1.

    // A copy of the set.
    QovParam getQovParam(int index) const;
    // Replaces the set and saves it to its file; the save's result.
    SdkError setQovParam(const QovParam& set, int index);
    // Writes the set to file, or to its own file in the configuration folder when file is
    // empty. A failed write leaves the file as it was.
    SdkError save(int index, const utils::path& file = {});
    // Reads the set from file, or from its own file when file is empty; keys the file lacks
    // keep their values. A missing file gives kParamFileMissing and start values for the set's
    // "default" entry (nothing is written). A file that does not read gives the reader's code
    // and leaves the set as it was; when it is the set's own file, it is also logged and moved
    // aside to a dated backup, so a later save cannot overwrite the calibration it may hold.
    SdkError load(int index, const utils::path& file = {});
    // A copy of set 0's controller entry that the device's association names, else of the
    // first nameless entry, else of "default".
    QovTolmParam getTolmParam(const std::shared_ptr<QovDev>& dev) const;

    // The file name of set 0 (in the configuration folder).
    void setDefaultFile(const std::string& name);
    std::string getDefaultFile() const;
    // Shutdown hook; the sets stay as they are and nothing is written.
    void reset() {}

private:
    QovParam& setOf(int index) { return m_sets[index == 0 ? 0 : 1]; }
    const QovParam& setOf(int index) const { return m_sets[index == 0 ? 0 : 1]; }
    utils::path ownFile(int index) const;
    SdkError write(int index, const utils::path& file) const;

    // Re-entrant: setQovParam saves while holding it.
    mutable utils::Mutex m_mutex;
    QovParam m_sets[2];
    std::string m_set0File = kSet0File;
};
