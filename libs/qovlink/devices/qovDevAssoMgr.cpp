// The device association table. The card's identification text and the document's name are
// read before the table's lock is taken, so no other lock is ever taken under it.
#include "qovlink/qovDevAssoMgr.h"

#include "deviceEntryHook.h"
#include "qovLog.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovError.h"
#include "qovlink/qovTolmParam.h"
#include "threadsStop.h"

#include "mark/markControl.h"

#include <algorithm>

namespace {

bool usable(const std::shared_ptr<QovDev>& dev) { return dev && dev->isValid(); }

// The card's identification text as its controller reports it (the device is valid).
std::string cardIdent(const QovDev& dev) { return dev.getMarkCtrl()->getDevInfo().devId; }

// The last component of the document's path.
std::wstring docFileName(const QovDoc& doc) {
    const std::wstring path = doc.getFilePathW();
    return path.substr(path.find_last_of(L'/') + 1);  // npos + 1: the whole path
}

// The parameter manager beneath takes a device's controller entry from its association.
[[maybe_unused]] const bool kParamsHooked = [] {
    qovlink::setDeviceEntryName([](const std::shared_ptr<QovDev>& dev) {
        QovDevAsso asso;
        QovDevAssoMgr::instance()->getAssoData(dev, asso);
        return asso.parName;
    });
    return true;
}();

}  // namespace

QovDevAssoMgr* QovDevAssoMgr::instance() {
    static QovDevAssoMgr mgr;
    static qovlink::StopThreadsFirst stopFirst;  // destroyed just before it
    return &mgr;
}

const QovDevAsso* QovDevAssoMgr::entryOf(const std::string& ident) const {
    auto it = std::find_if(m_assos.begin(), m_assos.end(), [&](const QovDevAsso& a) { return a.devId == ident; });
    return it == m_assos.end() ? nullptr : &*it;
}

QovDevAsso& QovDevAssoMgr::findOrAdd(const std::string& ident) {
    for (QovDevAsso& asso : m_assos)
        if (asso.devId == ident) return asso;
    m_assos.push_back(QovDevAsso{ident, {}, {}});
    return m_assos.back();
}

SdkError QovDevAssoMgr::assoParamToDev(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    const std::string ident = cardIdent(*dev);
    utils::LockGuard lock(m_lock);
    findOrAdd(ident).parName = param.parName;
    return 0;
}

SdkError QovDevAssoMgr::assoDocToDev(const std::shared_ptr<QovDev>& dev, const std::shared_ptr<QovDoc>& doc) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    if (!doc) return qovlink::kNoDocument;
    const std::string ident = cardIdent(*dev);
    const std::wstring name = docFileName(*doc);
    utils::LockGuard lock(m_lock);
    QovDevAsso& asso = findOrAdd(ident);
    // Whole names: "ab.docx" is another document than "ab.doc".
    if (std::find(asso.docNames.begin(), asso.docNames.end(), name) != asso.docNames.end())
        return qovlink::kDocAlreadyAssociated;
    asso.docNames.push_back(name);
    return 0;
}

SdkError QovDevAssoMgr::getAssoData(const std::shared_ptr<QovDev>& dev, QovDevAsso& out) const {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    const std::string ident = cardIdent(*dev);
    utils::SharedLock lock(m_lock);
    const QovDevAsso* asso = entryOf(ident);
    if (!asso) return qovlink::kNoAssociation;
    out = *asso;
    return 0;
}

SdkError QovDevAssoMgr::setAssoData(const std::shared_ptr<QovDev>& dev, const QovDevAsso& asso) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    const std::string ident = cardIdent(*dev);
    if (asso.devId != ident) {
        QOV_LOG(utils::kLogError).printf("The device id is different from the id in the associated data");
        return err::kIllegalParam;
    }
    utils::LockGuard lock(m_lock);
    findOrAdd(ident) = asso;
    return 0;
}

void QovDevAssoMgr::reset() {
    utils::LockGuard lock(m_lock);
    m_assos.clear();
}
