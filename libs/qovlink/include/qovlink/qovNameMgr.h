// Default names of new shapes, data sources and documents: a stem and a number (Text3,
// Sequence1, Doc2) that no name held under the same key has. One registry for the process;
// names are only ever added, so a name once given is never given again.
#pragma once

#include "datafeed/datafeedTypes.h"
#include "shape/shapeType.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

class QovNameMgr {
public:
    using NameSet = std::multiset<std::string>;

    // Keys of the registry besides the shape types: data-source names under their type plus
    // kDatafeedKey, document names under kDocumentKey.
    static constexpr uint32_t kDatafeedKey = 0x1000000;
    static constexpr uint32_t kDocumentKey = 0x2000000;

    // The process-wide registry, made on first use.
    static QovNameMgr* instance();
    // A registry of its own, for tools and tests.
    QovNameMgr() = default;
    QovNameMgr(const QovNameMgr&) = delete;
    QovNameMgr& operator=(const QovNameMgr&) = delete;

    // Adds the name to the shape type's set; a name registered twice counts twice.
    void registers(ShapeType type, const std::string& name);
    // A new name of the type's stem, added to the type's set.
    std::string create(ShapeType type);
    // A new data-source name ("Sequence1"), added under the type plus kDatafeedKey.
    std::string create(DatafeedType type);
    // A new document name of the given stem, added under kDocumentKey.
    std::string create(const std::string& stem);

    // The stem of a shape type: "CirCle", "Text", ...; "Unknown" or "User" outside the table.
    static std::string HeaderString(ShapeType type);
    // The stem of a data-source type; "User" outside the table.
    static std::string datafeedStem(DatafeedType type);
    // The counting rule: the stem followed by the set's size + 1, counting up past every
    // name the set holds; the name is added to the set. Free numbers below the count are not
    // reused, and names of other stems in the set push the count up.
    static std::string create(NameSet& set, const std::string& stem);

private:
    std::string createUnder(uint32_t key, const std::string& stem);

    // Every operation runs under it: shapes, data sources and documents are named on the
    // threads that make them.
    std::mutex m_lock;
    std::map<uint32_t, NameSet> m_names;
};
