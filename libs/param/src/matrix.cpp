// Affine matrix operations; formulas read the fields from before the step.
#include "param/matrix.h"

#include "param/seriObject.h"
#include "utils/geometryImpl.h"

#include <cmath>

using utils::_impl::kDegToRad;
using utils::_impl::kRadToDeg;

Matrix2d& Matrix2d::resetMatrix(Matrix2d& m) {
    m = Matrix2d();
    return m;
}

Matrix2d& Matrix2d::translate(Matrix2d& m, double tx, double ty) {
    m.dx += tx;
    m.dy += ty;
    return m;
}

Matrix2d& Matrix2d::scale(Matrix2d& m, double cx, double cy, double sx, double sy) {
    m.m11 *= sx;
    m.m21 *= sx;
    m.dx = m.dx * sx + cx * (1 - sx);
    m.m12 *= sy;
    m.m22 *= sy;
    m.dy = m.dy * sy + cy * (1 - sy);
    return m;
}

Matrix2d& Matrix2d::rotateEx(Matrix2d& m, double cx, double cy, double s, double c) {
    const Matrix2d o = m;
    m.m11 = o.m11 * c - o.m12 * s;
    m.m12 = o.m11 * s + o.m12 * c;
    m.m21 = o.m21 * c - o.m22 * s;
    m.m22 = o.m21 * s + o.m22 * c;
    m.dx = (o.dx - cx) * c - (o.dy - cy) * s + cx;
    m.dy = (o.dx - cx) * s + (o.dy - cy) * c + cy;
    return m;
}

Matrix2d& Matrix2d::rotate(Matrix2d& m, double cx, double cy, double angle) {
    const double r = angle * kDegToRad;
    return rotateEx(m, cx, cy, std::sin(r), std::cos(r));
}

Matrix2d& Matrix2d::mirror(Matrix2d& m, double cx, double cy, bool flipY, bool flipX) {
    if (flipY) {
        m.m12 = -m.m12;
        m.m22 = -m.m22;
        m.dy = 2 * cy - m.dy;
    }
    if (flipX) {
        m.m11 = -m.m11;
        m.m21 = -m.m21;
        m.dx = 2 * cx - m.dx;
    }
    return m;
}

Matrix2d& Matrix2d::shearEx(Matrix2d& m, double cx, double cy, double kx, double ky) {
    const Matrix2d o = m;
    m.m11 = o.m11 + kx * o.m12;
    m.m12 = o.m12 + ky * o.m11;
    m.m21 = o.m21 + kx * o.m22;
    m.m22 = o.m22 + ky * o.m21;
    m.dx = o.dx + kx * (o.dy - cy);
    m.dy = o.dy + ky * (o.dx - cx);
    return m;
}

Matrix2d& Matrix2d::shear(Matrix2d& m, double cx, double cy, double angleX, double angleY) {
    return shearEx(m, cx, cy, std::tan(angleX * kDegToRad), std::tan(angleY * kDegToRad));
}

Matrix2d& Matrix2d::preConcat(Matrix2d& m, Matrix2d n) {
    const Matrix2d o = m;
    m.m11 = n.m11 * o.m11 + n.m12 * o.m21;
    m.m12 = n.m11 * o.m12 + n.m12 * o.m22;
    m.m21 = n.m21 * o.m11 + n.m22 * o.m21;
    m.m22 = n.m21 * o.m12 + n.m22 * o.m22;
    m.dx = n.dx * o.m11 + n.dy * o.m21 + o.dx;
    m.dy = n.dx * o.m12 + n.dy * o.m22 + o.dy;
    return m;
}

Matrix2d& Matrix2d::postConcat(Matrix2d& m, Matrix2d n) {
    const Matrix2d o = m;
    m.m11 = o.m11 * n.m11 + o.m12 * n.m21;
    m.m12 = o.m11 * n.m12 + o.m12 * n.m22;
    m.m21 = o.m21 * n.m11 + o.m22 * n.m21;
    m.m22 = o.m21 * n.m12 + o.m22 * n.m22;
    m.dx = o.dx * n.m11 + o.dy * n.m21 + n.dx;
    m.dy = o.dx * n.m12 + o.dy * n.m22 + n.dy;
    return m;
}

double Matrix2d::determinant(Matrix2d m) { return m.m11 * m.m22 - m.m21 * m.m12; }

bool Matrix2d::deconstruct(double& tx, double& ty, double& angle, double& sx, double& sy, double& shearX,
                           double& shearY) const {
    const double det = determinant();
    if (det == 0) return false;

    // u is the image of the unit x vector, v that of the unit y vector. In the frame turned
    // by u's direction, v has the component along u (shear) and across it (sy); the
    // projection of v onto u is divided by |u|, so sy = det / |u| and the shear is the
    // angle of v away from the normal of u.
    const double ux = m11, uy = m12, vx = m21, vy = m22;
    const double lenU = utils::_impl::distance(ux, uy);
    const double along = (ux * vx + uy * vy) / lenU;
    const double across = det / lenU;

    tx = dx;
    ty = dy;
    angle = utils::_impl::radianOfVector(ux, uy) * kRadToDeg;
    sx = lenU;
    sy = across;
    shearX = std::atan(along / across) * kRadToDeg;
    shearY = 0;

    Matrix2d r;
    r.scale(0, 0, sx, sy).shear(0, 0, shearX, shearY).rotate(0, 0, angle).translate(tx, ty);
    const double got[6] = {r.m11, r.m12, r.m21, r.m22, r.dx, r.dy};
    const double want[6] = {m11, m12, m21, m22, dx, dy};
    for (int i = 0; i < 6; ++i) {
        const double d = got[i] - want[i];
        if (!(d < 0.0001 && d + 0.0001 > 0)) return false;
    }
    return true;
}

SdkError Matrix2d::save(SeriObject& obj, const char* key) const {
    SeriArray arr(utils::JsonSave{});
    for (double v : {m11, m12, m21, m22, dx, dy}) arr.add(v);
    return obj.setSeriArray(key, std::move(arr));
}

// Reads as many fields as the array holds (at most six); codes are only returned, the
// caller decides what a failure means.
SdkError Matrix2d::load(const SeriObject& obj, const char* key) {
    SeriArray arr(utils::JsonLoad{});
    if (SdkError e = obj.viewSeriArray(key, arr)) return e;
    double* fields[6] = {&m11, &m12, &m21, &m22, &dx, &dy};
    const size_t n = arr.size() < 6 ? arr.size() : 6;
    for (size_t i = 0; i < n; ++i) {
        if (SdkError e = arr.get(i, *fields[i])) return e;
    }
    return err::kOk;
}
