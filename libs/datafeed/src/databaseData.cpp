// Database sources: settings, the per-mark row request and the plain content source.
#include "datafeed/databaseData.h"

#include "utils/logger.h"

#include <cassert>

DatabaseCallBackParam::Callback DatabaseCallBackParam::g_defaultRequestNewCallback =
    [](const DatabaseCBDataParam&, std::wstring&) { return SdkError(0); };

SdkError DatabaseCBDataParam::save(SeriObject& obj) const {
    if (SdkError e = DatafeedParam::save(obj)) return e;
    SERI_KEY(obj.set("iType", iType));
    SERI_KEY(obj.set("strSqlDriver", strSqlDriver));
    SERI_KEY(obj.set("strServer", strServer));
    SERI_KEY(obj.set("iPort", iPort));
    SERI_KEY(obj.set("strDatabase", strDatabase));
    SERI_KEY(obj.set("strDateSoure", strDateSoure));
    SERI_KEY(obj.set("strUserID", strUserID));
    SERI_KEY(obj.set("strUserPwd", strUserPwd));
    SERI_KEY(obj.set("strSqlCmd", strSqlCmd));
    SERI_KEY(obj.set("nLineNo", nLineNo));
    SERI_KEY(obj.set("nIncrement", nIncrement));
    return 0;
}

SdkError DatabaseCBDataParam::load(const SeriObject& obj) {
    if (SdkError e = DatafeedParam::load(obj)) return e;
    SERI_KEY(obj.get("iType", iType));
    SERI_KEY(obj.get("strSqlDriver", strSqlDriver));
    SERI_KEY(obj.get("strServer", strServer));
    SERI_KEY(obj.get("iPort", iPort));
    SERI_KEY(obj.get("strDatabase", strDatabase));
    SERI_KEY(obj.get("strDateSoure", strDateSoure));
    SERI_KEY(obj.get("strUserID", strUserID));
    SERI_KEY(obj.get("strUserPwd", strUserPwd));
    SERI_KEY(obj.get("strSqlCmd", strSqlCmd));
    SERI_KEY(obj.get("nLineNo", nLineNo));
    SERI_KEY(obj.get("nIncrement", nIncrement));
    return 0;
}

DatabaseCBDataEntity::DatabaseCBDataEntity() : DatafeedEntity(kDatafeedDatabaseCB) { setData(L"TEXT"); }

DatafeedEntity& DatabaseCBDataEntity::operator=(const DatafeedEntity& other) {
    if (auto* o = dynamic_cast<const DatabaseCBDataEntity*>(&other)) {
        DatafeedEntity::operator=(other);
        m_param = o->m_param;
        m_callback = o->m_callback;
    }
    return *this;
}

DatafeedEntity& DatabaseCBDataEntity::operator=(DatafeedEntity&& other) {
    if (auto* o = dynamic_cast<DatabaseCBDataEntity*>(&other)) {
        DatafeedEntity::operator=(std::move(other));
        m_param = std::move(o->m_param);
        m_callback = std::move(o->m_callback);
    }
    return *this;
}

void DatabaseCBDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

bool DatabaseCBDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    if (!m_callback.requestNewCallback) {
        utils::Logger(utils::kLogError, "datafeed").printf("Callback is null");
        error = err::kCallbackNotSet;
        return false;
    }
    std::wstring text = getData();
    error = m_callback.requestNewCallback(m_param, text);
    if (error) return false;
    // The row number wraps like the unsigned 32-bit field it is.
    m_param.nLineNo += static_cast<uint32_t>(m_param.nIncrement);
    setData(text);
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

SdkError DatabaseDataParam::save(SeriObject& obj) const {
    if (SdkError e = DatafeedParam::save(obj)) return e;
    SERI_KEY(obj.set("content", content));
    return 0;
}

SdkError DatabaseDataParam::load(const SeriObject& obj) {
    if (SdkError e = DatafeedParam::load(obj)) return e;
    SERI_KEY(obj.get("content", content));
    return 0;
}

DatabaseDataEntity::DatabaseDataEntity() : DatafeedEntity(kDatafeedDatabase) { setData(L"TEXT"); }

DatafeedEntity& DatabaseDataEntity::operator=(const DatafeedEntity& other) {
    if (auto* o = dynamic_cast<const DatabaseDataEntity*>(&other)) {
        DatafeedEntity::operator=(other);
        m_param = o->m_param;
    }
    return *this;
}

DatafeedEntity& DatabaseDataEntity::operator=(DatafeedEntity&& other) {
    if (auto* o = dynamic_cast<DatabaseDataEntity*>(&other)) {
        DatafeedEntity::operator=(std::move(other));
        m_param = std::move(o->m_param);
    }
    return *this;
}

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
