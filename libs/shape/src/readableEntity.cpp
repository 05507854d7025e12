// Text carriers: text changes and the data-source hooks.
#include "shape/readableEntity.h"

#include "utils/errorHandle.h"

SdkError ReadableEntity::setText(const std::wstring& text) {
    // An equal text returns early and costs no new path.
    if (text == m_text) return 0;
    std::wstring old;
    old.swap(m_text);
    m_text = text;
    markPathChanged(true);
    // The path is built at once, so the caller learns here whether the text can be made. If it
    // cannot, the old text is put back and built again, and the first error is returned.
    const SdkError e = generateLogicPath();
    if (e) {
        m_text.swap(old);
        markPathChanged(true);
        generateLogicPath();
    }
    return e;
}

void ReadableEntity::setDsEnabled(bool on) {
    if (on == m_dsEnabled) return;
    // Only the general mark is set here and in setDsIdList: the data source settings do not alter
    // the path by themselves.
    markChanged(true);
    m_dsEnabled = on;
}

SdkError ReadableEntity::setDsIdList(const std::vector<std::string>& ids) {
    markChanged(true);
    m_dsIds = ids;
    return 0;
}

SdkError ReadableEntity::loadReadable(const SeriObject& obj) {
    SERI_KEY(obj.get("text", m_text));
    SERI_KEY(obj.get("dsEnabled", m_dsEnabled));
    SERI_KEY(obj.getContainer("dsIdList", m_dsIds));
    return 0;
}

SdkError ReadableEntity::saveReadable(SeriObject& obj) const {
    SERI_KEY(obj.set("text", m_text));
    SERI_KEY(obj.set("dsEnabled", m_dsEnabled));
    SERI_KEY(obj.setContainer("dsIdList", m_dsIds));
    return 0;
}
