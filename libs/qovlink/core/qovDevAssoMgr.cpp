// The device association table.
#include "qovlink/qovDevAssoMgr.h"

#include "qovLog.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovError.h"

#include "mark/markControl.h"

namespace {

// Keeps at most one association record per card, found by a linear search for the card's
// identification text. Reading and writing first refuse a missing or invalid device, since the
// text comes from its controller, and then use the text as key. Records go in and out as copies,
// so a caller's change counts only once it is stored again.
bool usable(const std::shared_ptr<QovDev>& dev) { return dev && dev->isValid(); }

// The card's identification text as its controller reports it (the device is valid).
std::string cardIdent(const QovDev& dev) { return dev.getMarkCtrl()->getDevInfo().devId; }

}  // namespace

QovDevAssoMgr* QovDevAssoMgr::instance() {
    static QovDevAssoMgr mgr;
    return &mgr;
}

// Gives the table's size when no record matches, so callers compare with that before indexing.
size_t QovDevAssoMgr::indexOf(const std::string& ident) const {
    size_t i = 0;
    while (i < m_assos.size() && m_assos[i].devId != ident) ++i;
    return i;
}

SdkError QovDevAssoMgr::getAssoData(const std::shared_ptr<QovDev>& dev, QovDevAsso& out) const {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    const size_t i = indexOf(cardIdent(*dev));
    if (i == m_assos.size()) return qovlink::kNoAssociation;
    out = m_assos[i];
    return 0;
}

SdkError QovDevAssoMgr::setAssoData(const std::shared_ptr<QovDev>& dev, const QovDevAsso& asso) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    const std::string ident = cardIdent(*dev);
    // A record with a foreign id would overwrite this card's entry, and later lookups by ident
    // would miss it.
    if (asso.devId != ident) {
        QOV_LOG(utils::kLogError).printf("The device id is different from the id in the associated data");
        return err::kIllegalParam;
    }
    const size_t i = indexOf(ident);
    if (i == m_assos.size()) m_assos.push_back(asso);
    else m_assos[i] = asso;
    return 0;
}

void QovDevAssoMgr::reset() { m_assos.clear(); }
