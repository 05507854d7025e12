// A G-code program as the parser gives it: blocks (one per line) of chunks (comments, words
// with an address such as G1 or, percent signs, isolated words). Nothing here knows
// what the words mean.
#pragma once

#include <cassert>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace gpr {

enum chunk_type : int32_t {
    CHUNK_TYPE_COMMENT = 0,
    CHUNK_TYPE_WORD_ADDRESS = 1,
    CHUNK_TYPE_PERCENT = 2,
    CHUNK_TYPE_WORD = 3,
};

enum address_type : int32_t {
    ADDRESS_TYPE_INTEGER = 0,
    ADDRESS_TYPE_DOUBLE = 1,
};

// The number of a word: an integer or a double, by the word's letter.
class address {
public:
    address() = default;
    address_type tp() const { return m_type; }
    // Asking for the value of the other type is a program error.
    int int_value() const {
        assert(m_type == ADDRESS_TYPE_INTEGER);
        return m_value.i;
    }
    double double_value() const {
        assert(m_type == ADDRESS_TYPE_DOUBLE);
        return m_value.d;
    }

    // Inline: the parser makes one for every word of a program.
    static address make_int(int value) {
        address a;
        a.m_type = ADDRESS_TYPE_INTEGER;
        a.m_value.i = value;
        return a;
    }
    static address make_double(double value) {
        address a;
        a.m_type = ADDRESS_TYPE_DOUBLE;
        a.m_value.d = value;
        return a;
    }

private:
    address_type m_type = ADDRESS_TYPE_INTEGER;
    union {
        int i;
        double d;
    } m_value{0};
};

class chunk {
public:
    chunk() = default;
    virtual ~chunk() = default;
    chunk(const chunk&) = default;
    chunk& operator=(const chunk&) = default;
    chunk(chunk&&) = default;
    chunk& operator=(chunk&&) = default;

    virtual bool equals(const chunk& other) const;

    chunk_type tp() const { return m_type; }
    // Comments only (asserted).
    char get_left_delim() const;
    char get_right_delim() const;
    const std::string& get_comment_text() const;
    // Words with an address only.
    char get_word() const;
    address get_address() const;
    // Isolated words only.
    char get_single_word() const;

    bool equals_word_address(const chunk& other) const;
    bool equals_comment(const chunk& other) const;

    void print(std::ostream& out) const;
    void print_comment(std::ostream& out) const;

private:
    friend chunk make_comment(char left, char right, const std::string& text);
    friend chunk make_word_int(char letter, int value);
    friend chunk make_word_double(char letter, double value);
    friend chunk make_percent_chunk();
    friend chunk make_isolated_word(char c);
    friend chunk make_word(char letter, address value);

    chunk_type m_type = CHUNK_TYPE_PERCENT;
    char m_left = '(';
    char m_right = ')';
    std::string m_text;
    char m_letter = 0;  // word letter, or the isolated word's character
    address m_address;
};

inline address make_int_address(int value) { return address::make_int(value); }
inline address make_double_address(double value) { return address::make_double(value); }
chunk make_word_int(char letter, int value);
chunk make_word_double(char letter, double value);
chunk make_word(char letter, address value);
chunk make_comment(char left, char right, const std::string& text);
chunk make_percent_chunk();
chunk make_isolated_word(char c);

bool operator==(const chunk& a, const chunk& b);
bool operator!=(const chunk& a, const chunk& b);

// One line: optional line number, the block-delete mark ("/" in front), the chunks.
class block {
public:
    block() = default;
    block(int line_number, bool deleted, std::vector<chunk> chunks);

    bool has_line_number() const { return m_lineNumber != -1; }
    // Asking when there is none is a program error.
    int line_number() const;
    bool is_deleted() const { return m_deleted; }
    size_t size() const { return m_chunks.size(); }
    const chunk& get_chunk(size_t i) const { return m_chunks.at(i); }
    const std::vector<chunk>& chunks() const { return m_chunks; }
    std::vector<chunk>::const_iterator begin() const { return m_chunks.begin(); }
    std::vector<chunk>::const_iterator end() const { return m_chunks.end(); }

    // The block's text as parse_gcode_saving_block_text saved it (empty otherwise).
    const std::string& saved_text() const { return m_savedText; }
    void set_saved_text(std::string text) { m_savedText = std::move(text); }

    // "N<number> " when numbered, then every chunk and a space; the block-delete mark is not printed.
    void print(std::ostream& out) const;
    std::string to_string() const;

    // Refills this block in place, keeping the chunk list's storage (for line-by-line readers).
    void reset(int line_number, bool deleted);
    std::vector<chunk>& mutable_chunks() { return m_chunks; }

private:
    int m_lineNumber = -1;
    bool m_deleted = false;
    std::vector<chunk> m_chunks;
    std::string m_savedText;
};

class gcode_program {
public:
    gcode_program() = default;
    explicit gcode_program(std::vector<block> blocks) : m_blocks(std::move(blocks)) {}

    size_t num_blocks() const { return m_blocks.size(); }
    const block& get_block(size_t i) const { return m_blocks.at(i); }
    std::vector<block>::const_iterator begin() const { return m_blocks.begin(); }
    std::vector<block>::const_iterator end() const { return m_blocks.end(); }
    std::vector<block>& blocks() { return m_blocks; }

private:
    std::vector<block> m_blocks;
};

std::ostream& operator<<(std::ostream& out, const chunk& c);
std::ostream& operator<<(std::ostream& out, const block& b);
std::ostream& operator<<(std::ostream& out, const gcode_program& p);

}  // namespace gpr
