// The statements of a Gerber file, found in one pass over its bytes.
#include "gerberload/gerberScanner.h"

namespace {

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

// Walks the text once, handing each statement to the sink without its closing "*", in file order.
// The first false from the sink stops the scan and is returned.
bool GerberScanner::scan(std::string_view text, const Sink& sink) {
    std::string statement;
    size_t p = 0;
    while (p < text.size()) {
        const char c = text[p];
        if (c == '%') {
            // A data block cut short by an extended statement ends there.
            if (!statement.empty() && !sink(Kind::Data, statement)) return false;
            statement.clear();
            // Extended statements up to the closing "%" (or the end of the file).
            const size_t close = text.find('%', p + 1);
            const size_t end = close == std::string_view::npos ? text.size() : close;
            std::string block;
            // Cannot underflow: end is at least p + 1, even when the "%" is the last byte.
            block.reserve(end - p - 1);
            for (size_t q = p + 1; q < end; ++q) {
                if (!isLineBreak(text[q])) block += text[q];
            }
            size_t first = 0;
            while (first < block.size() && (block[first] == ' ' || block[first] == '\t')) ++first;
            // A macro goes out whole, inner "*" included, because its body is itself divided by
            // them. An empty block is harmless here, as first never passes its size.
            if (block.compare(first, 2, "AM") == 0) {
                if (!sink(Kind::Macro, block.substr(first))) return false;
            } else {
                size_t start = first;
                while (start < block.size()) {
                    size_t star = block.find('*', start);
                    if (star == std::string::npos) star = block.size();
                    size_t from = start;
                    while (from < star && (block[from] == ' ' || block[from] == '\t')) ++from;
                    // "FSLAX24Y24*MOMM*" gives "FSLAX24Y24", then "MOMM"; empty pieces are
                    // skipped.
                    if (star > from && !sink(Kind::Extended, block.substr(from, star - from))) return false;
                    start = star + 1;
                }
            }
            // Without a closing "%" this is one past the text's size, which ends the loop.
            p = end + 1;
            continue;
        }
        if (c == '*') {
            if (!statement.empty() && !sink(Kind::Data, statement)) return false;
            statement.clear();
        } else if (!isLineBreak(c) && !(statement.empty() && (c == ' ' || c == '\t'))) {
            // Line breaks vanish and only leading blanks are dropped, so "X1", a line break and
            // "Y2*" give "X1Y2".
            statement += c;
        }
        ++p;
    }
    // A last statement lacking its "*" is still delivered.
    return statement.empty() || sink(Kind::Data, statement);
}
