// Files for a plug-in test in a temporary folder of its own, removed with everything in it.
#pragma once

#include "testing/tempDir.h"

#include <fstream>
#include <string>

namespace testing_plugins {

class TestFiles : public testing_fakes::TempDir {
public:
    TestFiles() : TempDir("plugTest") {}

    // Writes content to name in the folder and returns its path.
    std::string write(const std::string& name, const std::string& content) const {
        std::ofstream(file(name), std::ios::binary) << content;
        return file(name);
    }
};

}  // namespace testing_plugins
