// The linear solvers and the least-squares fitter, checked against LAPACK and the small cases worked by hand.
#include "vrexcal/line.h"
#include "vrexcal/mvLsmFit.h"
#include "vrexcal/mvlPkg.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace vrexcal;

extern "C" {
// These are the Fortran entry points, so scalars go by pointer and matrices are column-major.
// dgesv_ overwrites a with its LU factors and b with the solution, so callers pass copies.
void dgesv_(const int* n, const int* nrhs, double* a, const int* lda, int* ipiv, double* b, const int* ldb, int* info);
void dgels_(const char* trans, const int* m, const int* n, const int* nrhs, double* a, const int* lda, double* b,
            const int* ldb, double* work, const int* lwork, int* info);
}

namespace {

using Matrix = std::vector<std::vector<double>>;

// A random diagonally dominant system, well conditioned by construction.
Matrix randomSystem(std::mt19937& rng, int n) {
    // Row i is scaled by 1, 10 or 100 in turn, so a solver that picks pivots or judges singularity
    // by absolute size meets rows of unequal weight.
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    Matrix a(n, std::vector<double>(n));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) a[i][j] = u(rng) * std::pow(10.0, i % 3);  // rows of different scales
        // Adding n times the row's scale to the diagonal makes it outweigh the rest of the row.
        // With n = 4 and scale 100, the other three entries add up to at most 300, while the
        // diagonal stays at 300 or more in magnitude.
        a[i][i] += n * std::pow(10.0, i % 3) * (u(rng) < 0 ? -1 : 1);
    }
    return a;
}

// Largest absolute error over the largest reference magnitude, so small components are judged
// against the biggest one. An empty x, as Gauss returns for bad input, gives 0/0; that NaN fails
// EXPECT_LT instead of passing as a perfect match. ref must be at least as long as x.
double relativeError(const std::vector<double>& x, const std::vector<double>& ref) {
    double num = 0, den = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        num = std::max(num, std::fabs(x[i] - ref[i]));
        den = std::max(den, std::fabs(ref[i]));
    }
    return num / den;
}

std::vector<double> lapackSolve(const Matrix& a, const std::vector<double>& b) {
    const int n = static_cast<int>(b.size());
    std::vector<double> colMajor(n * n);
    // Transposes the row-major input: element (i, j) goes to j * n + i.
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) colMajor[j * n + i] = a[i][j];
    std::vector<double> x = b;
    std::vector<int> ipiv(n);
    const int one = 1;
    int info = 0;
    dgesv_(&n, &one, colMajor.data(), &n, ipiv.data(), x.data(), &n, &info);
    // ASSERT_EQ needs a void function, so a LAPACK failure is recorded here and the caller carries
    // on.
    EXPECT_EQ(info, 0);
    return x;
}

}  // namespace

TEST(MvlPkgTest, SolversAgreeWithLapackOnWellConditionedSystems) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> u(-100.0, 100.0);
    for (int trial = 0; trial < 40; ++trial) {
        // Sizes cycle through 1 to 12, so the one-equation system is covered too.
        const int n = 1 + trial % 12;
        const Matrix a = randomSystem(rng, n);
        std::vector<double> b(n);
        for (double& v : b) v = u(rng);
        const std::vector<double> ref = lapackSolve(a, b);

        std::vector<double> x(n, 0.0);
        ASSERT_EQ(MVLPkg::SolveLinearEquations(n, 0, a, b, x), MVLPkg::kSolved) << "n = " << n;
        EXPECT_LT(relativeError(x, ref), 1e-9) << "n = " << n;

        // Gauss takes the right side as an extra last column and returns the solution by value,
        // unlike SolveLinearEquations, which fills x and returns a code.
        Matrix augmented = a;
        for (int i = 0; i < n; ++i) augmented[i].push_back(b[i]);
        EXPECT_LT(relativeError(MVLPkg::Gauss(augmented), ref), 1e-9) << "n = " << n;
    }
}

TEST(MvlPkgTest, LeastSquaresAgreesWithLapack) {
    std::mt19937 rng(777);
    std::uniform_real_distribution<double> u(-2.0, 2.0);
    for (int trial = 0; trial < 30; ++trial) {
        const int n = 1 + trial % 6;
        // There are at least three more samples than terms, so the fit is overdetermined. Trial 9
        // gives n = 4 and m = 16.
        const int m = n + 3 + trial % 10;
        std::vector<double> terms(m * n);
        std::vector<double> values(m);
        for (double& v : terms) v = u(rng);
        for (double& v : values) v = 50 * u(rng);

        CMvLsmFit fit;
        // terms holds m rows of n values one after another. No term count is passed; it follows
        // from the two sizes.
        fit.init(terms, values);
        ASSERT_TRUE(fit.OLS());

        std::vector<double> colMajor(m * n);
        for (int i = 0; i < m; ++i)
            for (int j = 0; j < n; ++j) colMajor[j * m + i] = terms[i * n + j];
        std::vector<double> rhs = values;
        const int one = 1;
        // With lwork = -1 the first dgels_ call is a workspace query: it writes the best size to
        // query and solves nothing. The second call does the fit.
        int lwork = -1, info = 0;
        double query = 0;
        dgels_("N", &m, &n, &one, colMajor.data(), &m, rhs.data(), &m, &query, &lwork, &info);
        lwork = static_cast<int>(query);
        std::vector<double> work(lwork);
        dgels_("N", &m, &n, &one, colMajor.data(), &m, rhs.data(), &m, work.data(), &lwork, &info);
        ASSERT_EQ(info, 0);
        // dgels_ leaves the n coefficients at the front of rhs and residual data behind them, so
        // the tail is cut off before comparing. The fitter's own coefficients start at
        // solution[1], hence the + 1 below.
        rhs.resize(n);
        EXPECT_LT(relativeError(std::vector<double>(fit.solution + 1, fit.solution + 1 + n), rhs), 1e-9)
            << "m = " << m << ", n = " << n;
    }
}

TEST(MvlPkgTest, OneTermFitIsTheRatioOfSums) {
    CMvLsmFit fit;
    fit.init({1.0, 2.0, 3.0}, {2.5, 3.5, 6.5});
    ASSERT_TRUE(fit.OLS());
    // For one term the least-squares answer is sum(x * y) / sum(x * x), here 29 / 14.
    EXPECT_DOUBLE_EQ(fit.solution[1], (2.5 + 7.0 + 19.5) / 14.0);
}

TEST(MvlPkgTest, FitsWithoutAFiniteSolutionAreRefused) {
    struct Case { const char* name; std::vector<double> terms; std::vector<double> values; };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"all samples zero", {0.0, 0.0, 0.0}, {1.0, 2.0, 3.0}},
        {"equal columns", {1.0, 1.0, 2.0, 2.0, 3.0, 3.0}, {1.0, 2.0, 3.0}},
        {"fewer samples than terms", {1.0, 2.0, 3.0}, {1.0}},
        {"infinite observation", {1.0, 2.0}, {inf, 1.0}},
        {"no samples", {1.0}, {}},
        {"too many terms", std::vector<double>(21, 1.0), {1.0}},
    };
    for (const Case& c : cases) {
        CMvLsmFit fit;
        // A marker set before init: neither init nor a refused OLS may overwrite the earlier
        // solution.
        fit.solution[1] = 42.0;
        fit.init(c.terms, c.values);
        EXPECT_FALSE(fit.OLS()) << c.name;
        EXPECT_EQ(fit.solution[1], 42.0) << c.name;
    }
}

TEST(MvlPkgTest, GaussPivotsAndReportsSingularSystemsAsNonFinite) {
    // The first pivot is 0, so the rows must be exchanged before elimination. The equations read y
    // = 2 and x = 3, which gives {3, 2}.
    EXPECT_EQ(MVLPkg::Gauss({{0, 1, 2}, {1, 0, 3}}), (std::vector<double>{3, 2}));
    EXPECT_TRUE(hasNaN(MVLPkg::Gauss({{1, 2, 3}, {2, 4, 6}})));
    // Rows of unequal length give an empty result, which hasNaN reports as false, so callers must
    // test for it separately.
    EXPECT_TRUE(MVLPkg::Gauss({{1, 2}, {3, 4, 5}}).empty());
}

TEST(MvlPkgTest, SolverResultCodes) {
    struct Case { const char* name; Matrix a; std::vector<double> b; int code; };
    const Case cases[] = {
        {"zero row", {{1, 2}, {0, 0}}, {1, 2}, MVLPkg::kZeroRow},
        {"equal rows", {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}}, {1, 2, 3}, MVLPkg::kSingular},
        {"dependent rows", {{1, 2}, {2, 4}}, {1, 2}, MVLPkg::kSingular},
        {"not a number", {{1, std::nan("")}, {0, 1}}, {1, 2}, MVLPkg::kSingular},
        {"matrix smaller than n", {{1, 2}}, {1, 2}, MVLPkg::kFailed},
        {"zero right side", {{2, 1}, {1, 3}}, {0, 0}, MVLPkg::kSolved},
    };
    for (const Case& c : cases) {
        std::vector<double> x(2, 7.0);
        // The three-row case needs a longer x; the fill value 7 marks entries the solver has not
        // written.
        x.resize(std::max<size_t>(2, c.b.size()), 7.0);
        EXPECT_EQ(MVLPkg::SolveLinearEquations(static_cast<unsigned>(c.b.size()), 0, c.a, c.b, x), c.code) << c.name;
        if (c.code != MVLPkg::kSolved) {
            EXPECT_EQ(x[0], 7.0) << c.name << ": x is written only on success";
        }
    }
    const Matrix oneRow = {{1, 2}};
    const std::vector<double> b = {1, 2};
    std::vector<double> x(2);
    // The same short matrix that SolveLinearEquations answers with kFailed makes this variant
    // throw.
    EXPECT_THROW(MVLPkg::UnsafeSolveLinearEquations(2, 0, oneRow, b, x), std::invalid_argument);
}

TEST(MvlPkgTest, FiniteChecks) {
    EXPECT_FALSE(hasNaN({}));
    // Despite its name, hasNaN also reports infinities.
    EXPECT_TRUE(hasNaN({1.0, std::numeric_limits<double>::infinity()}));
    EXPECT_TRUE(IsFiniteNumber(std::numeric_limits<double>::max()));
    EXPECT_FALSE(IsFiniteNumber(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(IsFiniteNumber(std::nan("")));
}

TEST(LineTest, LineThroughTwoPointsAndCrossing) {
    // The coefficients describe -x + y = 0, which both points satisfy. The order of the points
    // fixes the signs, so the exact values are checked.
    const Line diagonal = Line::GetLine({0, 0}, {1, 1});
    EXPECT_EQ(diagonal.a, -1.0);
    EXPECT_EQ(diagonal.b, 1.0);
    EXPECT_EQ(diagonal.c, 0.0);
    const tagTamselPointF p = Line::GetCrossPoint(diagonal, Line::GetLine({0, 1}, {1, 0}));
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.y, 0.5f);
    const tagTamselPointF parallel = Line::GetCrossPoint(diagonal, Line::GetLine({0, 1}, {1, 2}));
    // Parallel lines are reported through a non-finite coordinate, not an exception, so callers
    // must check the point before using it.
    EXPECT_FALSE(std::isfinite(parallel.x));
}
