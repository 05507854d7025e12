// A client for callers that work with one card and one document at a time: it finds and opens
// cards and creates, opens and closes documents, always working on the device registry's
// current device and the document manager's current document. The command channel makes one
// to answer "StartMark" and "StopMark".
//
// doMark, stopMark, setQovParam and getQovParam hide the front end's forms of those names for
// callers that hold a QovClientSingleProcess.
#pragma once

#include "qovlink/qovClientProcess.h"

#include "mark/markCreatorMgr.h"
#include "transfer/devPar.h"

#include <map>
#include <memory>
#include <string>

class QovClientSingleProcess : public QovClientProcess {
public:
    using QovClientProcess::QovClientProcess;

    // A new client with the callback object and both texts, registered with the client registry.
    static std::shared_ptr<QovClientSingleProcess> createClient(QovMsg* callback, ExtInfo info);

    // One search of the connection type of parameter set 0; opens the card with the smallest
    // key. Null with err = kNoCardFound when no card answered, else initDev's result.
    std::shared_ptr<QovDev> findAndInitDev(BOARD_TYPE board, SdkError& err);
    // Opens the card through the registry (its code in err) and makes it the current device.
    // Null with err 0, and no current device, when the opened device does not report this card.
    std::shared_ptr<QovDev> initDev(const DevPar& card, BOARD_TYPE board, MarkCreatorMgr* creator, SdkError& err);
    // One search of type with attach and count events; err = kNoCardFound when nothing was found
    // (else untouched). board is not used.
    std::map<std::string, DevPar> findAllDev(CommType type, BOARD_TYPE board, SdkError& err);
    // Closes the device (not null); its registry entry stays.
    void closeDev(std::shared_ptr<QovDev> dev);
    std::shared_ptr<QovDev> currentDev();

    // A new document with the default name, made current.
    std::shared_ptr<QovDoc> createDoc();
    // The document manager's open; a document that opened without error becomes current.
    std::shared_ptr<QovDoc> openDoc(const wchar_t* path, SdkError& err);
    void closeDoc(std::shared_ptr<QovDoc> doc);
    std::shared_ptr<QovDoc> currentDoc();

    SdkError setQovParam(const QovParam& param);
    QovParam getQovParam() const;
    // The standard job with every check, on the current device and the current document (the
    // device's association when there is none).
    SdkError doMark(const QovMarkCtrlData& ctrl);
    SdkError doSimulateMark(const QovMarkCtrlData& ctrl, UnitPath& path);
    // Stops every valid device that is still marking.
    SdkError stopMark();
};
