// The single-device client: one card and one document at a time, the registry's current device
// and the document manager's current document.
#include "qovlink/qovClientSingleProcess.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovParamMgr.h"

std::shared_ptr<QovClientSingleProcess> QovClientSingleProcess::createClient(QovMsg* callback, ExtInfo info) {
    auto client = std::make_shared<QovClientSingleProcess>(callback, info);
    QovClientMgr::instance()->addClient(client);
    return client;
}

std::shared_ptr<QovDev> QovClientSingleProcess::findAndInitDev(BOARD_TYPE board, SdkError& err) {
    const auto commType = static_cast<CommType>(QovParamMgr::instance()->getQovParam(0).sysPar.commType);
    DevMap cards;
    QovFindDev::instance()->searchCard(commType, cards, false, false, true, 0);
    if (cards.empty()) {
        err = qovlink::kNoCardFound;
        return nullptr;
    }
    // The map is ordered: the first card has the smallest key.
    return initDev(cards.begin()->second, board, nullptr, err);
}

std::shared_ptr<QovDev> QovClientSingleProcess::initDev(const DevPar& card, BOARD_TYPE board, MarkCreatorMgr* creator,
                                                        SdkError& err) {
    QovDevMgr* registry = QovDevMgr::instance();
    err = registry->init(card, board, creator);
    if (err != 0) return nullptr;
    std::shared_ptr<QovDev> dev = registry->getDev(card);
    registry->setCurrentDev(dev);
    return dev;
}

std::map<std::string, DevPar> QovClientSingleProcess::findAllDev(CommType type, BOARD_TYPE, SdkError& err) {
    DevMap cards;
    QovFindDev::instance()->searchCard(type, cards, false, false, true, 0);
    if (cards.empty()) err = qovlink::kNoCardFound;
    return cards;
}

void QovClientSingleProcess::closeDev(std::shared_ptr<QovDev> dev) {
    if (dev) dev->closeDev();
}

std::shared_ptr<QovDev> QovClientSingleProcess::currentDev() { return QovDevMgr::instance()->getCurrentDev(); }

std::shared_ptr<QovDoc> QovClientSingleProcess::createDoc() {
    std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->createDoc(nullptr);
    QovDocMgr::instance()->setCurrentDoc(doc);
    return doc;
}

std::shared_ptr<QovDoc> QovClientSingleProcess::openDoc(const wchar_t* path, SdkError& err) {
    std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->openDoc(path, err);
    // A document that did not open whole does not take the place of the current one.
    if (doc && err == 0) QovDocMgr::instance()->setCurrentDoc(doc);
    return doc;
}

void QovClientSingleProcess::closeDoc(std::shared_ptr<QovDoc> doc) { QovDocMgr::instance()->closeDoc(doc); }

std::shared_ptr<QovDoc> QovClientSingleProcess::currentDoc() { return QovDocMgr::instance()->getCurrentDoc(); }

// The front end's form already keeps the current document's curves in step with the smoothing
// level.
SdkError QovClientSingleProcess::setQovParam(const QovParam& param) { return QovClientProcess::setQovParam(param); }

QovParam QovClientSingleProcess::getQovParam() const { return QovClientProcess::getQovParam(); }

SdkError QovClientSingleProcess::doMark(const QovMarkCtrlData& ctrl) {
    return QovClientProcess::doMark(currentDev(), ctrl, currentDoc());
}

SdkError QovClientSingleProcess::doSimulateMark(const QovMarkCtrlData& ctrl, UnitPath& path) {
    return QovClientProcess::doSimulateMark(ctrl, currentDoc(), path);
}

SdkError QovClientSingleProcess::stopMark() { return QovClientProcess::stopMark(nullptr); }
