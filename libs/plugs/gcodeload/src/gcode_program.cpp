// Chunks, blocks and programs: construction, comparison and printing.
#include "gcodeload/gcode_program.h"

#include <cassert>
#include <sstream>

namespace gpr {

// The getters that assert a type rely on the caller having checked tp() first, as the interpreter
// does before get_word() and get_address(). With NDEBUG defined the asserts vanish, and a wrong
// call returns whatever the field holds.
char chunk::get_left_delim() const {
    assert(m_type == CHUNK_TYPE_COMMENT);
    return m_left;
}

char chunk::get_right_delim() const {
    assert(m_type == CHUNK_TYPE_COMMENT);
    return m_right;
}

const std::string& chunk::get_comment_text() const {
    assert(m_type == CHUNK_TYPE_COMMENT);
    return m_text;
}

char chunk::get_word() const {
    assert(m_type == CHUNK_TYPE_WORD_ADDRESS);
    return m_letter;
}

address chunk::get_address() const {
    assert(m_type == CHUNK_TYPE_WORD_ADDRESS);
    return m_address;
}

char chunk::get_single_word() const {
    assert(m_type == CHUNK_TYPE_WORD);
    return m_letter;
}

// Types are compared before values, so an integer 1 and a real 1.0 under the same letter differ.
// Reals compare exactly, with no tolerance.
bool chunk::equals_word_address(const chunk& other) const {
    if (m_letter != other.m_letter || m_address.tp() != other.m_address.tp()) return false;
    return m_address.tp() == ADDRESS_TYPE_INTEGER ? m_address.int_value() == other.m_address.int_value()
                                                  : m_address.double_value() == other.m_address.double_value();
}

bool chunk::equals_comment(const chunk& other) const {
    return m_text == other.m_text && m_left == other.m_left && m_right == other.m_right;
}

// Once the types match, only the fields that this type uses are compared; a percent sign carries
// no data, so two of them are equal.
bool chunk::equals(const chunk& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
    case CHUNK_TYPE_COMMENT: return equals_comment(other);
    case CHUNK_TYPE_WORD_ADDRESS: return equals_word_address(other);
    case CHUNK_TYPE_PERCENT: return true;
    case CHUNK_TYPE_WORD: return m_letter == other.m_letter;
    }
    return false;
}

// The text is held without its delimiters, so they are put back here. A semicolon comment has ';'
// on both sides: the tokens of "; a b" print as ";ab;".
void chunk::print_comment(std::ostream& out) const { out << m_left << m_text << m_right; }

void chunk::print(std::ostream& out) const {
    switch (m_type) {
    case CHUNK_TYPE_COMMENT: print_comment(out); break;
    case CHUNK_TYPE_WORD_ADDRESS:
        out << m_letter;
        if (m_address.tp() == ADDRESS_TYPE_INTEGER) {
            out << m_address.int_value();
        } else {
            // The stream's precision sets the digits: at the default of six, 1234.5678 prints as
            // 1234.57.
            out << m_address.double_value();
        }
        break;
    case CHUNK_TYPE_PERCENT: out << '%'; break;
    case CHUNK_TYPE_WORD: out << m_letter; break;
    }
}

// Sets only the fields that equals() and print() read for this type.
chunk make_word(char letter, address value) {
    chunk c;
    c.m_type = CHUNK_TYPE_WORD_ADDRESS;
    c.m_letter = letter;
    c.m_address = value;
    return c;
}

chunk make_word_int(char letter, int value) { return make_word(letter, address::make_int(value)); }
chunk make_word_double(char letter, double value) { return make_word(letter, address::make_double(value)); }

chunk make_comment(char left, char right, const std::string& text) {
    chunk c;
    c.m_type = CHUNK_TYPE_COMMENT;
    c.m_left = left;
    c.m_right = right;
    c.m_text = text;
    return c;
}

chunk make_percent_chunk() {
    chunk c;
    c.m_type = CHUNK_TYPE_PERCENT;
    return c;
}

chunk make_isolated_word(char ch) {
    chunk c;
    c.m_type = CHUNK_TYPE_WORD;
    c.m_letter = ch;
    return c;
}

bool operator==(const chunk& a, const chunk& b) { return a.equals(b); }
bool operator!=(const chunk& a, const chunk& b) { return !a.equals(b); }

block::block(int line_number, bool deleted, std::vector<chunk> chunks)
    : m_lineNumber(line_number), m_deleted(deleted), m_chunks(std::move(chunks)) {}

int block::line_number() const {
    assert(has_line_number());
    return m_lineNumber;
}

// Clearing the chunk list keeps its storage, so one block can serve line after line. The saved
// text goes too, or it would describe the previous line.
void block::reset(int line_number, bool deleted) {
    m_lineNumber = line_number;
    m_deleted = deleted;
    m_chunks.clear();
    m_savedText.clear();
}

// Each chunk is followed by a space, the last included, and the deleted flag is not printed:
// "/N10G1X2.5" gives "N10 G1 X2.5 ".
void block::print(std::ostream& out) const {
    if (has_line_number()) out << 'N' << m_lineNumber << ' ';
    for (const chunk& c : m_chunks) out << c << ' ';
}

// parse_gcode_saving_block_text stores this result, so the saved text is the reprinted block and
// not the source line.
std::string block::to_string() const {
    std::ostringstream out;
    print(out);
    return out.str();
}

std::ostream& operator<<(std::ostream& out, const chunk& c) {
    c.print(out);
    return out;
}

std::ostream& operator<<(std::ostream& out, const block& b) {
    b.print(out);
    return out;
}

std::ostream& operator<<(std::ostream& out, const gcode_program& p) {
    for (const block& b : p) out << b << std::endl;
    return out;
}

}  // namespace gpr
