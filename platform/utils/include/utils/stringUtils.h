// Small C-string helpers.
#pragma once

#include <cstddef>

namespace utils {

// Copies at most size - 1 characters of src into dest and always ends dest with NUL
// (nothing is written when size is 0). Returns dest.
char* strncpy(char* dest, const char* src, size_t size);

}  // namespace utils
