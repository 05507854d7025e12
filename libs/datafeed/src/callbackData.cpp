// Callback source: each step hands the current value to the application's hook.
#include "datafeed/callbackData.h"

#include <cassert>

// Passes the marking steps to hooks held in the settings and keeps the text they produce as the
// source's value. The start, loop, once and finish steps share request, which tells one hook which
// step is running; initialize and isDataReady call hooks of their own. A text hook edits a copy of
// the current value, stored only when the hook returns 0, so a failed call leaves the old value.
// An empty hook gives kCallbackNotSet.
CallbackDataParam::InitializeCallback CallbackDataParam::g_defaultInitializeCallback = [](std::wstring& text) {
    text = L"TEXT";
    return SdkError(0);
};
CallbackDataParam::IsDataReadyCallback CallbackDataParam::g_defaultIsDataReadyCallback =
    [](const markContext&, SdkError& error) {
        error = 0;
        return DataStatus::Ready;
    };
// Leaves the text as it is, so request stores the same value again.
CallbackDataParam::RequestNewCallback CallbackDataParam::g_defaultRequestNewCallback =
    [](const markContext&, MarkProcess, std::wstring&) { return SdkError(0); };

CallbackDataEntity::CallbackDataEntity() : SameKindAssignment(kDatafeedCallback) { setData(L"TEXT"); }

void CallbackDataEntity::changeParam(const DatafeedParam& param) {
    assignParam(m_param, param);
}

SdkError CallbackDataEntity::initialize() {
    // Settings that fail validation end here, before the hook runs.
    if (SdkError e = validate()) return e;
    if (!m_param.initializeCallback) return err::kCallbackNotSet;
    std::wstring text = getData();
    SdkError e = m_param.initializeCallback(text);
    if (e == 0) setData(text);
    return e;
}

SdkError CallbackDataEntity::request(const markContext& ctx, MarkProcess step) {
    if (!m_param.requestNewCallback) return err::kCallbackNotSet;
    std::wstring text = getData();
    SdkError e = m_param.requestNewCallback(ctx, step, text);
    if (e == 0) setData(text);
    return e;
}

bool CallbackDataEntity::markStart(const markContext& ctx, SdkError& error) {
    error = request(ctx, MarkProcess::MarkStart);
    return error == 0;
}

bool CallbackDataEntity::markLoopBegin(const markContext& ctx, SdkError& error) {
    error = request(ctx, MarkProcess::MarkLoopBegin);
    return error == 0;
}

DataStatus CallbackDataEntity::isDataReady(const markContext& ctx, SdkError& error) {
    if (!m_param.isDataReadyCallback) {
        error = err::kCallbackNotSet;
        return DataStatus::Failed;
    }
    // The hook's status and the error it sets reach the caller unchanged.
    return m_param.isDataReadyCallback(ctx, error);
}

bool CallbackDataEntity::markOnceBegin(const markContext& ctx, SdkError& error) {
    error = request(ctx, MarkProcess::MarkOnceBegin);
    return error == 0;
}

void CallbackDataEntity::markOnceEnd(const markContext& ctx, SdkError& error) {
    error = request(ctx, MarkProcess::MarkOnceEnd);
}

bool CallbackDataEntity::markLoopEnd(const markContext& ctx, SdkError& error) {
    error = request(ctx, MarkProcess::MarkLoopEnd);
    return error == 0;
}

// There is no error to report through here, so the hook's code is dropped; its text is still
// stored on 0.
void CallbackDataEntity::markFinished(const markContext& ctx) { request(ctx, MarkProcess::MarkFinished); }

SdkError CallbackDataEntity::save(SeriObject& obj) const {
    if (SdkError e = DatafeedEntity::save(obj)) return e;
    return utils::passOrAbort(m_param.save(obj));
}

SdkError CallbackDataEntity::load(const SeriObject& obj) {
    if (SdkError e = DatafeedEntity::load(obj)) return e;
    if (SdkError e = utils::passOrAbort(m_param.load(obj))) return e;
    // Reached only when both the base part and the settings have loaded.
    return finishLoad();
}
