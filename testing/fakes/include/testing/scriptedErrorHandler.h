// Installs an error handler that plays back a script of answers (then a default answer)
// and records every code it was asked about; the previous default returns on destruction.
#pragma once

#include "utils/errorHandle.h"

#include <deque>
#include <vector>

namespace testing_fakes {

class ScriptedErrorHandler {
public:
    explicit ScriptedErrorHandler(uint32_t defaultAnswer = utils::kErrorContinue, std::deque<uint32_t> script = {})
        : m_default(defaultAnswer), m_script(std::move(script)) {
        utils::ErrorHandle::instance().setErrorHandler([this](SdkError code, uint32_t allowed) {
            m_codes.push_back(code);
            m_allowed.push_back(allowed);
            if (m_script.empty()) return m_default;
            uint32_t answer = m_script.front();
            m_script.pop_front();
            return answer;
        });
    }
    ~ScriptedErrorHandler() { utils::ErrorHandle::instance().setErrorHandler(nullptr); }
    ScriptedErrorHandler(const ScriptedErrorHandler&) = delete;
    ScriptedErrorHandler& operator=(const ScriptedErrorHandler&) = delete;

    const std::vector<SdkError>& codes() const { return m_codes; }
    const std::vector<uint32_t>& allowed() const { return m_allowed; }

private:
    uint32_t m_default;
    std::deque<uint32_t> m_script;
    std::vector<SdkError> m_codes;
    std::vector<uint32_t> m_allowed;
};

}  // namespace testing_fakes
