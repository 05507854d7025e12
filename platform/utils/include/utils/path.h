// File-system paths as UTF-8 text, with the few queries and edits the libraries need
// (existence, file name, extension, sibling names, atomic replacement).
#pragma once

#include "utils/sdkError.h"

#include <string>
#include <vector>

namespace utils {

class path {
public:
    path() = default;
    path(const std::string& utf8) : m_text(utf8) {}
    path(const char* utf8) : m_text(utf8 ? utf8 : "") {}

    bool empty() const { return m_text.empty(); }
    bool isExist() const;
    bool isFolder() const;

    // The whole path as given.
    const std::string& getPathA() const { return m_text; }
    // The whole path as wide characters; a text that is not UTF-8 is read byte by byte.
    std::wstring getPathW() const;
    // The last component ("a/b.cfg" gives "b.cfg").
    std::string getFileNameA() const;
    // The extension of the last component without its dot ("b.cfg" gives "cfg"; "b" and ".cfg" give "").
    std::string getExtensionA() const;
    // The folder part, empty for a bare file name.
    std::string getFolderA() const;

    // The same folder with another file name.
    path replaceFilename(const std::string& fileName) const;
    // A child of this path.
    path join(const std::string& name) const;

    // Renames this file to target, replacing target when it exists (one step on one file system).
    SdkError rename(const path& target) const;
    // Creates this folder and any missing folder above it; an existing folder is success.
    SdkError mkdir() const;
    // Removes this file or empty folder.
    SdkError rm() const;
    // The entries of this folder whose names match the shell pattern ("*.txt"), in no set order;
    // empty when the folder cannot be read.
    std::vector<path> getChildrenPaths(const std::string& pattern) const;

    // The process's working folder (absolute), empty when it cannot be read.
    static path currentFolder();

    // Ordering by the path text, byte by byte.
    bool operator<(const path& o) const { return m_text < o.m_text; }

    bool operator==(const path& o) const { return m_text == o.m_text; }
    bool operator!=(const path& o) const { return m_text != o.m_text; }

private:
    std::string m_text;
};

}  // namespace utils
