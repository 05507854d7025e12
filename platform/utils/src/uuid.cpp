// Uuid over libuuid.
#include "utils/uuid.h"

#include <uuid/uuid.h>

namespace utils {

namespace {
constexpr size_t kTextLength = 36;

std::string textOf(const uuid_t id) {
    // One byte more than the text, for the terminating zero that uuid_unparse_lower writes.
    char buf[kTextLength + 1];
    uuid_unparse_lower(id, buf);
    return std::string(buf, kTextLength);
}
}  // namespace

Uuid::Uuid() {
    uuid_t id;
    uuid_generate_random(id);
    m_text = textOf(id);
}

SdkError Uuid::assignUUID(const std::string& text) {
    uuid_t id;
    if (text.size() != kTextLength || uuid_parse(text.c_str(), id) != 0) return err::kIllegalParam;
    // Written anew from the parsed value, so upper-case input is stored in lower case; refused
    // text leaves m_text unchanged.
    m_text = textOf(id);
    return err::kOk;
}

}  // namespace utils
