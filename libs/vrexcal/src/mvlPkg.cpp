// Gaussian elimination, and the refined solver on Eigen's partially pivoted LU.
#include "vrexcal/mvlPkg.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <stdexcept>

namespace vrexcal {

namespace {

// A pivot at or below the smallest normal double counts as zero.
constexpr double kTinyPivot = DBL_MIN;
// On the second pass a correction larger than half the solution means the refinement diverges.
constexpr double kDivergentRatio = 0.5;
// A correction this small relative to the solution ends the refinement.
constexpr double kConvergedRatio = 5.69e-14;
// Refinement passes at most. A system whose corrections stay above kConvergedRatio only keeps
// adding rounding noise; the solution stands after these passes.
constexpr int kMaxRefinePasses = 10;

double maxAbs(const Eigen::VectorXd& v) {
    return v.size() ? v.cwiseAbs().maxCoeff() : 0.0;
}

}  // namespace

// Elimination by hand rather than through an LU: the pivot rule (first of equal rows wins) and the
// non-finite result of a zero pivot are what the grid solver relies on.
std::vector<double> MVLPkg::Gauss(std::vector<std::vector<double>> a) {
    const size_t n = a.size();
    for (const auto& row : a) {
        if (row.size() != n + 1) return {};
    }
    for (size_t i = 0; i < n; ++i) {
        size_t p = i;
        for (size_t r = i + 1; r < n; ++r) {
            if (std::fabs(a[r][i]) > std::fabs(a[p][i])) p = r;
        }
        if (p != i) {
            for (size_t k = i; k <= n; ++k) std::swap(a[i][k], a[p][k]);
        }
        for (size_t r = i + 1; r < n; ++r) {
            const double f = -a[r][i] / a[i][i];
            a[r][i] = 0.0;
            for (size_t k = i + 1; k <= n; ++k) a[r][k] += f * a[i][k];
        }
    }
    std::vector<double> x(n);
    for (size_t d = n; d-- > 0;) {
        x[d] = a[d][n] / a[d][d];
        for (size_t r = 0; r < d; ++r) a[r][n] -= a[r][d] * x[d];
    }
    return x;
}

int MVLPkg::SolveLinearEquations(unsigned n, unsigned unused, const std::vector<std::vector<double>>& a,
                                 const std::vector<double>& b, std::vector<double>& x) {
    try {
        return UnsafeSolveLinearEquations(n, unused, a, b, x);
    } catch (...) {
        return kFailed;
    }
}

int MVLPkg::UnsafeSolveLinearEquations(unsigned n, unsigned, const std::vector<std::vector<double>>& a,
                                       const std::vector<double>& b, std::vector<double>& x) {
    if (a.size() < n || b.size() < n || x.size() < n) throw std::invalid_argument("system smaller than n");
    for (unsigned i = 0; i < n; ++i) {
        if (a[i].size() < n) throw std::invalid_argument("row shorter than n");
    }
    if (n == 0) return kSolved;

    Eigen::MatrixXd m(n, n);
    Eigen::VectorXd rhs(n);
    for (unsigned i = 0; i < n; ++i) {
        for (unsigned j = 0; j < n; ++j) m(i, j) = a[i][j];
        rhs(i) = b[i];
    }
    // Pivoting on the rows scaled to a largest magnitude of 1 is the implicit pivoting of Crout's method.
    Eigen::VectorXd scale(n);
    for (unsigned i = 0; i < n; ++i) {
        scale(i) = m.row(i).cwiseAbs().maxCoeff();
        if (scale(i) == 0.0) return kZeroRow;
    }
    const Eigen::VectorXd invScale = scale.cwiseInverse();
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(invScale.asDiagonal() * m);
    for (unsigned i = 0; i < n; ++i) {
        const double pivot = std::fabs(lu.matrixLU()(i, i));
        if (!(pivot > kTinyPivot)) return kSingular;
    }

    Eigen::VectorXd sol = Eigen::VectorXd::Zero(n);
    Eigen::VectorXd residual = rhs;
    for (int pass = 1; pass <= kMaxRefinePasses; ++pass) {
        const Eigen::VectorXd d = lu.solve(invScale.asDiagonal() * residual);
        double ratio = 0.0;
        if (pass >= 2) {
            const double maxD = maxAbs(d);
            ratio = maxD == 0.0 ? 0.0 : maxD / maxAbs(sol);
            if (pass == 2 && !(ratio <= kDivergentRatio)) return kSingular;
        }
        sol += d;
        residual = rhs - m * sol;
        if (pass >= 2 && ratio <= kConvergedRatio) break;
    }
    for (unsigned i = 0; i < n; ++i) {
        if (!IsFiniteNumber(sol(i))) return kSingular;
    }
    std::copy(sol.data(), sol.data() + n, x.begin());
    return kSolved;
}

bool IsFiniteNumber(double v) {
    return v >= -DBL_MAX && v <= DBL_MAX;
}

bool hasNaN(const std::vector<double>& v) {
    return std::any_of(v.begin(), v.end(), [](double e) { return !IsFiniteNumber(e); });
}

}  // namespace vrexcal
