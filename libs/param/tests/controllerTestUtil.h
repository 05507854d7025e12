// Helpers of the controller-record tests: JSON text and golden files as record nodes.
#pragma once

#include "param/seriObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace ctl_test {

inline SeriObject parse(const std::string& text) {
    SeriObject o(utils::JsonLoad{});
    EXPECT_EQ(o.parser(text), 0u) << text;
    return o;
}

inline SeriObject readGolden(const std::string& file) {
    std::ifstream in(std::string(PARAM_TEST_DATA) + "/" + file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

template <class T>
SeriObject saved(const T& record) {
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(record.save(o), 0u);
    return o;
}

}  // namespace ctl_test
