// Database sources: settings, the per-mark row request and the plain content source.
#include "datafeed/databaseData.h"

#include "hookText.h"

DatabaseCallBackParam::Callback DatabaseCallBackParam::g_defaultRequestNewCallback =
    [](const DatabaseCBDataParam&, std::wstring&) { return SdkError(0); };

template <class Io>
SdkError DatabaseCBDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("iType", iType));
    SERI_KEY(io.value("strSqlDriver", strSqlDriver));
    SERI_KEY(io.value("strServer", strServer));
    SERI_KEY(io.value("iPort", iPort));
    SERI_KEY(io.value("strDatabase", strDatabase));
    SERI_KEY(io.value("strDateSoure", strDateSoure));
    SERI_KEY(io.value("strUserID", strUserID));
    SERI_KEY(io.value("strUserPwd", strUserPwd));
    SERI_KEY(io.value("strSqlCmd", strSqlCmd));
    SERI_KEY(io.value("nLineNo", nLineNo));
    SERI_KEY(io.value("nIncrement", nIncrement));
    return 0;
}

SdkError DatabaseCBDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError DatabaseCBDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

DatabaseCBDataEntity::DatabaseCBDataEntity() : SameKindAssignment(kDatafeedDatabaseCB) { setData(L"TEXT"); }

void DatabaseCBDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

bool DatabaseCBDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    if (!takeHookText(*this, m_callback.requestNewCallback, m_param, error)) return false;
    // The row number wraps like the unsigned 32-bit field it is.
    m_param.nLineNo += static_cast<uint32_t>(m_param.nIncrement);
    return true;
}

SdkError DatabaseCBDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError DatabaseCBDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}

template <class Io>
SdkError DatabaseDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("content", content));
    return 0;
}

SdkError DatabaseDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError DatabaseDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

DatabaseDataEntity::DatabaseDataEntity() : SameKindAssignment(kDatafeedDatabase) { setData(L"TEXT"); }

void DatabaseDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

SdkError DatabaseDataEntity::initialize() {
    if (SdkError e = validate()) return e;
    setData(m_param.content);
    return 0;
}

SdkError DatabaseDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError DatabaseDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}
