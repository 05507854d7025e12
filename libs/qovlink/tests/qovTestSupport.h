// Helpers of the SDK library's tests: JSON text in and out of records, test data files.
#pragma once

#include "param/seriObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qov_test {

inline SeriObject parse(const std::string& text) {
    SeriObject o(utils::JsonLoad{});
    EXPECT_EQ(o.parser(text), 0u) << text;
    return o;
}

// The record's saved object as compact JSON text, keys in written order.
template <class T>
std::string saved(const T& record) {
    SeriObject o(utils::JsonSave{});
    EXPECT_EQ(record.save(o), 0u);
    return o.stringfy();
}

template <class T>
SdkError loadText(T& record, const std::string& text) {
    return record.load(parse(text));
}

inline std::string readData(const std::string& name) {
    std::ifstream in(std::string(QOVLINK_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// A fresh folder under /tmp, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        char tmpl[] = "/tmp/qovlinkTestXXXXXX";
        if (mkdtemp(tmpl)) m_path = tmpl;
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

}  // namespace qov_test
