// Keyboard source (kind 11): before each mark the application's hook asks the operator
// for a text, under the prompt and input rules held here.
#pragma once

#include "datafeed/sameKindAssignment.h"

#include <functional>
#include <string>

class KeyboardDataParam : public DatafeedParam {
public:
    KeyboardDataParam() : DatafeedParam(kDatafeedKeyboard) {}

    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    template <class Io>
    SdkError fields(Io& io);

    // Rules for the hook; the library checks nothing of the typed text.
    std::string strTip;   // prompt
    bool bFix = false;    // exactly iTxtNum characters
    uint32_t iTxtNum = 10;
    bool bMinValue = false;
    bool bMaxValue = false;
    uint64_t ulMinValue = 0;
    uint64_t ulMaxValue = 9999;
};

// The hook: fills text (which holds the current value) and returns 0, or a code.
class KeyboardCallBackParam {
public:
    using Callback = std::function<SdkError(const KeyboardDataParam& rules, std::wstring& text)>;
    // Copied into every holder made afterwards; the application installs its input dialog
    // here before it creates keyboard sources.
    static Callback g_defaultRequestNewCallback;

    KeyboardCallBackParam() : requestNewCallback(g_defaultRequestNewCallback) {}
    Callback requestNewCallback;
};

class KeyboardDataEntity : public SameKindAssignment<KeyboardDataEntity> {
public:
    KeyboardDataEntity();

    using SameKindAssignment::operator=;

    // Asks the hook for the mark's text; without a hook: false with 0x280000.
    bool markOnceBegin(const markContext& ctx, SdkError& error) override;
    SdkError save(SeriObject& obj) const override;
    SdkError load(const SeriObject& obj) override;
    const DatafeedParam& getParam() const override { return m_param; }
    // Copies the prompt, the rules and the split settings; the hook stays.
    void changeParam(const DatafeedParam& param) override;

    void setCallback(KeyboardCallBackParam callback) { m_callback = std::move(callback); }

private:
    // What an assignment between two of these sources carries besides name and value.
    friend SameKindAssignment;
    template <class Self>
    static auto state(Self& s) { return std::tie(s.m_param, s.m_callback); }

    KeyboardDataParam m_param;
    KeyboardCallBackParam m_callback;
};
