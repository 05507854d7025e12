// Callback source (kind 10): the application supplies the value through three hooks held
// in the settings; the hooks live in memory only and are not stored.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <functional>
#include <string>

// The cycle step that asks the step hook for a text.
enum class MarkProcess : uint8_t {
    MarkStart = 1,
    MarkLoopBegin = 2,
    MarkOnceBegin = 3,
    MarkOnceEnd = 4,
    MarkLoopEnd = 5,
    MarkFinished = 6,
};

class CallbackDataParam : public DatafeedParam {
public:
    using InitializeCallback = std::function<SdkError(std::wstring& text)>;
    using IsDataReadyCallback = std::function<DataStatus(const markContext& ctx, SdkError& error)>;
    using RequestNewCallback = std::function<SdkError(const markContext& ctx, MarkProcess step, std::wstring& text)>;

    // Copied into every record made afterwards; the application replaces them before it
    // creates callback sources.
    static InitializeCallback g_defaultInitializeCallback;
    static IsDataReadyCallback g_defaultIsDataReadyCallback;
    static RequestNewCallback g_defaultRequestNewCallback;

    CallbackDataParam()
        : DatafeedParam(kDatafeedCallback),
          initializeCallback(g_defaultInitializeCallback),
          isDataReadyCallback(g_defaultIsDataReadyCallback),
          requestNewCallback(g_defaultRequestNewCallback) {}

    InitializeCallback initializeCallback;
    IsDataReadyCallback isDataReadyCallback;
    RequestNewCallback requestNewCallback;
};

class CallbackDataEntity : public SameKindAssignment<CallbackDataEntity> {
public:
    CallbackDataEntity();

    using SameKindAssignment::operator=;

    // Every hook's non-zero code is passed on and leaves the value as it was; the text a
    // hook leaves on success is stored through the split rule. An empty hook gives 0x280000.
    SdkError initialize() override;
    bool markStart(const markContext& ctx, SdkError& error) override;
    bool markLoopBegin(const markContext& ctx, SdkError& error) override;
    DataStatus isDataReady(const markContext& ctx, SdkError& error) override;
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    void markOnceEnd(const markContext& ctx, SdkError& error) override;
    bool markLoopEnd(const markContext& ctx, SdkError& error) override;
    void markFinished(const markContext& ctx) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    // Copies the split settings and the hooks; the value follows at the next step.
    void changeParam(const DatafeedParam& param) override;

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param); }

    SdkError request(const markContext& ctx, MarkProcess step);

    CallbackDataParam m_param;
};
