// Aperture macros: the primitives of an "AM" statement, kept as written and evaluated for
// each aperture that names the macro, with that aperture's modifiers as $1, $2, ...:
// arithmetic with precedence (+ - x /, brackets, unary signs), variables set in the macro
// ($4=$1x2), the exposure of every primitive (on adds, off cuts what came before) and each
// primitive's rotation about the macro's origin.
#pragma once

#include "param/shapePath.h"
#include "utils/sdkError.h"

#include <string>
#include <string_view>
#include <vector>

class GerberMacro {
public:
    // Most primitives and variable settings one macro may hold, and most corners of one
    // outline or rings of one moiré: beyond them the macro is refused.
    static constexpr size_t kMaxStatements = 100000;
    static constexpr size_t kMaxPolygonVertices = 10000;
    static constexpr size_t kMaxRings = 1000;

    // body: the text after the name, primitives separated by "*".
    GerberMacro(std::string name, std::string_view body);

    const std::string& name() const { return m_name; }

    // The macro's outlines for the modifiers (file units, $1 first), scaled to millimetres
    // by unitScale, as one set of closed paths (outlines and holes, even-odd). 0, or:
    // kParserFailed for an expression or primitive that cannot be read, kTooFewItems for an
    // outline or polygon of fewer than 3 corners or a primitive short of parameters,
    // kTooManyItems past the ceilings above, kIllegalParam for a value that is no finite
    // number or a thermal whose sizes do not fit, kNotSupportedContent for an unknown
    // primitive code, kOutOfRange for coordinates beyond the path operations' reach.
    SdkError evaluate(const std::vector<double>& modifiers, double unitScale, PathsF2d& out) const;

private:
    std::string m_name;
    std::vector<std::string> m_statements;  // primitives and variable settings in order
};

// Evaluates one macro expression with the variables (vars[n] is $n; absent ones are 0).
// False for text that is no expression (or nested deeper than 64 brackets).
bool evaluateMacroExpression(std::string_view text, const std::vector<double>& vars, double& value);
