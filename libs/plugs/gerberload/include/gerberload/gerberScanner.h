// Splitting a Gerber file into its statements. Data blocks end at "*"; extended statements
// stand between "%" delimiters, several to one pair ("%FSLAX24Y24*MOMM*%"), except an
// aperture macro, whose primitives fill the whole pair. Line breaks mean nothing anywhere, so
// a line may hold several blocks and a block may run over several lines.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class GerberScanner {
public:
    enum class Kind { Data, Extended, Macro };
    // One statement without its "*" and without line breaks: a data block ("X100Y200D01"),
    // an extended statement ("FSLAX24Y24") or a whole macro ("AMNAME*1,1,$1,0,0*...").
    // Returns false to stop the scan.
    using Sink = std::function<bool(Kind, const std::string&)>;

    // Scans text to its end (a last statement without "*" still counts); false when the
    // sink stopped it.
    static bool scan(std::string_view text, const Sink& sink);
};
