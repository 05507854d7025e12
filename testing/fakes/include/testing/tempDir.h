// A temporary folder for one test: made empty under the system's temporary folder with a name
// of its own, removed with everything in it when the object goes out of scope.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_fakes {

class TempDir {
public:
    // prefix starts the folder's name, so that a folder left behind by a crash says whose it is.
    explicit TempDir(const std::string& prefix = "sdkTest") {
        // mkdtemp picks the unique name and creates the folder in one step, so that no other
        // process can take the name between the two.
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder like " + pattern);
        m_path = pattern;
    }
    ~TempDir() {
        // Tests make files and folders read-only: give the owner write rights back first, or
        // the removal would stop at them.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(m_path, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code ignored;
            if (!it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        }
        std::filesystem::remove_all(m_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path() const { return m_path.string(); }
    const std::filesystem::path& fsPath() const { return m_path; }
    // The path of name inside the folder (nothing is created).
    std::string file(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

}  // namespace testing_fakes
