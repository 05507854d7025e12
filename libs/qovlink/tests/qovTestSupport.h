// Helpers of the SDK library's tests: JSON text in and out of records, whole files.
#pragma once

#include "param/seriObject.h"
#include "testing/recordText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace qov_test {

using record_text::parse;
using record_text::saved;

template <class T>
SdkError loadText(T& record, const std::string& text) {
    return record.load(parse(text));
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file of the test data folder.
inline std::string readData(const std::string& name) {
    std::string text = readFile(std::string(QOVLINK_TEST_DATA) + "/" + name);
    EXPECT_FALSE(text.empty()) << name;
    return text;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace qov_test
