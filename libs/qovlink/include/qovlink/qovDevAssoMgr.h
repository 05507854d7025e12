// Which controller entry and which documents belong to a card. A card is known by its
// identification text, so an association outlives the device object it was made for. Kept in
// memory only; safe to use from several threads.
#pragma once

#include "utils/mutex.h"
#include "utils/sdkError.h"

#include <memory>
#include <string>
#include <vector>

class QovDev;
class QovDoc;
class QovTolmParam;

struct QovDevAsso {
    std::string devId;                   // the card's identification text
    std::string parName;                 // controller entry; empty for none
    std::vector<std::wstring> docNames;  // document file names (no folders), in the order added
};

class QovDevAssoMgr {
public:
    static QovDevAssoMgr* instance();

    // Each refuses a null or invalid device with kInvalidDevice and then changes nothing.

    // Names param's entry (parName) for the card, adding the card's association when missing.
    SdkError assoParamToDev(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param);
    // Appends the document's file name to the card's list, adding the association when
    // missing: kNoDocument for a null document, kDocAlreadyAssociated when that very name is
    // listed (a longer name that merely begins with a listed one is another document).
    SdkError assoDocToDev(const std::shared_ptr<QovDev>& dev, const std::shared_ptr<QovDoc>& doc);
    // Copies the card's association: kNoAssociation when the card has none; out is untouched on
    // failure.
    SdkError getAssoData(const std::shared_ptr<QovDev>& dev, QovDevAsso& out) const;
    // Replaces the card's association (or adds one): kIllegalParam, logged, when asso.devId is
    // not the card's identification text.
    SdkError setAssoData(const std::shared_ptr<QovDev>& dev, const QovDevAsso& asso);
    // Forgets every card.
    void reset();

private:
    // The entry of the card with that identification text, or null; the caller holds m_lock
    // (the pointer is not handed out: it would outlive the lock).
    const QovDevAsso* entryOf(const std::string& ident) const;
    // The same, made (empty but for devId) when missing; the caller holds m_lock exclusively.
    QovDevAsso& findOrAdd(const std::string& ident);

    mutable utils::SharedMutex m_lock;
    std::vector<QovDevAsso> m_assos;  // in the order added; devId unique
};
