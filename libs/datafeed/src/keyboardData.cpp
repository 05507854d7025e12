// Keyboard source: the operator's text through the application's hook.
#include "datafeed/keyboardData.h"

#include "hookText.h"

// Gets the text for each mark from an application callback, which markOnceBegin calls through
// takeHookText with the settings and the current value. The default callback reports success
// without touching the text, so a source using it keeps the value it has.
KeyboardCallBackParam::Callback KeyboardCallBackParam::g_defaultRequestNewCallback =
    [](const KeyboardDataParam&, std::wstring&) { return SdkError(0); };

template <class Io>
SdkError KeyboardDataParam::fields(Io& io) {
    if (SdkError e = DatafeedParam::fields(io)) return e;
    SERI_KEY(io.value("strTip", strTip));
    SERI_KEY(io.value("bFix", bFix));
    SERI_KEY(io.value("iTxtNum", iTxtNum));
    SERI_KEY(io.value("bMinValue", bMinValue));
    SERI_KEY(io.value("bMaxValue", bMaxValue));
    SERI_KEY(io.value("ulMinValue", ulMinValue));
    SERI_KEY(io.value("ulMaxValue", ulMaxValue));
    return 0;
}

SdkError KeyboardDataParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError KeyboardDataParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

// This text is what the callback receives as the current value until something else is stored.
KeyboardDataEntity::KeyboardDataEntity() : SameKindAssignment(kDatafeedKeyboard) { setData(L"TEXT"); }

void KeyboardDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

bool KeyboardDataEntity::markOnceBegin(const markContext&, SdkError& error) {
    // A stored answer is the starting text of the next call: after "A1" was accepted, the next
    // mark's callback is handed "A1".
    return takeHookText(*this, m_callback.requestNewCallback, m_param, error);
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
