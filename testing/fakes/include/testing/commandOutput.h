// The standard output of a shell command, for tests that check results against a system tool.
#pragma once

#include <cstdio>
#include <string>

namespace testing_fakes {

// Runs command through the shell and returns what it wrote to its standard output; status
// receives pclose's status (0 for a clean exit), -1 when the command could not be started.
inline std::string commandOutput(const std::string& command, int& status) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return output;
    }
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    status = pclose(pipe);
    return output;
}

}  // namespace testing_fakes
