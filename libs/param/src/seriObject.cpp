// Node operations of the serialised-record model and the document information record.
#include "param/seriObject.h"

// ---- SeriObject -----------------------------------------------------------------

SdkError SeriObject::setSeriObject(const char* key, SeriObject&& child) {
    // Only the JSON value moves into this node and the info pointer does not travel with it, so
    // the get and view methods have to set it again on whatever they hand out.
    child.m_info = m_info;
    return setJsonObject(key, std::move(child.json()));
}

SdkError SeriObject::getSeriObject(const char* key, SeriObject& child) const {
    // Set before the lookup, so child carries this node's info pointer even when the key turns out
    // to be unreadable.
    child.m_info = m_info;
    return getJsonObject(key, child.json());
}

SdkError SeriObject::setSeriArray(const char* key, SeriArray&& array) {
    array.setInfo(m_info);
    return setJsonArray(key, std::move(array));
}

SdkError SeriObject::getSeriArray(const char* key, SeriArray& array) const {
    array.setInfo(m_info);
    return getJsonArray(key, array);
}

SdkError SeriObject::viewSeriObject(const char* key, SeriObject& child) const {
    child.m_info = m_info;
    return viewJsonObject(key, child.json());
}

SdkError SeriObject::viewSeriArray(const char* key, SeriArray& array) const {
    array.setInfo(m_info);
    return viewJsonArray(key, array);
}

// ---- SeriArray ------------------------------------------------------------------

SdkError SeriArray::addSeriObject(SeriObject&& element) {
    element.m_info = m_info;
    return addJsonObject(std::move(element.json()));
}

SdkError SeriArray::addSeriArray(SeriArray&& element) {
    element.m_info = m_info;
    return addJsonArray(std::move(element));
}

SdkError SeriArray::getSeriObject(size_t index, SeriObject& element) const {
    // Elements get the array's own pointer, so the document information passes down level by level
    // as a reader descends.
    element.m_info = m_info;
    return getJsonObject(index, element.json());
}

SdkError SeriArray::getSeriArray(size_t index, SeriArray& element) const {
    element.m_info = m_info;
    return getJsonArray(index, element);
}

SdkError SeriArray::viewSeriObject(size_t index, SeriObject& element) const {
    element.m_info = m_info;
    return viewJsonObject(index, element.json());
}

// ---- SeriInfo -------------------------------------------------------------------

SdkError SeriInfo::load(const SeriObject& obj) {
    auto& handler = utils::ErrorHandle::instance();
    std::string text;
    SdkError e = obj.get("ver", text);
    if (e) {
        SERI_KEY(e);
    } else {
        // ver changes only when the text parses to a valid version. For an invalid one, just an
        // abort answer ends the load; with other answers the old ver stays and reading goes on to
        // os.
        utils::Version parsed = utils::Version::fromString(text);
        if (parsed.isValid()) {
            ver = parsed;
        } else if (handler.raiseError(err::kIllegalVersion, utils::kAbortOrContinue) == utils::kErrorAbort) {
            return err::kIllegalVersion;
        }
    }
    // The remaining keys go on only on an explicit go-on answer.
    auto goOn = [&](SdkError code) {
        // Success short-circuits, so the handler is asked only about a failed key.
        return code == 0 || handler.raiseError(code, utils::kAbortOrContinue) == utils::kErrorContinue;
    };
    // The assignment inside the call keeps the code of the key that failed for the return.
    // Stopping at arch, for instance, does not undo the ver and os already loaded.
    if (!goOn(e = obj.get("os", os))) return e;
    if (!goOn(e = obj.get("arch", arch))) return e;
    if (!goOn(e = obj.get("extension", extension))) return e;
    return 0;
}

SdkError SeriInfo::save(SeriObject& obj) const {
    // Written as text because load parses it back with Version::fromString.
    // SeriDocument::writeToFile attaches the node only if this method returns 0.
    SERI_KEY(obj.set("ver", ver.toString()));
    SERI_KEY(obj.set("os", os));
    SERI_KEY(obj.set("arch", arch));
    SERI_KEY(obj.set("extension", extension));
    return 0;
}

// ---- Variant --------------------------------------------------------------------

SdkError Variant::load(const SeriObject& obj) {
    SeriObject child(utils::JsonLoad{});
    SdkError e = obj.getSeriObject("variant", child);
    if (e) return utils::passOrAbort(e);
    // The swap comes last, after the read has succeeded, so a failed read leaves the present
    // contents alone. The old contents end up in copy and go away with it.
    SeriObject copy = child.clone();
    swap(copy);
    return 0;
}

SdkError Variant::save(SeriObject& obj) const {
    // setSeriObject moves the JSON out of its argument, so a clone is given up and this const
    // object keeps its own.
    return utils::passOrAbort(obj.setSeriObject("variant", clone()));
}
