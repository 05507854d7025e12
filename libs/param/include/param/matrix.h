// The two-dimensional affine transform that geometry is moved, scaled, rotated, mirrored
// and sheared with. Every elementary operation applies after the transform already held.
#pragma once

#include "utils/sdkError.h"

class SeriObject;

// A point (x, y) maps to (m11*x + m21*y + dx, m12*x + m22*y + dy). Never normalised, may be
// singular; six doubles and nothing else, so it is passed by value.
class Matrix2d {
public:
    Matrix2d() = default;
    Matrix2d(double a11, double a12, double a21, double a22, double tx, double ty)
        : m11(a11), m12(a12), m21(a21), m22(a22), dx(tx), dy(ty) {}

    static Matrix2d& resetMatrix(Matrix2d& m);
    static Matrix2d& translate(Matrix2d& m, double tx, double ty);
    static Matrix2d& scale(Matrix2d& m, double cx, double cy, double sx, double sy);
    static Matrix2d& rotate(Matrix2d& m, double cx, double cy, double angle);
    // sinValue and cosValue are used as given: a pair that is no sine and cosine scales too.
    static Matrix2d& rotateEx(Matrix2d& m, double cx, double cy, double sinValue, double cosValue);
    // flipY reflects across the line y = cy, flipX across the line x = cx.
    static Matrix2d& mirror(Matrix2d& m, double cx, double cy, bool flipY, bool flipX);
    static Matrix2d& shear(Matrix2d& m, double cx, double cy, double angleX, double angleY);
    static Matrix2d& shearEx(Matrix2d& m, double cx, double cy, double kx, double ky);
    // m becomes m * n in column-vector terms: n is applied first, then the old m.
    static Matrix2d& preConcat(Matrix2d& m, Matrix2d n);
    // m becomes n * m: the old m is applied first, then n.
    static Matrix2d& postConcat(Matrix2d& m, Matrix2d n);
    static double determinant(Matrix2d m);

    Matrix2d& translate(double tx, double ty) { return translate(*this, tx, ty); }
    Matrix2d& scale(double cx, double cy, double sx, double sy) { return scale(*this, cx, cy, sx, sy); }
    Matrix2d& rotate(double cx, double cy, double angle) { return rotate(*this, cx, cy, angle); }
    Matrix2d& mirror(double cx, double cy, bool flipY, bool flipX) { return mirror(*this, cx, cy, flipY, flipX); }
    Matrix2d& shear(double cx, double cy, double angleX, double angleY) {
        return shear(*this, cx, cy, angleX, angleY);
    }
    Matrix2d& preConcat(Matrix2d n) { return preConcat(*this, n); }
    Matrix2d& postConcat(Matrix2d n) { return postConcat(*this, n); }
    Matrix2d& operator*=(Matrix2d n) { return postConcat(*this, n); }
    // A * B maps a point by A first, then by B.
    Matrix2d operator*(Matrix2d n) const {
        Matrix2d r = *this;
        return postConcat(r, n);
    }
    double determinant() const { return determinant(*this); }

    // Splits the matrix so that it equals: scale about the origin by (sx, sy), then shear
    // about the origin by (shearX, shearY), then rotate about the origin by angle, then
    // translate by (tx, ty) (angles in degrees; shearY is always 0; a mirrored matrix has a
    // negative sy). False, with nothing written, when the determinant is exactly 0; false
    // after writing when the parts do not rebuild the matrix within 1e-4 (numerically
    // degenerate matrices).
    bool deconstruct(double& tx, double& ty, double& angle, double& sx, double& sy, double& shearX,
                     double& shearY) const;

    // The six fields as an array of numbers under key, in field order.
    SdkError load(const SeriObject& obj, const char* key);
    SdkError save(SeriObject& obj, const char* key) const;

    double m11 = 1;
    double m12 = 0;
    double m21 = 0;
    double m22 = 1;
    double dx = 0;
    double dy = 0;
};
