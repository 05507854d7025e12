// Fixed source: its value is set from the settings by initialize.
#include "datafeed/fixedData.h"

#include <cassert>

// Keeps a settings block and turns it into the source's text in initialize, which sets nothing if
// validate fails. One field list serves both loading and saving of the settings.
template <class Io>
SdkError FixedDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("content", content));
    SERI_KEY(io.value("fixedType", fixedType));
    return 0;
}

SdkError FixedDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError FixedDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

SdkError FixedDataEntity::initialize() {
    if (SdkError e = validate()) return e;
    // With fixedType 1 the value is a single line feed and content is ignored; any other number
    // takes content as it stands, even when empty.
    setData(m_param.fixedType == 1 ? std::wstring(1, L'\n') : m_param.content);
    return 0;
}

SdkError FixedDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError FixedDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    // Reached only when the base part and the settings were both read.
    return finishLoad();
}

void FixedDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}
