// Path data read by hand with the rules of SVG++'s path grammar: white space may come before
// every token, a comma between any two numbers, a command's arguments repeat, and a command
// whose arguments break off is not read at all (the commands before it stand). Numbers of up
// to 15 digits without exponent are converted here, exactly as SVG++ converts them (the
// digits as one integer divided by a power of ten, both exact); all others go to SVG++'s own
// number parser, so every value comes out bit for bit the same.
#include "svgPathData.h"

#include <svgpp/parser/detail/common.hpp>

#include <cstdint>

namespace svg_path_data {

namespace {

using Iter = const char*;
using SvgNumber = boost::spirit::qi::real_parser<double, svgpp::detail::svg_real_policies<double>>;
using Absolute = svgpp::tag::coordinate::absolute;
using Relative = svgpp::tag::coordinate::relative;

// Beyond this many digits the integer of all digits may no longer be exact in a double.
constexpr int kExactDigits = 15;
constexpr double kPowersOfTen[kExactDigits + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The white space of the grammar's skipper: ASCII space, tab, line feed, vertical tab, form
// feed, carriage return.
bool isPathSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class PathDataReader {
public:
    PathDataReader(Iter begin, Iter end, Events& events) : m_p(begin), m_end(end), m_events(events) {}

    Iter readAll() {
        for (;;) {
            const Iter before = m_p;
            if (!moveTo()) {
                m_p = before;
                break;
            }
            while (command()) {
            }
        }
        m_events.path_exit();
        skipSpace();
        return m_p;
    }

private:
    template <class Send>
    static void send(bool absolute, Send event) {
        if (absolute)
            event(Absolute());
        else
            event(Relative());
    }

    void skipSpace() {
        while (m_p != m_end && isPathSpace(*m_p)) ++m_p;
    }
    void optionalComma() {
        skipSpace();
        if (m_p != m_end && *m_p == ',') ++m_p;
    }

    bool number(double& value) {
        skipSpace();
        if (m_p == m_end) return false;
        Iter q = m_p;
        const char first = *q;
        if (!isDigit(first) && first != '-' && first != '+' && first != '.') return false;
        if (first == '-' || first == '+') ++q;
        uint64_t digits = 0;
        int count = 0, fraction = 0;
        for (; q != m_end && isDigit(*q); ++q, ++count) digits = digits * 10 + uint64_t(*q - '0');
        if (q != m_end && *q == '.') {
            ++q;
            for (; q != m_end && isDigit(*q); ++q, ++fraction) digits = digits * 10 + uint64_t(*q - '0');
            if (fraction == 0) return unusualNumber(value);  // a dot with no digit after it
            count += fraction;
        }
        if (count == 0 || count > kExactDigits || (q != m_end && (*q == 'e' || *q == 'E')))
            return unusualNumber(value);
        const double magnitude = fraction == 0 ? double(digits) : double(digits) / kPowersOfTen[fraction];
        value = first == '-' ? -magnitude : magnitude;
        m_p = q;
        return true;
    }
    // Exponents, long digit runs and what is no number at all.
    bool unusualNumber(double& value) {
        Iter q = m_p;
        if (!boost::spirit::qi::parse(q, m_end, SvgNumber(), value)) return false;
        m_p = q;
        return true;
    }
    bool nonNegative(double& value) {
        skipSpace();
        if (m_p != m_end && (*m_p == '-' || *m_p == '+')) return false;
        return number(value);
    }
    bool flag(bool& value) {
        skipSpace();
        if (m_p == m_end || (*m_p != '0' && *m_p != '1')) return false;
        value = *m_p++ == '1';
        return true;
    }

    // n numbers with optional commas between them, all or none.
    bool numbers(double* values, int n) {
        const Iter before = m_p;
        for (int i = 0; i < n; ++i) {
            if (i > 0) optionalComma();
            if (!number(values[i])) {
                m_p = before;
                return false;
            }
        }
        return true;
    }

    // One argument group or more, optional commas between them; a group that breaks off
    // ends the list before its comma.
    template <class Group>
    bool repeated(Group group) {
        if (!group()) return false;
        for (;;) {
            const Iter before = m_p;
            optionalComma();
            if (!group()) {
                m_p = before;
                return true;
            }
        }
    }

    // Groups of N numbers, each handed to emit(values, how) as an absolute or relative step.
    template <int N, class Emit>
    bool repeatedGroups(bool absolute, Emit emit) {
        return repeated([&] {
            double v[N];
            if (!numbers(v, N)) return false;
            send(absolute, [&](auto how) { emit(v, how); });
            return true;
        });
    }

    bool lineTos(bool absolute) {
        return repeatedGroups<2>(absolute, [&](const double* v, auto how) { m_events.path_line_to(v[0], v[1], how); });
    }

    bool moveTo() {
        skipSpace();
        if (m_p == m_end || (*m_p != 'M' && *m_p != 'm')) return false;
        const bool absolute = *m_p++ == 'M';
        double v[2];
        if (!numbers(v, 2)) return false;
        send(absolute, [&](auto how) { m_events.path_move_to(v[0], v[1], how); });
        const Iter before = m_p;
        optionalComma();
        if (!lineTos(absolute)) m_p = before;
        return true;
    }

    bool arc(bool absolute) {
        const Iter before = m_p;
        double rx = 0, ry = 0, rotation = 0, end[2];
        bool large = false, sweep = false;
        const bool read = nonNegative(rx) && (optionalComma(), nonNegative(ry)) && (optionalComma(), number(rotation)) &&
                          (optionalComma(), flag(large)) && (optionalComma(), flag(sweep)) &&
                          (optionalComma(), numbers(end, 2));
        if (!read) {
            m_p = before;
            return false;
        }
        send(absolute,
             [&](auto how) { m_events.path_elliptical_arc_to(rx, ry, rotation, large, sweep, end[0], end[1], how); });
        return true;
    }

    // One command after the first move; on failure nothing of it is read.
    bool command() {
        skipSpace();
        if (m_p == m_end) return false;
        const Iter before = m_p;
        const char letter = *m_p++;
        const bool absolute = letter >= 'A' && letter <= 'Z';
        bool read = false;
        switch (letter) {
            case 'Z':
            case 'z':
                m_events.path_close_subpath();
                return true;
            case 'L':
            case 'l':
                read = lineTos(absolute);
                break;
            case 'H':
            case 'h':
            case 'V':
            case 'v': {
                const bool horizontal = letter == 'H' || letter == 'h';
                read = repeatedGroups<1>(absolute, [&](const double* v, auto how) {
                    m_events.path_line_to_ortho(v[0], horizontal, how);
                });
                break;
            }
            case 'C':
            case 'c':
                read = repeatedGroups<6>(absolute, [&](const double* v, auto how) {
                    m_events.path_cubic_bezier_to(v[0], v[1], v[2], v[3], v[4], v[5], how);
                });
                break;
            case 'S':
            case 's':
                read = repeatedGroups<4>(absolute, [&](const double* v, auto how) {
                    m_events.path_cubic_bezier_to(v[0], v[1], v[2], v[3], how);
                });
                break;
            case 'Q':
            case 'q':
                read = repeatedGroups<4>(absolute, [&](const double* v, auto how) {
                    m_events.path_quadratic_bezier_to(v[0], v[1], v[2], v[3], how);
                });
                break;
            case 'T':
            case 't':
                read = repeatedGroups<2>(absolute, [&](const double* v, auto how) {
                    m_events.path_quadratic_bezier_to(v[0], v[1], how);
                });
                break;
            case 'A':
            case 'a':
                read = repeated([&] { return arc(absolute); });
                break;
            default:
                break;
        }
        if (!read) m_p = before;
        return read;
    }

    Iter m_p;
    const Iter m_end;
    Events& m_events;
};

}  // namespace

bool read(const char*& it, const char* end, Events& events) {
    it = PathDataReader(it, end, events).readAll();
    return true;
}

}  // namespace svg_path_data
