// Filter patterns through fnmatch, on the UTF-8 form of pattern and value.
#include "patternMatch.h"

#include "utils/codec.h"

#include <fnmatch.h>

namespace datafeed {

bool patternMatch(const std::wstring& pattern, const std::wstring& value) {
    std::string p, v;
    if (utils::codec::unicode2Utf8(pattern, p) != 0 || utils::codec::unicode2Utf8(value, v) != 0) return false;
    return fnmatch(p.c_str(), v.c_str(), 0) == 0;
}

}  // namespace datafeed
