// Bounded C-string copy.
#include "utils/stringUtils.h"

#include <cstring>

namespace utils {

// Copies at most size - 1 characters and terminates dest without padding the rest; a null src
// gives empty text.
char* strncpy(char* dest, const char* src, size_t size) {
    if (dest == nullptr || size == 0) return dest;
    size_t n = 0;
    if (src != nullptr) {
        while (n + 1 < size && src[n] != '\0') ++n;
        std::memcpy(dest, src, n);
    }
    dest[n] = '\0';
    return dest;
}

}  // namespace utils
