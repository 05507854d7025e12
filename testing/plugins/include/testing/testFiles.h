// Files for a test in a temporary folder of its own, removed with everything in it when the
// object goes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace testing_plugins {

class TestFiles {
public:
    TestFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "plugtest-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) m_folder = pattern;
    }
    ~TestFiles() {
        std::error_code ec;
        if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ec);
    }
    TestFiles(const TestFiles&) = delete;
    TestFiles& operator=(const TestFiles&) = delete;

    std::string path(const std::string& name) const { return m_folder + "/" + name; }
    // Writes content to name and returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(path(name), std::ios::binary) << content;
        return path(name);
    }

private:
    std::string m_folder;
};

}  // namespace testing_plugins
