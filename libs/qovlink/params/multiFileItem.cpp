// Storage of the multi-file marking list.
#include "qovlink/multiFileItem.h"

#include "qovLog.h"
#include "qovRecordIo.h"

template <class Io>
SdkError MultiFileItem::fields(Io& io) {
    SERI_KEY(io.value("docName", docName));
    SERI_KEY(io.value("devId", devId));
    SERI_KEY(io.container("portState", portState));
    QOV_KEY_REQUIRED(io.value("markCount", markCount));
    return 0;
}
QOV_RECORD_IO(MultiFileItem)

// Builds the new list apart, so an abort leaves the list as it was.
SdkError MultiFileItemArray::load(const SeriObject& obj) {
    SeriArray arr(utils::JsonLoad{});
    SdkError e = obj.viewSeriArray("params", arr);
    // Returns before the list is touched, so even a result of 0 can mean that the old items are
    // still there.
    if (e) return utils::passOrAbort(utils::passOrAbort(e));

    std::vector<MultiFileItem> items;
    items.reserve(arr.size());
    for (size_t i = 0; i < arr.size(); ++i) {
        SeriObject node(utils::JsonLoad{});
        MultiFileItem item;
        e = arr.viewSeriObject(i, node);
        if (e == 0) e = item.load(node);
        if (e == 0) {
            items.push_back(std::move(item));
            continue;
        }
        QOV_LOG(utils::kLogWarn).printf("multi-file item %zu passed over, error 0x%08x", i, e);
        // A non-zero result ends the load and drops the items gathered so far. With 0 only this
        // item is skipped: if the second of three fails, the first and third remain, now at
        // positions 0 and 1.
        if (utils::passOrAbort(e)) return e;
    }
    // The only change to the list, made once every item has been handled. An empty array empties
    // it.
    static_cast<std::vector<MultiFileItem>&>(*this) = std::move(items);
    return 0;
}

SdkError MultiFileItemArray::save(SeriObject& obj) const {
    return utils::passOrAbort(ParamArray<MultiFileItem>::save(obj));
}
