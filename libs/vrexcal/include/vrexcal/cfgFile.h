// Small INI-style reader and writer: "[section]" headers and key=value lines, values kept as raw text.
#pragma once

#include <cstdint>
#include <iostream>
#include <map>
#include <string>

namespace vrexcal {

struct tagDataItem {
    std::string key;
    std::string value;
};

struct tagDataSect {
    std::string name;
    std::map<std::string, tagDataItem> items;
};

class CCfgFile {
public:
    // The file the setters write back to.
    void setFilename(const std::string& fileName);

    // Replaces the content with the file's. A file that cannot be opened reads as empty; always true.
    bool loadItems(const std::string& path);
    // Writes the content, sections and keys in name order; nothing when the content is empty. False when
    // the file cannot be written, the old file then stays as it was.
    bool saveItems(const std::string& path);
    void resetData();
    void listData(std::ostream& out = std::cout) const;

    // Missing sections and keys, and values that do not start with a number, give the default.
    std::string GetString(const std::string& section, const std::string& key, const std::string& def) const;
    int32_t GetInt(const std::string& section, const std::string& key, int32_t def) const;
    float GetFloat(const std::string& section, const std::string& key, float def) const;
    // Converted in single precision and widened, like the float keys of the correction files.
    double GetDouble(const std::string& section, const std::string& key, double def) const;

    // Store the value, then write the file named by setFilename; the result is that of the write.
    bool SetString(const std::string& section, const std::string& key, const std::string& value);
    bool SetInt(const std::string& section, const std::string& key, int32_t value);
    bool SetFloat(const std::string& section, const std::string& key, float value);
    bool SetDouble(const std::string& section, const std::string& key, double value);

private:
    const std::string* find(const std::string& section, const std::string& key) const;

    std::string m_fileName;
    std::map<std::string, tagDataSect> m_sections;
};

}  // namespace vrexcal
