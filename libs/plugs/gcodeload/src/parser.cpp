// The G-code lexer and parser. Letters are always tokens of their own, numbers are runs of
// digits, signs and '.', comments keep their nesting; the tokens of one line then become the
// chunks of one block.
#include "gcodeload/parser.h"

#include <charconv>
#include <cstring>
#include <iostream>

namespace gpr {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Letters D G H L M N O T take integers, every other letter a real number (P among them:
// dwell times and other P values have fractions, as in G4 P.5).
bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_int_letter(char c) {
    switch (c | 0x20) {
    case 'd': case 'g': case 'h': case 'l': case 'm': case 'n': case 'o': case 't': return is_letter(c);
    default: return false;
    }
}
bool is_double_letter(char c) { return is_letter(c) && !is_int_letter(c); }

char closing_partner(char open) { return open == '(' ? ')' : ']'; }

bool is(std::string_view token, char c) { return token.size() == 1 && token[0] == c; }

// The leading part of [first, last) that converts, as the standard conversions read it, after
// one plus sign that may stand in front (X+1.5); a second sign after it converts nothing.
template <class T>
std::from_chars_result read_number(const char* first, const char* last, T& value) {
    if (first != last && *first == '+') {
        ++first;
        if (first != last && (*first == '+' || *first == '-')) return {first, std::errc::invalid_argument};
    }
    return std::from_chars(first, last, value);
}

// The leading part of token that converts (read_number); a token without one, or a value
// out of range, ends the parse.
template <class T>
T convert(std::string_view token) {
    T value{};
    const auto [end, ec] = read_number(token.data(), token.data() + token.size(), value);
    if (ec == std::errc::invalid_argument) throw parse_error("not a number: '" + std::string(token) + "'");
    if (ec == std::errc::result_out_of_range) throw parse_error("number out of range: '" + std::string(token) + "'");
    (void)end;
    return value;
}

// The token readers work alike on owned tokens (the public interface) and on views into
// the line (the line-by-line reader, which copies nothing).
template <class Token>
std::string_view take(parse_stream<Token>& stream) {
    if (!stream.chars_left()) throw parse_error("unexpected end of line");
    const std::string_view token = stream.next();
    stream.advance();
    return token;
}

// A comment from its opening delimiter to the matching closing one (or to the end of the
// line), delimiters included; pairs of the same kind nest.
std::string_view comment_view(char left, char right, parse_stream<char>& stream) {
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
    return std::string_view(start, n);
}

// The longest run of number characters.
std::string_view number_view(parse_stream<char>& stream) {
    const char* start = stream.data() + stream.position();
    size_t n = 0;
    while (stream.chars_left() && is_num_char(stream.next())) stream.advance(), ++n;
    return std::string_view(start, n);
}

// One token as a view into the stream's characters.
std::string_view lex_view(parse_stream<char>& stream) {
    if (!stream.chars_left()) throw parse_error("no token left");
    const char c = stream.next();
    if (is_num_char(c)) return number_view(stream);
    if (c == '(' || c == '[') return comment_view(c, closing_partner(c), stream);
    if (c == ')' || c == ']') throw parse_error(std::string("closing '") + c + "' without its opening one");
    const char* start = stream.data() + stream.position();
    stream.advance();
    return std::string_view(start, 1);
}

// The tokens of one line into tokens[0 .. count), reusing the list's storage.
template <class Token>
size_t lex_into(std::string_view line, std::vector<Token>& tokens) {
    parse_stream<char> s(line.data(), line.size());
    size_t count = 0;
    while (s.chars_left()) {
        ignore_whitespace(s);
        if (!s.chars_left()) break;
        if (count == tokens.size()) tokens.emplace_back();
        tokens[count++] = Token(lex_view(s));
    }
    return count;
}

template <class Token>
bool slash(parse_stream<Token>& stream) {
    if (stream.chars_left() && is(stream.next(), '/')) {
        stream.advance();
        return true;
    }
    return false;
}

template <class Token>
int line_number(parse_stream<Token>& stream) {
    if (!stream.chars_left() || !is(stream.next(), 'N')) return -1;
    stream.advance();
    return stream.chars_left() ? convert<int>(take(stream)) : -1;
}

template <class Token>
std::string joined(parse_stream<Token>& stream) {
    std::string text;
    while (stream.chars_left()) text += take(stream);
    return text;
}

template <class Token>
address read_address(char letter, parse_stream<Token>& stream) {
    if (is_double_letter(letter)) return make_double_address(convert<double>(take(stream)));
    if (is_int_letter(letter)) return make_int_address(convert<int>(take(stream)));
    std::cout << "Invalid c = " << letter << std::endl;
    std::cout << "Invalid c as int = " << static_cast<int>(letter) << std::endl;
    std::cout << "Is EOF? " << (letter == static_cast<char>(0xFF) ? 1 : 0) << std::endl;
    throw parse_error(std::string("invalid word letter '") + letter + "'");
}

template <class Token>
chunk word_address(parse_stream<Token>& stream) {
    const std::string_view token = take(stream);
    if (token.size() != 1) throw parse_error("a word must begin with one letter, not '" + std::string(token) + "'");
    return make_word(token[0], read_address(token[0], stream));
}

template <class Token>
chunk isolated_word(parse_stream<Token>& stream) {
    const std::string_view token = take(stream);
    if (token.size() != 1) throw parse_error("unexpected token '" + std::string(token) + "'");
    return make_isolated_word(token[0]);
}

template <class Token>
chunk one_chunk(parse_stream<Token>& stream) {
    const std::string_view token = stream.next();
    if (token[0] == '[' || token[0] == '(') {
        const char left = token[0];
        const std::string text(token.size() >= 2 ? token.substr(1, token.size() - 2) : std::string_view());
        stream.advance();
        return make_comment(left, closing_partner(left), text);
    }
    if (is(token, '%')) {
        stream.advance();
        return make_percent_chunk();
    }
    if (is(token, ';')) {
        stream.advance();
        return make_comment(';', ';', joined(stream));
    }
    // A word with an address when a number follows, otherwise an isolated word.
    if (stream.remaining() >= 2 && is_num_char(std::string_view(stream.data()[stream.position() + 1])[0]))
        return word_address(stream);
    return isolated_word(stream);
}

template <class Token>
void parse_into(parse_stream<Token>& s, block& out) {
    const bool deleted = slash(s);
    out.reset(line_number(s), deleted);
    while (s.chars_left()) out.mutable_chunks().push_back(one_chunk(s));
}

}  // namespace

bool is_num_char(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }

// ---- characters ----------------------------------------------------------------------

void ignore_whitespace(parse_stream<char>& stream) {
    while (stream.chars_left() && is_space(stream.next())) stream.advance();
}

std::string digit_string(parse_stream<char>& stream) { return std::string(number_view(stream)); }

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
    return std::string(comment_view(left, right, stream));
}

std::string lex_token(parse_stream<char>& stream) { return std::string(lex_view(stream)); }

std::vector<std::string> lex_block(const std::string& line) {
    std::vector<std::string> tokens;
    tokens.resize(lex_into(line, tokens));
    return tokens;
}

// ---- tokens --------------------------------------------------------------------------

bool is_slash(const std::string& token) { return token == "/"; }
bool parse_slash(parse_stream<std::string>& stream) { return slash(stream); }
int parse_int(parse_stream<std::string>& stream) { return convert<int>(take(stream)); }
double parse_double(parse_stream<std::string>& stream) { return convert<double>(take(stream)); }
int parse_line_number(parse_stream<std::string>& stream) { return line_number(stream); }

std::string parse_line_comment_with_delimiter(std::string, parse_stream<std::string>& stream) {
    return joined(stream);
}

std::string parse_comment_with_delimiters(std::string left, std::string right, parse_stream<std::string>& stream) {
    std::string text;
    int depth = 0;
    do {
        const std::string_view token = take(stream);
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

address parse_address(char letter, parse_stream<std::string>& stream) { return read_address(letter, stream); }
chunk parse_word_address(parse_stream<std::string>& stream) { return word_address(stream); }
chunk parse_isolated_word(parse_stream<std::string>& stream) { return isolated_word(stream); }
chunk parse_chunk(parse_stream<std::string>& stream) { return one_chunk(stream); }

block parse_tokens(const std::vector<std::string>& tokens) {
    parse_stream<std::string> s(tokens);
    block b;
    parse_into(s, b);
    return b;
}

bool parse_plain_line(std::string_view text, std::vector<plain_word>& out, size_t* length) {
    out.clear();
    const char* const begin = text.data();
    const char* p = begin;
    const char* const end = p + text.size();
    // The line's end is found on the way when the line is plain, searched for when it is not.
    const auto refused = [&] {
        if (length) {
            const void* feed = p < end ? std::memchr(p, '\n', size_t(end - p)) : nullptr;
            *length = size_t((feed ? static_cast<const char*>(feed) : end) - begin);
        }
        return false;
    };
    const auto skip_blanks = [&] {
        while (p < end && *p != '\n' && is_space(*p)) ++p;
    };
    skip_blanks();
    if (p < end && *p == 'N') return refused();  // a line number, not a word
    while (p < end && *p != '\n') {
        const char letter = *p++;
        const bool real = is_double_letter(letter);
        if (!real && !is_int_letter(letter)) return refused();
        skip_blanks();
        const char* number = p;
        while (p < end && is_num_char(*p)) ++p;
        if (p == number) return refused();  // an isolated word
        address value;
        if (real) {
            double d = 0;
            if (read_number(number, p, d).ec != std::errc()) return refused();
            value = make_double_address(d);
        } else {
            int i = 0;
            if (read_number(number, p, i).ec != std::errc()) return refused();
            value = make_int_address(i);
        }
        out.push_back({letter, value});
        skip_blanks();
    }
    if (length) *length = size_t(p - begin);
    return true;
}

void parse_line(std::string_view line, std::vector<std::string_view>& tokens, block& out) {
    const size_t count = lex_into(line, tokens);
    parse_stream<std::string_view> s(tokens.data(), count);
    parse_into(s, out);
}

// ---- programs ------------------------------------------------------------------------

std::vector<block> lex_gprog(const std::string& text) {
    std::vector<block> blocks;
    std::vector<std::string_view> tokens;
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
