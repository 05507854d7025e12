// The list of a multi-file marking plan: documents marked in turn, each chosen by the state of
// the controller's inputs, with the count of its finished markings.
#pragma once

#include "param/seriObject.h"

#include <cstdint>
#include <string>
#include <vector>

struct MultiFileItem {
    std::string docName;             // document file to mark (UTF-8 path)
    std::string devId;               // device that marks it
    // Per input port (index = port): 1 must be high, -1 not looked at, any other value must be low.
    std::vector<int32_t> portState;
    int32_t markCount = 0;           // finished markings of the document

    // "markCount" is required: an item without it does not load.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Stored as {"params": [...]}. A load leaves exactly the readable items of the file, in order;
// an item that does not read is passed over and reported, so one bad entry does not cut the
// plan short.
class MultiFileItemArray : public ParamArray<MultiFileItem> {
public:
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
};
