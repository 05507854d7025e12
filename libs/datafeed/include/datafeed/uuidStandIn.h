// Temporary identity base used until utils provides utils::Uuid; same interface.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace utils {

// Holds an identity text: construction fills it with 128 random bits as hex digits grouped
// 8-4-4-4-12, and assignUUID replaces it.
class Uuid {
public:
    Uuid() {
        // One engine per thread, seeded on first use, so constructing objects in several threads
        // needs no lock.
        static thread_local std::mt19937_64 engine{std::random_device{}()};
        unsigned long long a = engine(), b = engine();
        char text[40];
        std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", a >> 32, (a >> 16) & 0xffff,
                      a & 0xffff, b >> 48, b & 0xffffffffffffULL);
        m_text = text;
    }
    virtual ~Uuid() = default;
    const std::string& uuid() const { return m_text; }
    bool assignUUID(const std::string& text) {
        m_text = text;
        return true;
    }

private:
    std::string m_text;
};

}  // namespace utils
