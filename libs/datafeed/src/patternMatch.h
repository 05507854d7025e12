// Shell-style wildcard match of a value against a user's filter pattern.
#pragma once

#include <string>

namespace datafeed {

// "*", "?" and "[...]" as in file names; case-sensitive; false for texts that are no valid Unicode.
bool patternMatch(const std::wstring& pattern, const std::wstring& value);

}  // namespace datafeed
