// Linear-equation solvers of the grid and nine-point fits, and the finiteness checks of their results.
#pragma once

#include <vector>

namespace vrexcal {

class MVLPkg {
public:
    // Return codes of SolveLinearEquations.
    static constexpr int kSolved = 0;
    static constexpr int kSingular = 1;
    static constexpr int kZeroRow = 2;
    static constexpr int kFailed = 3;

    // a holds n rows of n + 1 values, the last column the right side. Returns the n solution values;
    // a singular system gives non-finite values (check with hasNaN), malformed rows an empty result.
    static std::vector<double> Gauss(std::vector<std::vector<double>> a);

    // Solves a * x = b for the n x n matrix a with row-scaled pivoting and iterative refinement.
    // x must hold n elements and is written only on success. The second argument is not used.
    static int SolveLinearEquations(unsigned n, unsigned, const std::vector<std::vector<double>>& a,
                                    const std::vector<double>& b, std::vector<double>& x);
    // As above, but throws std::invalid_argument when a, b or x are smaller than n.
    static int UnsafeSolveLinearEquations(unsigned n, unsigned, const std::vector<std::vector<double>>& a,
                                          const std::vector<double>& b, std::vector<double>& x);
};

// True for every value other than the infinities and NaN.
bool IsFiniteNumber(double v);
// True when any element is not finite; false for an empty vector.
bool hasNaN(const std::vector<double>& v);

}  // namespace vrexcal
