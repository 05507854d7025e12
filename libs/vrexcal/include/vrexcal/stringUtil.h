// String helpers of the correction-file readers.
#pragma once

#include <string>
#include <vector>

namespace vrexcal {

class StringUtil {
public:
    // printf-style formatting; results longer than kFormatLimit - 1 characters are cut there.
    static constexpr size_t kFormatLimit = 2048;
    static std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

    // Splits at every occurrence of sep, keeping empty parts between separators and dropping an empty
    // last part. parts is cleared first; an empty sep gives the whole text as one part.
    static void split(const std::string& text, const std::string& sep, std::vector<std::string>& parts);

    // Removes from the end every character that occurs in set.
    static void rtrim(std::string& text, const std::string& set);
};

}  // namespace vrexcal
