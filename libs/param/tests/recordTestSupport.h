// Helpers for the record tests: parsing, saving to text, golden files and a scrambler that
// gives every value of a record a different one, so a load that skips a key shows.
#pragma once

#include "param/seriObject.h"
#include "testing/recordText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace record_test {

using record_text::parse;
using record_text::saved;

inline std::string readData(const std::string& name) {
    std::ifstream in(std::string(PARAM_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in.good()) << name;
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The compact text of a JSON document, keys in their written order.
inline std::string canonical(const std::string& text, const char* part = nullptr) {
    auto j = nlohmann::ordered_json::parse(text);
    return part ? j.at(part).dump() : j.dump();
}

// Every bool flipped, every number moved, every string extended, except under the keys in keep.
inline void scrambleJson(nlohmann::ordered_json& j, const std::set<std::string>& keep) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (!keep.count(it.key())) scrambleJson(it.value(), keep);
        }
    } else if (j.is_array()) {
        for (auto& e : j) scrambleJson(e, keep);
    } else if (j.is_boolean()) {
        j = !j.get<bool>();
    } else if (j.is_number_unsigned()) {
        uint64_t v = j.get<uint64_t>();
        j = v < 200 ? v + 1 : v - 1;
    } else if (j.is_number_integer()) {
        j = j.get<int64_t>() + 1;
    } else if (j.is_number_float()) {
        j = j.get<double>() + 0.5;
    } else if (j.is_string()) {
        j = j.get<std::string>() + "x";
    }
}

inline std::string scramble(const std::string& text, const std::set<std::string>& keep) {
    auto j = nlohmann::ordered_json::parse(text);
    scrambleJson(j, keep);
    return j.dump();
}

// One golden case: how a default record saves, and how a fresh record saves after loading
// the given texts in turn.
struct GoldenCase {
    const char* file;
    const char* part;  // the object under this key of the file, or the whole file when null
    std::function<std::string()> saveDefault;
    std::function<std::string(const std::vector<std::string>&)> loadAndSave;
    std::set<std::string> keepOnScramble;  // keys whose values a scrambled copy must not change
    // Adjusts a saved default before comparison (values that depend on the day, for example).
    std::function<std::string(const std::string&)> normalise = [](const std::string& s) { return s; };
};

template <class T>
GoldenCase golden(const char* file, const char* part = nullptr, std::set<std::string> keep = {}) {
    GoldenCase c;
    c.file = file;
    c.part = part;
    c.saveDefault = [] { return saved(T{}); };
    c.loadAndSave = [](const std::vector<std::string>& texts) {
        T record;
        for (const std::string& t : texts) EXPECT_EQ(record.load(parse(t)), 0u) << t;
        return saved(record);
    };
    c.keepOnScramble = std::move(keep);
    return c;
}

}  // namespace record_test
