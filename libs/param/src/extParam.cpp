// Ownership of the extension-record holder.
#include "param/extParam.h"

ExtParamProxy& ExtParamProxy::operator=(const ExtParamProxy& other) {
    if (this != &other) {
        // Clone before releasing, so a throwing clone leaves the holder as it was.
        ExtParam* copy = other.m_param ? other.m_param->clone() : nullptr;
        delete m_param;
        m_param = copy;
    }
    return *this;
}

ExtParamProxy& ExtParamProxy::operator=(ExtParamProxy&& other) noexcept {
    if (this != &other) {
        delete m_param;
        m_param = other.m_param;
        other.m_param = nullptr;
    }
    return *this;
}

void ExtParamProxy::setExtParam(const ExtParam& record) {
    ExtParam* copy = record.clone();
    delete m_param;
    m_param = copy;
}

void ExtParamProxy::clear() {
    delete m_param;
    m_param = nullptr;
}
