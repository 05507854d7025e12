// Which controller entry and which documents belong to a card. A card is known by its
// identification text, so an association outlives the device object it was made for. Kept in
// memory only; callers use it from one thread at a time.
#pragma once

#include "utils/sdkError.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class QovDev;

struct QovDevAsso {
    std::string devId;                   // the card's identification text
    std::string parName;                 // controller entry; empty for none
    std::vector<std::wstring> docNames;  // document file names, in the order added
};

class QovDevAssoMgr {
public:
    static QovDevAssoMgr* instance();

    // Copies the card's association: kInvalidDevice for a null or invalid device,
    // kNoAssociation when the card has none; out is untouched on failure.
    SdkError getAssoData(const std::shared_ptr<QovDev>& dev, QovDevAsso& out) const;
    // Replaces the card's association (or adds one): kInvalidDevice for a null or invalid
    // device, kIllegalParam when asso.devId is not the card's identification text.
    SdkError setAssoData(const std::shared_ptr<QovDev>& dev, const QovDevAsso& asso);
    void reset();

private:
    // Position of the card's entry, or the table's size.
    size_t indexOf(const std::string& ident) const;

    std::vector<QovDevAsso> m_assos;  // in the order added; devId unique
};
