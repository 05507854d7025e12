// The G-code program parser: program text into lines, lines into tokens, tokens into blocks.
// A malformed line ends the parse with gpr::parse_error (after the diagnostic lines the
// parser writes to the standard output); callers at a library boundary catch it.
#pragma once

#include "gcodeload/gcode_program.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace gpr {

class parse_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A forward-only cursor over characters or tokens.
template <class T>
class parse_stream {
public:
    parse_stream(const T* data, size_t size) : m_data(data), m_size(size) {}
    template <class Sequence>
    explicit parse_stream(const Sequence& s) : m_data(s.data()), m_size(s.size()) {}

    bool chars_left() const { return m_pos < m_size; }
    const T& next() const { return m_data[m_pos]; }
    void advance() { ++m_pos; }
    size_t position() const { return m_pos; }
    size_t remaining() const { return m_size - m_pos; }
    const T* data() const { return m_data; }

private:
    const T* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Whole programs.
gcode_program parse_gcode(const std::string& text);
gcode_program parse_gcode_saving_block_text(const std::string& text);

// Lines and tokens.
std::vector<block> lex_gprog(const std::string& text);
std::vector<std::string> lex_block(const std::string& line);
std::string lex_token(parse_stream<char>& stream);
block parse_tokens(const std::vector<std::string>& tokens);

// One line into out, reusing out's and tokens' storage (the tokens are views into line): the
// loop of a reader that takes a program line by line instead of building it whole.
void parse_line(std::string_view line, std::vector<std::string_view>& tokens, block& out);

// The words of the first line of text (up to its line feed, or all of text) when it is made
// of nothing but words with numbers ("G1 X10 Y-2.5", letters and numbers apart or together),
// exactly as parse_line reads them, without building a block. False for any other line
// (comments, percent signs, isolated words, a leading line number or slash, anything
// parse_line refuses): parse_line then reads it. out is reused. length, when given, receives
// the line's length without its line feed, plain or not, so that a reader of a whole program
// finds its lines in the same pass.
struct plain_word {
    char letter;
    address value;
};
bool parse_plain_line(std::string_view text, std::vector<plain_word>& out, size_t* length = nullptr);

// Readers over tokens.
chunk parse_chunk(parse_stream<std::string>& stream);
chunk parse_word_address(parse_stream<std::string>& stream);
chunk parse_isolated_word(parse_stream<std::string>& stream);
address parse_address(char letter, parse_stream<std::string>& stream);
int parse_line_number(parse_stream<std::string>& stream);  // -1 when absent
bool parse_slash(parse_stream<std::string>& stream);
bool is_slash(const std::string& token);
int parse_int(parse_stream<std::string>& stream);
double parse_double(parse_stream<std::string>& stream);
std::string parse_line_comment_with_delimiter(std::string delimiter, parse_stream<std::string>& stream);
std::string parse_comment_with_delimiters(std::string left, std::string right, parse_stream<std::string>& stream);

// Readers over characters.
void ignore_whitespace(parse_stream<char>& stream);
std::string digit_string(parse_stream<char>& stream);
std::string string_remaining(parse_stream<char>& stream);
void parse_char(char expected, parse_stream<char>& stream);
bool parse_slash(parse_stream<char>& stream);
std::string parse_comment_with_delimiters(char left, char right, parse_stream<char>& stream);

bool is_num_char(char c);

}  // namespace gpr
