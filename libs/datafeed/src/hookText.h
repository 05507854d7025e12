// The per-mark request of the sources whose text comes from an application hook (keyboard
// input, a database row): one way of asking, of failing and of keeping the value.
#pragma once

#include "datafeed/datafeedEntity.h"

#include "utils/logger.h"

#include <functional>
#include <string>

// Asks hook for the next text, starting from the source's current value, and stores the answer.
// No hook: false with kCallbackNotSet; a hook that fails: false with its code and the value kept.
template <class Settings>
bool takeHookText(DatafeedEntity& source, const std::function<SdkError(const Settings&, std::wstring&)>& hook,
                  const Settings& settings, SdkError& error) {
    if (!hook) {
        utils::Logger(utils::kLogError, "datafeed").printf("Callback is null");
        error = err::kCallbackNotSet;
        return false;
    }
    std::wstring text = source.getData();
    error = hook(settings, text);
    if (error) return false;
    source.setData(text);
    return true;
}
