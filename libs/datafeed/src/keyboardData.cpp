// Keyboard source: the operator's text through the application's hook.
#include "datafeed/keyboardData.h"

#include "utils/logger.h"

#include <cassert>

KeyboardCallBackParam::Callback KeyboardCallBackParam::g_defaultRequestNewCallback =
    [](const KeyboardDataParam&, std::wstring&) { return SdkError(0); };

SdkError KeyboardDataParam::save(SeriObject& obj) const {
    if (SdkError e = DatafeedParam::save(obj)) return e;
    SERI_KEY(obj.set("strTip", strTip));
    SERI_KEY(obj.set("bFix", bFix));
    SERI_KEY(obj.set("iTxtNum", iTxtNum));
    SERI_KEY(obj.set("bMinValue", bMinValue));
    SERI_KEY(obj.set("bMaxValue", bMaxValue));
    SERI_KEY(obj.set("ulMinValue", ulMinValue));
    SERI_KEY(obj.set("ulMaxValue", ulMaxValue));
    return 0;
}

SdkError KeyboardDataParam::load(const SeriObject& obj) {
    if (SdkError e = DatafeedParam::load(obj)) return e;
    SERI_KEY(obj.get("strTip", strTip));
    SERI_KEY(obj.get("bFix", bFix));
    SERI_KEY(obj.get("iTxtNum", iTxtNum));
    SERI_KEY(obj.get("bMinValue", bMinValue));
    SERI_KEY(obj.get("bMaxValue", bMaxValue));
    SERI_KEY(obj.get("ulMinValue", ulMinValue));
    SERI_KEY(obj.get("ulMaxValue", ulMaxValue));
    return 0;
}

KeyboardDataEntity::KeyboardDataEntity() : DatafeedEntity(kDatafeedKeyboard) { setData(L"TEXT"); }

DatafeedEntity& KeyboardDataEntity::operator=(const DatafeedEntity& other) {
    if (auto* o = dynamic_cast<const KeyboardDataEntity*>(&other)) {
        DatafeedEntity::operator=(other);
        m_param = o->m_param;
        m_callback = o->m_callback;
    }
    return *this;
}

DatafeedEntity& KeyboardDataEntity::operator=(DatafeedEntity&& other) {
    if (auto* o = dynamic_cast<KeyboardDataEntity*>(&other)) {
        DatafeedEntity::operator=(std::move(other));
        m_param = std::move(o->m_param);
        m_callback = std::move(o->m_callback);
    }
    return *this;
}

void KeyboardDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

bool KeyboardDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    if (!m_callback.requestNewCallback) {
        utils::Logger(utils::kLogError, "datafeed").printf("Callback is null");
        error = err::kCallbackNotSet;
        return false;
    }
    std::wstring text = getData();
    error = m_callback.requestNewCallback(m_param, text);
    if (error) return false;
    setData(text);
    return true;
}

SdkError KeyboardDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError KeyboardDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    return finishLoad();
}
