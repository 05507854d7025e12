// Universally unique identifiers (random, version 4) and their 36-character text.
#pragma once

#include "utils/sdkError.h"

#include <string>

namespace utils {

class Uuid {
public:
    // A new random id.
    Uuid();

    // Lower-case "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx".
    const std::string& uuid() const { return m_text; }
    // Takes the id from its text (either case); kIllegalParam when it is none (id unchanged).
    SdkError assignUUID(const std::string& text);

    bool operator==(const Uuid& o) const { return m_text == o.m_text; }
    bool operator!=(const Uuid& o) const { return m_text != o.m_text; }

private:
    std::string m_text;
};

}  // namespace utils
