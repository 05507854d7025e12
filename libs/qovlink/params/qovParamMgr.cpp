// The parameter manager: the two sets, their files and the controller entry of a device.
#include "qovlink/qovParamMgr.h"

#include "deviceEntryHook.h"
#include "param/seriDocument.h"
#include "qovLog.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovError.h"
#include "threadsStop.h"
#include "utils/timeDate.h"

#include <string>
#include <utility>

namespace {

// Filled while the library is loaded, before any manager is used; read only afterwards.
qovlink::DeviceEntryName& deviceEntryName() {
    static qovlink::DeviceEntryName filled;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return filled;
}

// Start values of the "default" entry when a set has no file yet: a 100 mm field, the head
// parked in the centre after a job, and a first axis on a 12800-pulse drive without homing.
void applyStartValues(QovTolmParam& entry) {
    entry.galvoParam.galvoSize = 100.0;
    entry.markParam.afterMarkPosMode = kAmCenter;
    if (entry.axParArray.empty()) return;
    ExtAxisPar& axis = entry.axParArray.front();
    axis.setting.pitchPulse = 12800;
    axis.setting.zeroEnable = false;
    axis.setting.zeroStartSpeed = 1.0f;
    axis.setting.zeroRunSpeed = 10.0f;
    axis.setting.zeroAcc = 2.0f;
    axis.runData.startSpeed = 1.0f;
    axis.runData.accSpeed = 2.0f;
    axis.runData.bPreciseZero = false;
}

// Moves a parameter file that does not read to "<name>.damaged-<local time>" beside it (with a
// counter when that name is taken) and returns the new name, or an empty path when it stays.
utils::path keepDamagedFile(const utils::path& file) {
    const std::string stem = file.getPathA() + ".damaged-" + utils::TimeDate().format("%Y%m%d-%H%M%S");
    utils::path backup(stem);
    for (int n = 1; backup.isExist(); ++n) backup = utils::path(stem + "-" + std::to_string(n));
    if (SdkError e = file.rename(backup)) {
        QOV_LOG(utils::kLogError).printf("cannot move %s aside, error 0x%08x", file.getPathA().c_str(), e);
        return {};
    }
    return backup;
}

}  // namespace

QovParamMgr* QovParamMgr::instance() {
    static QovParamMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

QovParam QovParamMgr::getQovParam(int index) const {
    utils::LockGuard lock(m_mutex);
    return setOf(index);
}

SdkError QovParamMgr::setQovParam(const QovParam& set, int index) {
    utils::LockGuard lock(m_mutex);
    setOf(index) = set;
    return save(index);
}

utils::path QovParamMgr::ownFile(int index) const {
    return QovDirMgr::configPath().join(index == 0 ? m_set0File : kSet1File);
}

SdkError QovParamMgr::write(int index, const utils::path& file) const {
    SeriDocument doc(utils::JsonSave{}, file.getExtensionA());
    if (SdkError e = setOf(index).save(doc)) return e;
    return doc.writeToFile(file, SeriOption());
}

SdkError QovParamMgr::save(int index, const utils::path& file) {
    utils::LockGuard lock(m_mutex);
    return write(index, file.empty() ? ownFile(index) : file);
}

SdkError QovParamMgr::load(int index, const utils::path& file) {
    utils::LockGuard lock(m_mutex);
    const utils::path source = file.empty() ? ownFile(index) : file;
    QovParam& set = setOf(index);

    if (!source.isExist()) {
        QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
        applyStartValues(entry);
        set.tolmPars.setParam(entry);
        return qovlink::kParamFileMissing;
    }

    SeriDocument doc(utils::JsonLoad{});
    if (SdkError e = doc.readFromFile(source)) {
        if (file.empty()) {
            utils::path backup = keepDamagedFile(source);
            QOV_LOG(utils::kLogError)
                .printf("parameter file %s does not read, error 0x%08x; moved to %s", source.getPathA().c_str(), e,
                        backup.empty() ? "(nowhere)" : backup.getPathA().c_str());
        }
        return e;
    }
    return set.load(doc);
}

void qovlink::setDeviceEntryName(DeviceEntryName lookup) { deviceEntryName() = std::move(lookup); }

QovTolmParam QovParamMgr::getTolmParam(const std::shared_ptr<QovDev>& dev) const {
    utils::LockGuard lock(m_mutex);
    // Without an association the name stays empty: a nameless entry, else "default".
    const qovlink::DeviceEntryName& entryName = deviceEntryName();
    return m_sets[0].tolmPars.getParam(entryName ? entryName(dev) : std::string());
}

void QovParamMgr::setDefaultFile(const std::string& name) {
    utils::LockGuard lock(m_mutex);
    m_set0File = name;
}

std::string QovParamMgr::getDefaultFile() const {
    utils::LockGuard lock(m_mutex);
    return m_set0File;
}
