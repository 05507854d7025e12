// String helpers of the correction-file readers.
#include "vrexcal/stringUtil.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace vrexcal {

std::string StringUtil::format(const char* fmt, ...) {
    char buf[kFormatLimit];
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(buf, sizeof(buf), fmt, args);
    va_end(args);
    if (n < 0) return {};
    // vsnprintf returns the length of the uncut text, so the minimum keeps at most kFormatLimit -
    // 1 characters.
    return std::string(buf, std::min(static_cast<size_t>(n), sizeof(buf) - 1));
}

void StringUtil::split(const std::string& text, const std::string& sep, std::vector<std::string>& parts) {
    parts.clear();
    // find would match an empty separator at start forever, and the loop would never advance.
    if (sep.empty()) {
        if (!text.empty()) parts.push_back(text);
        return;
    }
    size_t start = 0;
    for (size_t at = text.find(sep); at != std::string::npos; at = text.find(sep, start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    // "a,,b" keeps its empty middle part, while "a,b," gives no empty last one.
    if (start < text.size()) parts.push_back(text.substr(start));
}

void StringUtil::rtrim(std::string& text, const std::string& set) {
    const size_t last = text.find_last_not_of(set);
    // A text made up wholly of set characters becomes empty.
    text.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace vrexcal
