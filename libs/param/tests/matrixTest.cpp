// Affine matrix: composition order, elementary operations against an independent 3x3
// reference, decomposition round trips and the record form.
#include "param/matrix.h"
#include "param/seriObject.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Column-vector 3x3 reference: r[row][col].
using M3 = std::array<std::array<double, 3>, 3>;

// The result starts at zero because the innermost loop adds to it. With column vectors the right
// factor acts first, so mul(a, b) means b and then a.
M3 mul(const M3& a, const M3& b) {
    M3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) r[i][j] += a[i][k] * b[k][j];
    return r;
}
M3 ident() { return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}; }
M3 move(double x, double y) { return {{{1, 0, x}, {0, 1, y}, {0, 0, 1}}}; }
// Read from right to left: bring the centre to the origin, apply the linear part, then move back.
// This leaves the centre itself fixed.
M3 about(double cx, double cy, const M3& lin) { return mul(move(cx, cy), mul(lin, move(-cx, -cy))); }
// The off-diagonal entries swap places because Matrix2d names them the other way round: m21 is the
// share of y in the new x, so it belongs in row 0, column 1.
M3 toM3(const Matrix2d& m) { return {{{m.m11, m.m21, m.dx}, {m.m12, m.m22, m.dy}, {0, 0, 1}}}; }

// A tolerance of 0 asks for identical values. It is used where a matrix is only copied, reset or
// stored, not computed by a different route.
void expectNear(const Matrix2d& m, const M3& r, double tol) {
    EXPECT_NEAR(m.m11, r[0][0], tol);
    EXPECT_NEAR(m.m21, r[0][1], tol);
    EXPECT_NEAR(m.dx, r[0][2], tol);
    EXPECT_NEAR(m.m12, r[1][0], tol);
    EXPECT_NEAR(m.m22, r[1][1], tol);
    EXPECT_NEAR(m.dy, r[1][2], tol);
}

// Written out by hand so that the order of composition is checked against plain arithmetic and not
// against the class's own operators.
void map(const Matrix2d& m, double x, double y, double& ox, double& oy) {
    ox = m.m11 * x + m.m21 * y + m.dx;
    oy = m.m12 * x + m.m22 * y + m.dy;
}

// Chained calls and the product both append: the left matrix acts on a point first. Mapping one
// point through a and then b gives the reference for a * b.
TEST(Matrix2dTest, CompositionOrder) {
    Matrix2d a, b;
    a.rotate(1, 2, 37).translate(3, -1);
    b.scale(-2, 5, 1.5, 0.5).shear(0, 0, 20, -10);
    double x1, y1, x2, y2, x3, y3;

    // A*B: A first, then B; postConcat and *= agree with it.
    map(a, 0.7, -3.1, x1, y1);
    map(b, x1, y1, x2, y2);
    map(a * b, 0.7, -3.1, x3, y3);
    EXPECT_NEAR(x3, x2, 1e-12);
    EXPECT_NEAR(y3, y2, 1e-12);
    Matrix2d c = a;
    c *= b;
    Matrix2d d = a;
    d.postConcat(b);
    // Since x3 = m11 * 0.7 + m21 * -3.1 + dx, solving for dx ties the matrix built by *= to the
    // point mapped through a * b.
    EXPECT_NEAR(c.dx, x3 - (c.m11 * 0.7 + c.m21 * -3.1), 1e-12);
    expectNear(d, toM3(c), 0);

    // preConcat: the argument first, then the old matrix.
    Matrix2d e = a;
    e.preConcat(b);
    expectNear(e, toM3(b * a), 1e-12);
}

// Scaling after the move also doubles the offset, from 10 to 20. With preConcat the scale acts
// before the move, so the offset stays 10 and only the diagonal becomes 2.
TEST(Matrix2dTest, TranslateThenScaleVersusPreConcat) {
    Matrix2d m;
    m.translate(10, 0).scale(0, 0, 2, 2);
    EXPECT_DOUBLE_EQ(m.dx, 20);

    Matrix2d s;
    s.scale(0, 0, 2, 2);
    Matrix2d p;
    p.translate(10, 0).preConcat(s);
    EXPECT_DOUBLE_EQ(p.dx, 10);
    EXPECT_DOUBLE_EQ(p.m11, 2);
    EXPECT_DOUBLE_EQ(p.m22, 2);
}

TEST(Matrix2dTest, ElementaryOperations) {
    Matrix2d m;
    // The flag for flipping y comes before the one for flipping x, so this call negates x about 5:
    // x becomes 10 - x, and dx is twice the centre.
    m.mirror(5, 0, false, true);
    EXPECT_EQ(m.m11, -1);
    EXPECT_EQ(m.dx, 10);
    m = Matrix2d();
    m.mirror(0, 5, true, false);
    EXPECT_EQ(m.m22, -1);
    EXPECT_EQ(m.dy, 10);

    // Both flips are a half turn about the centre.
    Matrix2d both, half;
    both.mirror(3, 4, true, true);
    half.rotate(3, 4, 180);
    expectNear(both, toM3(half), 1e-12);

    m = Matrix2d();
    // A positive angle turns the x axis towards the y axis: (1, 0) goes to (0, 1), which puts 1 in
    // m12 and -1 in m21.
    m.rotate(0, 0, 90);
    EXPECT_NEAR(m.m11, 0, 1e-15);
    EXPECT_NEAR(m.m22, 0, 1e-15);
    EXPECT_DOUBLE_EQ(m.m12, 1);
    EXPECT_DOUBLE_EQ(m.m21, -1);

    m = Matrix2d();
    // The first shear angle moves x in proportion to y, and tan 45 = 1 lands in m21.
    m.shear(0, 0, 45, 0);
    EXPECT_NEAR(m.m21, 1, 1e-15);

    // A pair that is no sine and cosine scales as well.
    m = Matrix2d();
    // The sine comes before the cosine in the arguments. With 0 and 2 the diagonal becomes 2, so
    // the determinant is 2 * 2 = 4.
    Matrix2d::rotateEx(m, 0, 0, 0, 2);
    EXPECT_EQ(m.m11, 2);
    EXPECT_EQ(m.determinant(), 4);
    EXPECT_EQ(Matrix2d::determinant(Matrix2d()), 1);
    Matrix2d::resetMatrix(m);
    expectNear(m, ident(), 0);
}

// Each round applies the same six random steps to a Matrix2d and to the 3x3 reference, then
// compares the two. The fixed seed makes the sequence repeat on each run with the same library.
TEST(Matrix2dTest, RandomCompositionsMatchReference) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> u(-10, 10);
    std::uniform_real_distribution<double> ang(-80, 80);
    for (int round = 0; round < 200; ++round) {
        Matrix2d m;
        M3 r = ident();
        for (int step = 0; step < 6; ++step) {
            // The centre is drawn even for steps that do not use it, such as a plain translation.
            const double cx = u(rng), cy = u(rng);
            M3 op;
            switch (rng() % 6) {
            case 0: {
                const double tx = u(rng), ty = u(rng);
                m.translate(tx, ty);
                op = move(tx, ty);
                break;
            }
            case 1: {
                const double sx = u(rng) / 5, sy = u(rng) / 5;
                m.scale(cx, cy, sx, sy);
                op = about(cx, cy, {{{sx, 0, 0}, {0, sy, 0}, {0, 0, 1}}});
                break;
            }
            case 2: {
                const double a = ang(rng) * kPi / 180;
                // The class takes degrees while the reference works in radians, so the angle is
                // converted back for this call.
                m.rotate(cx, cy, a * 180 / kPi);
                op = about(cx, cy, {{{std::cos(a), -std::sin(a), 0}, {std::sin(a), std::cos(a), 0}, {0, 0, 1}}});
                break;
            }
            case 3: {
                const bool fy = rng() % 2, fx = rng() % 2;
                m.mirror(cx, cy, fy, fx);
                op = about(cx, cy, {{{fx ? -1.0 : 1.0, 0, 0}, {0, fy ? -1.0 : 1.0, 0}, {0, 0, 1}}});
                break;
            }
            case 4: {
                // Halving keeps the shear angles within 40 degrees, where the tangent stays below
                // 0.84 and the entries do not blow up.
                const double ax = ang(rng) / 2, ay = ang(rng) / 2;
                m.shear(cx, cy, ax, ay);
                const double kx = std::tan(ax * kPi / 180), ky = std::tan(ay * kPi / 180);
                op = about(cx, cy, {{{1, kx, 0}, {ky, 1, 0}, {0, 0, 1}}});
                break;
            }
            default: {
                Matrix2d n(u(rng), u(rng), u(rng), u(rng), u(rng), u(rng));
                if (rng() % 2) {
                    m.postConcat(n);
                    op = toM3(n);
                } else {
                    m.preConcat(n);
                    // The argument of preConcat acts before everything gathered so far, so it
                    // multiplies the reference from the right. The continue must skip the shared
                    // multiplication below, which would apply op from the left, and op has no
                    // value in this branch.
                    r = mul(r, toM3(n));
                    continue;
                }
                break;
            }
            }
            // The other steps act after the ones already gathered, so the new operation goes on
            // the left.
            r = mul(op, r);
        }
        // Repeated products can grow large, and rounding errors grow with them. The tolerance
        // follows the largest entry of the reference, but never drops below 1e-9.
        double scale = 1;
        for (auto& row : r)
            for (double v : row) scale = std::max(scale, std::fabs(v));
        expectNear(m, r, 1e-9 * scale);
    }
}

struct Parts {
    double tx, ty, angle, sx, sy, shx, shy;
};

// This order defines what the parts mean: scale, shear, rotate, then translate. Parts from
// deconstruct rebuild the matrix only in this order.
Matrix2d recompose(const Parts& p) {
    Matrix2d r;
    r.scale(0, 0, p.sx, p.sy).shear(0, 0, p.shx, p.shy).rotate(0, 0, p.angle).translate(p.tx, p.ty);
    return r;
}

TEST(Matrix2dTest, DeconstructKnownMatrices) {
    struct Case {
        const char* name;
        Matrix2d m;
        Parts want;
    };
    Matrix2d rot30;
    // The translation comes after the turn, so its 4 and -2 come back unrotated.
    rot30.rotate(0, 0, 30).translate(4, -2);
    Matrix2d scaleShear;
    // This gives m11 = 2, m21 = 0.5 and m22 = 1. The second axis (0.5, 1) is about 1.118 long, so
    // taking its length as sy would be wrong: sy is 1, and the 0.5 belongs to the shear.
    scaleShear.scale(0, 0, 2, 1).shear(0, 0, std::atan(0.5) * 180 / kPi, 0);
    const Case cases[] = {
        {"identity", Matrix2d(), {0, 0, 0, 1, 1, 0, 0}},
        {"translation", Matrix2d(1, 0, 0, 1, 5, 7), {5, 7, 0, 1, 1, 0, 0}},
        {"rotation", rot30, {4, -2, 30, 1, 1, 0, 0}},
        // sy stays 1: the shear must not eat into the scale across.
        {"scale then shear", scaleShear, {0, 0, 0, 2, 1, std::atan(0.5) * 180 / kPi, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Parts p{};
        ASSERT_TRUE(c.m.deconstruct(p.tx, p.ty, p.angle, p.sx, p.sy, p.shx, p.shy));
        EXPECT_NEAR(p.tx, c.want.tx, 1e-12);
        EXPECT_NEAR(p.ty, c.want.ty, 1e-12);
        EXPECT_NEAR(p.angle, c.want.angle, 1e-9);
        EXPECT_NEAR(p.sx, c.want.sx, 1e-12);
        EXPECT_NEAR(p.sy, c.want.sy, 1e-12);
        EXPECT_NEAR(p.shx, c.want.shx, 1e-9);
        // A 2D affine matrix has six free entries, and the other six parts already account for
        // them. The second shear is therefore exactly 0.
        EXPECT_EQ(p.shy, 0);
    }
}

TEST(Matrix2dTest, DeconstructRoundTripsUpToSixtyDegreeShears) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> u(-50, 50);
    std::uniform_real_distribution<double> scale(0.2, 5);
    // Steps of 7.5 are exact in binary, so the loop does reach 60: 17 shears with 20 matrices
    // each.
    for (double shear = -60; shear <= 60; shear += 7.5) {
        for (int i = 0; i < 20; ++i) {
            Matrix2d m;
            m.scale(u(rng), u(rng), scale(rng), scale(rng));
            m.rotate(u(rng), u(rng), u(rng) * 3);
            m.shear(u(rng), u(rng), shear, 0);
            // A flip in x equals a flip in y plus a half turn, so a mirrored matrix has more than
            // one valid set of parts. That is why the rebuilt matrix is compared and not the
            // parts.
            m.mirror(u(rng), u(rng), rng() % 2, rng() % 2);
            m.translate(u(rng), u(rng));
            Parts p{};
            ASSERT_TRUE(m.deconstruct(p.tx, p.ty, p.angle, p.sx, p.sy, p.shx, p.shy)) << shear;
            EXPECT_TRUE(std::isfinite(p.sy) && std::isfinite(p.shx));
            expectNear(recompose(p), toM3(m), 1e-9);
        }
    }
}

TEST(Matrix2dTest, SingularMatrixLeavesOutputsUntouched) {
    // The second matrix is singular without being zero: 1 * 4 - 2 * 2 = 0. The nines show that a
    // failed call writes none of the seven outputs, so a caller has to check the result before
    // using them.
    for (const Matrix2d& m : {Matrix2d(0, 0, 0, 0, 0, 0), Matrix2d(1, 2, 2, 4, 3, 3)}) {
        Parts p{9, 9, 9, 9, 9, 9, 9};
        EXPECT_FALSE(m.deconstruct(p.tx, p.ty, p.angle, p.sx, p.sy, p.shx, p.shy));
        for (double v : {p.tx, p.ty, p.angle, p.sx, p.sy, p.shx, p.shy}) EXPECT_EQ(v, 9);
    }
}

TEST(Matrix2dTest, SaveAndLoad) {
    Matrix2d m(1.5, -2, 0.25, 4, 10, -20);
    SeriObject obj(utils::JsonSave{});
    ASSERT_EQ(m.save(obj, "matrix"), 0u);
    // Starting from zeros, which match none of the saved values, shows that all six fields really
    // come from the stored array.
    Matrix2d back(0, 0, 0, 0, 0, 0);
    ASSERT_EQ(back.load(obj, "matrix"), 0u);
    expectNear(back, toM3(m), 0);

    // Short arrays change only the fields they hold; long ones give their first six.
    SeriObject partial(utils::JsonLoad{});
    // Values are stored as m11, m12, m21, m22, dx, dy. The three in the short array therefore set
    // m11, m12 and m21 and leave m22 at 1 and the offsets at 0, while the 7 and 8 at the end of
    // the long one are dropped.
    ASSERT_EQ(partial.parser(R"({"m":[7,8,9],"l":[1,2,3,4,5,6,7,8]})"), 0u);
    Matrix2d a;
    ASSERT_EQ(a.load(partial, "m"), 0u);
    expectNear(a, {{{7, 9, 0}, {8, 1, 0}, {0, 0, 1}}}, 0);
    ASSERT_EQ(a.load(partial, "l"), 0u);
    expectNear(a, {{{1, 3, 5}, {2, 4, 6}, {0, 0, 1}}}, 0);

    Matrix2d untouched(2, 0, 0, 2, 1, 1);
    // A missing key is reported by a nonzero result, unlike a short array, and the matrix keeps
    // what it held.
    EXPECT_NE(untouched.load(partial, "absent"), 0u);
    expectNear(untouched, {{{2, 0, 1}, {0, 2, 1}, {0, 0, 1}}}, 0);
}

}  // namespace
