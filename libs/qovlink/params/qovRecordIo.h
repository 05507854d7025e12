// How the SDK records read and write themselves: one fields(Io&) list per record, as in the
// parameter library, two stricter key rules, and lists whose reload takes over the length of
// the stored list.
#pragma once

#include "param/seriObject.h"
#include "utils/errorHandle.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// Stricter key rule: the record stops unless the handler answers go on, so an answer other
// than abort or go on also ends it.
#define QOV_KEY_UNLESS_CONTINUE(expr)                                                              \
    do {                                                                                           \
        if (SdkError qov_key_err_ = (expr)) {                                                      \
            if (::utils::ErrorHandle::instance().raiseError(qov_key_err_, ::utils::kAbortOrContinue) != \
                ::utils::kErrorContinue)                                                           \
                return qov_key_err_;                                                               \
        }                                                                                          \
    } while (0)

// A key the record cannot do without: reported, then the record stops whatever the answer.
#define QOV_KEY_REQUIRED(expr)                                                                      \
    do {                                                                                           \
        if (SdkError qov_key_err_ = (expr)) {                                                      \
            ::utils::ErrorHandle::instance().raiseError(qov_key_err_, ::utils::kAbortOrContinue);   \
            return qov_key_err_;                                                                   \
        }                                                                                          \
    } while (0)

// The load and save of a record that lists its keys in fields(Io&).
#define QOV_RECORD_IO(Type)                                                                      \
    SdkError Type::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }             \
    SdkError Type::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

namespace qovlink {

// Reads the "params" array of obj into list: entries that exist read themselves in place (so
// what they carry beyond the file survives), further objects become new entries, and entries
// beyond the array's length are dropped, keeping at least minSize. A list read from a file
// must not keep pens or entries the file no longer has. The first element that is no object
// or fails to read ends the reload with its code; the entries not reached stay as they were.
template <class T>
SdkError reloadList(std::vector<T>& list, const SeriObject& obj, size_t minSize = 0) {
    SeriArray arr(utils::JsonLoad{});
    SdkError e = obj.viewSeriArray("params", arr);
    if (e == 0) e = arr.reloadContainer(list);
    if (e) return e;
    const size_t keep = std::max(arr.size(), minSize);
    if (list.size() > keep) list.erase(list.begin() + static_cast<std::ptrdiff_t>(keep), list.end());
    return 0;
}

}  // namespace qovlink
