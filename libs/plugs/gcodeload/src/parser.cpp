// The G-code lexer and parser. Letters are always tokens of their own, numbers are runs of
// digits, '-' and '.', comments keep their nesting; the tokens of one line then become the
// chunks of one block.
#include "gcodeload/parser.h"

#include <charconv>
#include <cstring>
#include <iostream>

namespace gpr {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool is_double_letter(char c) { return c != 0 && std::strchr("ABCEFIJKQRSUVWXYZabcefijkqrsuvwxyz", c) != nullptr; }
bool is_int_letter(char c) { return c != 0 && std::strchr("DGHLMNOPTdghlmnopt", c) != nullptr; }

char closing_partner(char open) { return open == '(' ? ')' : ']'; }

// The leading part of token that converts, as the standard conversions read it; a token
// without one, or a value out of range, ends the parse.
template <class T>
T convert(const std::string& token) {
    T value{};
    const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::invalid_argument) throw parse_error("not a number: '" + token + "'");
    if (ec == std::errc::result_out_of_range) throw parse_error("number out of range: '" + token + "'");
    (void)end;
    return value;
}

const std::string& take(parse_stream<std::string>& stream) {
    if (!stream.chars_left()) throw parse_error("unexpected end of line");
    const std::string& token = stream.next();
    stream.advance();
    return token;
}

// The tokens of one line into tokens[0 .. count), reusing their storage.
size_t lex_into(std::string_view line, std::vector<std::string>& tokens) {
    parse_stream<char> s(line.data(), line.size());
    size_t count = 0;
    ignore_whitespace(s);
    while (s.chars_left()) {
        ignore_whitespace(s);
        if (!s.chars_left()) break;
        if (count == tokens.size()) tokens.emplace_back();
        tokens[count++] = lex_token(s);
    }
    return count;
}

void parse_into(parse_stream<std::string>& s, block& out) {
    const bool deleted = parse_slash(s);
    out.reset(parse_line_number(s), deleted);
    while (s.chars_left()) out.mutable_chunks().push_back(parse_chunk(s));
}

}  // namespace

bool is_num_char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// ---- characters ----------------------------------------------------------------------

void ignore_whitespace(parse_stream<char>& stream) {
    while (stream.chars_left() && is_space(stream.next())) stream.advance();
}

std::string digit_string(parse_stream<char>& stream) {
    const char* start = stream.data() + stream.position();
    size_t n = 0;
    while (stream.chars_left() && is_num_char(stream.next())) {
        stream.advance();
        ++n;
    }
    return std::string(start, n);
}

std::string string_remaining(parse_stream<char>& stream) {
    return std::string(stream.data() + stream.position(), stream.remaining());
}

void parse_char(char expected, parse_stream<char>& stream) {
    if (stream.chars_left() && stream.next() == expected) {
        stream.advance();
        return;
    }
    std::cout << "Cannot parse char " << expected << " from string " << string_remaining(stream) << std::endl;
    throw parse_error(std::string("expected '") + expected + "'");
}

bool parse_slash(parse_stream<char>& stream) {
    if (stream.chars_left() && stream.next() == '/') {
        stream.advance();
        return true;
    }
    return false;
}

std::string parse_comment_with_delimiters(char left, char right, parse_stream<char>& stream) {
    const char* start = stream.data() + stream.position();
    size_t n = 0;
    int depth = 0;
    do {
        const char c = stream.next();
        if (c == left) ++depth;
        if (c == right) --depth;
        stream.advance();
        ++n;
    } while (stream.chars_left() && depth > 0);
    return std::string(start, n);
}

std::string lex_token(parse_stream<char>& stream) {
    if (!stream.chars_left()) throw parse_error("no token left");
    const char c = stream.next();
    if (is_num_char(c)) return digit_string(stream);
    if (c == '(' || c == '[') return parse_comment_with_delimiters(c, closing_partner(c), stream);
    if (c == ')' || c == ']') throw parse_error(std::string("closing '") + c + "' without its opening one");
    stream.advance();
    return std::string(1, c);
}

std::vector<std::string> lex_block(const std::string& line) {
    std::vector<std::string> tokens;
    tokens.resize(lex_into(line, tokens));
    return tokens;
}

// ---- tokens --------------------------------------------------------------------------

bool is_slash(const std::string& token) { return token == "/"; }

bool parse_slash(parse_stream<std::string>& stream) {
    if (stream.chars_left() && is_slash(stream.next())) {
        stream.advance();
        return true;
    }
    return false;
}

int parse_int(parse_stream<std::string>& stream) { return convert<int>(take(stream)); }

double parse_double(parse_stream<std::string>& stream) { return convert<double>(take(stream)); }

int parse_line_number(parse_stream<std::string>& stream) {
    if (!stream.chars_left() || stream.next() != "N") return -1;
    stream.advance();
    return stream.chars_left() ? parse_int(stream) : -1;
}

std::string parse_line_comment_with_delimiter(std::string, parse_stream<std::string>& stream) {
    std::string text;
    while (stream.chars_left()) text += take(stream);
    return text;
}

std::string parse_comment_with_delimiters(std::string left, std::string right, parse_stream<std::string>& stream) {
    std::string text;
    int depth = 0;
    do {
        const std::string& token = take(stream);
        if (token == left) {
            ++depth;
        } else if (token == right) {
            --depth;
        } else {
            text += token;
        }
    } while (stream.chars_left() && depth > 0);
    return text;
}

address parse_address(char letter, parse_stream<std::string>& stream) {
    if (is_double_letter(letter)) return make_double_address(parse_double(stream));
    if (is_int_letter(letter)) return make_int_address(parse_int(stream));
    std::cout << "Invalid c = " << letter << std::endl;
    std::cout << "Invalid c as int = " << static_cast<int>(letter) << std::endl;
    std::cout << "Is EOF? " << (letter == static_cast<char>(0xFF) ? 1 : 0) << std::endl;
    throw parse_error(std::string("invalid word letter '") + letter + "'");
}

chunk parse_word_address(parse_stream<std::string>& stream) {
    const std::string& token = take(stream);
    if (token.size() != 1) throw parse_error("a word must begin with one letter, not '" + token + "'");
    const char letter = token[0];
    return make_word(letter, parse_address(letter, stream));
}

chunk parse_isolated_word(parse_stream<std::string>& stream) {
    const std::string& token = take(stream);
    if (token.size() != 1) throw parse_error("unexpected token '" + token + "'");
    return make_isolated_word(token[0]);
}

chunk parse_chunk(parse_stream<std::string>& stream) {
    const std::string& token = stream.next();
    if (token[0] == '[' || token[0] == '(') {
        const char left = token[0];
        std::string text = token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string();
        stream.advance();
        return make_comment(left, closing_partner(left), text);
    }
    if (token == "%") {
        stream.advance();
        return make_percent_chunk();
    }
    if (token == ";") {
        stream.advance();
        return make_comment(';', ';', parse_line_comment_with_delimiter(";", stream));
    }
    // A word with an address when a number follows, otherwise an isolated word.
    if (stream.remaining() >= 2 && is_num_char(stream.data()[stream.position() + 1][0]))
        return parse_word_address(stream);
    return parse_isolated_word(stream);
}

block parse_tokens(const std::vector<std::string>& tokens) {
    parse_stream<std::string> s(tokens);
    block b;
    parse_into(s, b);
    return b;
}

void parse_line(std::string_view line, std::vector<std::string>& tokens, block& out) {
    const size_t count = lex_into(line, tokens);
    parse_stream<std::string> s(tokens.data(), count);
    parse_into(s, out);
}

// ---- programs ------------------------------------------------------------------------

std::vector<block> lex_gprog(const std::string& text) {
    std::vector<block> blocks;
    std::vector<std::string> tokens;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
            blocks.emplace_back();
            parse_line(std::string_view(text).substr(start, end - start), tokens, blocks.back());
        }
        start = end + 1;
    }
    return blocks;
}

gcode_program parse_gcode(const std::string& text) { return gcode_program(lex_gprog(text)); }

gcode_program parse_gcode_saving_block_text(const std::string& text) {
    gcode_program program = parse_gcode(text);
    for (block& b : program.blocks()) b.set_saved_text(b.to_string());
    return program;
}

}  // namespace gpr
