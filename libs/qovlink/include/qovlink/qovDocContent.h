// The stored content of an SDK document: the doc library's content with the document's pen
// table and the pen whose values new shapes take.
#pragma once

#include "doc/docContent.h"
#include "qovlink/qovPenParam.h"

#include <cstdint>

class QovDocContent : public DocContent {
public:
    static constexpr int kPens = 32;

    // Copies the source's pen table and default pen too (SDK documents hold only this
    // content; another source gives the library's copy alone).
    SdkError clone(const std::string& newTitle, const DocContent& source) override;
    // The library's keys, then "penPar" (the pen table) and "defaultPenId". A key that
    // cannot be read keeps its value as far as the error handler lets the load go on.
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;

    QovPenArray penArray{kPens};
    int32_t defaultPenId = 0;  // index into penArray
    // Kept with the document for the marking panel; never stored or copied.
    int32_t axisType = 0;
    float axisValue = 0.0f;
};
