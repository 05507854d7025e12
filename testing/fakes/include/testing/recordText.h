// Serialised records as JSON text in tests: a text parsed into an object to load from, and the
// compact text a record saves, keys in written order. For tests that link the parameter library.
#pragma once

#include "param/seriObject.h"

#include <gtest/gtest.h>

#include <string>

namespace record_text {

inline SeriObject parse(const std::string& text) {
    SeriObject o(utils::JsonLoad{});
    EXPECT_EQ(o.parser(text), 0u) << text;
    return o;
}

template <class T>
std::string saved(const T& record) {
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(record.save(o), 0u);
    return o.stringfy();
}

}  // namespace record_text
