// Least squares through the normal equations, solved with a pivoted LU.
#include "vrexcal/mvLsmFit.h"

#include "vrexcal/mvlPkg.h"

#include <Eigen/Dense>

#include <cstring>

namespace vrexcal {

CMvLsmFit::CMvLsmFit() {
    std::memset(design, 0, sizeof(design));
    std::memset(obs, 0, sizeof(obs));
    std::memset(solution, 0, sizeof(solution));
}

// terms holds one row of n terms per value, with n derived from the sizes: 6 terms and 3 values
// give n = 2. The counts are set last, so rejected input leaves them at 0 and OLS() fails.
void CMvLsmFit::init(std::vector<double> terms, std::vector<double> values) {
    nSamples = 0;
    nTerms = 0;
    const size_t m = values.size();
    if (m == 0 || m > static_cast<size_t>(kMaxSamples)) return;
    const size_t n = terms.size() / m;
    if (n == 0 || n > static_cast<size_t>(kMaxTerms)) return;
    for (size_t i = 0; i < m; ++i) {
        // Shifts to arrays that count from 1: with n = 2, terms[2] goes to design[2][1].
        for (size_t j = 0; j < n; ++j) design[i + 1][j + 1] = terms[i * n + j];
        obs[i + 1] = values[i];
    }
    nSamples = static_cast<int32_t>(m);
    nTerms = static_cast<int32_t>(n);
}

bool CMvLsmFit::OLS() {
    const int m = nSamples;
    const int n = nTerms;
    // Fewer samples than terms cannot fix a unique solution; this also catches an init() that
    // rejected its input.
    if (n < 1 || m < n) return false;
    Eigen::MatrixXd a(m, n);
    Eigen::VectorXd b(m);
    for (int i = 0; i < m; ++i) {
        for (int j = 0; j < n; ++j) a(i, j) = design[i + 1][j + 1];
        b(i) = obs[i + 1];
    }
    const Eigen::MatrixXd normal = a.transpose() * a;
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(normal);
    // A zero pivot means a singular normal matrix: the solve would divide by it.
    const Eigen::VectorXd pivots = lu.matrixLU().diagonal();
    for (int j = 0; j < n; ++j) {
        if (pivots(j) == 0.0 || !IsFiniteNumber(pivots(j))) return false;
    }
    const Eigen::VectorXd x = lu.solve(a.transpose() * b);
    // All values are checked before the first is stored, so a failed fit leaves solution
    // unchanged.
    for (int j = 0; j < n; ++j) {
        if (!IsFiniteNumber(x(j))) return false;
    }
    for (int j = 0; j < n; ++j) solution[j + 1] = x(j);
    return true;
}

}  // namespace vrexcal
