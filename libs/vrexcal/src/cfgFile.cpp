// INI reading by hand: the correction files rely on rules packaged readers do not share (the first of
// two equal keys wins, a repeated section starts over, nothing is trimmed, comments only in column one).
#include "vrexcal/cfgFile.h"

#include "atomicFile.h"
#include "numberText.h"
#include "vrexcal/stringUtil.h"

#include <charconv>
#include <fstream>

namespace vrexcal {

namespace {

// Decimals of the values the float setters write.
constexpr int kFloatDecimals = 6;

}  // namespace

// Sets only where the setters save. loadItems takes its own path and leaves this one alone, so
// editing a loaded file in place needs both calls.
void CCfgFile::setFilename(const std::string& fileName) {
    m_fileName = fileName;
}

// A file that cannot be opened counts as an empty one: the old sections are gone, the result is
// true and the getters return their defaults.
bool CCfgFile::loadItems(const std::string& path) {
    resetData();
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    tagDataSect* current = nullptr;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // Binary reading keeps the \r of a CRLF line. Left on, it would be taken for the
            // closing character and "[A]" would be named "A]". Item values keep theirs.
            StringUtil::rtrim(line, "\r");
            // The last character closes the name, whatever it is.
            const std::string name = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            tagDataSect& sect = m_sections[name];
            sect = tagDataSect{};
            sect.name = name;
            current = &sect;
            continue;
        }
        // Items ahead of the first section header belong nowhere and are dropped, so a later save
        // does not write them back.
        if (!current) continue;
        const size_t eq = line.find('=');
        tagDataItem item;
        // The first '=' splits the line: "a=b=c" is key a with value "b=c". A line without one is
        // both key and value, and is saved as "line=line".
        item.key = eq == std::string::npos ? line : line.substr(0, eq);
        item.value = eq == std::string::npos ? line : line.substr(eq + 1);
        current->items.emplace(item.key, item);  // an existing key is kept
    }
    return true;
}

// Rebuilds the whole text from the sections in memory, so comments and blank lines of a loaded
// file are lost. With no sections nothing is written and an existing file stays as it is.
bool CCfgFile::saveItems(const std::string& path) {
    if (m_sections.empty()) return true;
    std::string text;
    for (const auto& [name, sect] : m_sections) {
        text += "[" + name + "]\n";
        for (const auto& [key, item] : sect.items) text += key + "=" + item.value + "\n";
    }
    return AtomicFile::write(path, text.data(), text.size());
}

void CCfgFile::resetData() {
    m_sections.clear();
}

void CCfgFile::listData(std::ostream& out) const {
    out << "mymap contains:\n";
    for (const auto& [name, sect] : m_sections) {
        out << name << "=>\n";
        for (const auto& [key, item] : sect.items) out << "\t=>" << key << " := " << item.value << "\n";
    }
}

// Null means absent, which keeps an empty stored value distinct from a missing key. The pointer
// refers into m_sections and must not be held across a load or reset.
const std::string* CCfgFile::find(const std::string& section, const std::string& key) const {
    const auto sect = m_sections.find(section);
    if (sect == m_sections.end()) return nullptr;
    const auto item = sect->second.items.find(key);
    return item == sect->second.items.end() ? nullptr : &item->second.value;
}

std::string CCfgFile::GetString(const std::string& section, const std::string& key, const std::string& def) const {
    const std::string* v = find(section, key);
    return v ? *v : def;
}

int32_t CCfgFile::GetInt(const std::string& section, const std::string& key, int32_t def) const {
    const std::string* v = find(section, key);
    int32_t value = def;
    // The result is not tested: value starts as def, so the default survives bad text only as long
    // as strictInt leaves value alone on failure.
    if (v) numberText::strictInt(*v, value);
    return value;
}

float CCfgFile::GetFloat(const std::string& section, const std::string& key, float def) const {
    const std::string* v = find(section, key);
    float value = def;
    if (v) numberText::strictFloat(*v, value);
    return value;
}

double CCfgFile::GetDouble(const std::string& section, const std::string& key, double def) const {
    const std::string* v = find(section, key);
    // Parsed in single precision and then widened, so a stored 0.1 returns as about 0.1000000015,
    // while def comes back at full precision.
    float value = 0.0f;
    if (!v || !numberText::strictFloat(*v, value)) return def;
    return value;
}

// The other setters end here too. Unlike loading, it replaces an existing value, and each call
// rewrites the file. On a failed write the new value stays in memory.
bool CCfgFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
    tagDataSect& sect = m_sections[section];
    sect.name = section;
    tagDataItem& item = sect.items[key];
    item.key = key;
    item.value = value;
    return saveItems(m_fileName);
}

bool CCfgFile::SetInt(const std::string& section, const std::string& key, int32_t value) {
    return SetString(section, key, std::to_string(value));
}

bool CCfgFile::SetFloat(const std::string& section, const std::string& key, float value) {
    return SetDouble(section, key, value);
}

bool CCfgFile::SetDouble(const std::string& section, const std::string& key, double value) {
    // to_chars writes the classic form whatever the process locale is; 330 characters hold any double.
    char buf[330];
    // The longest finite value takes a sign, 309 digits, a point and 6 decimals, 317 characters.
    // Fixed decimals also mean that 1e-7 is stored as 0.000000.
    const auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, kFloatDecimals);
    return SetString(section, key, std::string(buf, res.ptr));
}

}  // namespace vrexcal
