// The default-parameter document: per record type, the values a new record starts with
// when the user has chosen defaults of their own, kept in one serialised file.
#pragma once

#include "param/paramLib.h"
#include "param/seriDocument.h"
#include "utils/mutex.h"

#include <memory>
#include <string>

class DefaultParamMgr {
public:
    explicit DefaultParamMgr(const std::string& extension);

    // Creates the process-wide instance and reads init's file into it when that exists;
    // a file that does not read is logged and passed over. Again while loaded: no change.
    static SdkError load(const param::InitParam& init);
    static void unload();
    // The process-wide instance, or an empty pointer (logged) before load.
    static std::shared_ptr<DefaultParamMgr> instance();

    SdkError load(const utils::path& file);
    // Writes with the default option word (Base64 payload).
    SdkError save(const utils::path& file) const;

    // The entry stored under key (a record type's name as type information gives it,
    // e.g. "11AnchorPoint"); the absent-key code leaves value untouched.
    SdkError getDefaultValue(const char* key, SeriObject& value) const;
    // Replaces the entry and rewrites the default-parameter file; the write's result is
    // not reported (the new value stays in memory either way).
    SdkError setDefaultValue(const char* key, SeriObject&& value);

    // Loads record from the entry under key, under the key-failure rule, so an entry with
    // only some keys overrides just those fields. Without an entry, or before load
    // (kNotInitialized), the record is left as it is.
    template <class T>
    static SdkError getDefaultValueEx(const char* key, T* record);

private:
    static std::shared_ptr<DefaultParamMgr> current();

    SeriDocument m_doc;
    // Readers (record constructors on any thread) against the rare writer.
    mutable utils::SharedMutex m_docMutex;
};

template <class T>
SdkError DefaultParamMgr::getDefaultValueEx(const char* key, T* record) {
    std::shared_ptr<DefaultParamMgr> mgr = current();
    if (!mgr) return err::kNotInitialized;
    SeriObject node(utils::JsonLoad{});
    SdkError e = mgr->getDefaultValue(key, node);
    if (e) return e;
    return record->load(node);
}
