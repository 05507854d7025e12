// Undo and redo of a transform. The derived marking paths are left to the next
// regeneration, as after any undo.
#include "doc/actShapeMatrixChangeEntity.h"

#include <cmath>

namespace {

constexpr double kDegToRad = M_PI / 180.0;

}  // namespace

SdkError ActShapeMatrixChangeEntity::redo() {
    const MatrixAction& t = transform;
    for (const auto& shape : shapes) {
        if (!shape) continue;
        switch (t.type) {
            case kActionTranslate: shape->translate(t.x, t.y); break;
            case kActionScale: shape->scale(t.point.x, t.point.y, t.x, t.y); break;
            case kActionRotate:
                shape->rotate(t.point.x, t.point.y, std::sin(t.x * kDegToRad), std::cos(t.x * kDegToRad));
                break;
            case kActionMirror:
                shape->scale(t.point.x, t.point.y, t.y != 0 ? -1.0 : 1.0, t.x != 0 ? -1.0 : 1.0);
                break;
            case kActionShear:
                shape->shear(t.point.x, t.point.y, std::tan(t.x * kDegToRad), std::tan(t.y * kDegToRad));
                break;
            default: break;
        }
    }
    return 0;
}

SdkError ActShapeMatrixChangeEntity::undo() {
    const MatrixAction& t = transform;
    for (const auto& shape : shapes) {
        if (!shape) continue;
        switch (t.type) {
            case kActionTranslate: shape->translate(-t.x, -t.y); break;
            case kActionScale: shape->scale(t.point.x, t.point.y, 1.0 / t.x, 1.0 / t.y); break;
            case kActionRotate:
                shape->rotate(t.point.x, t.point.y, std::sin(-t.x * kDegToRad), std::cos(-t.x * kDegToRad));
                break;
            case kActionMirror:
                shape->scale(t.point.x, t.point.y, t.y != 0 ? -1.0 : 1.0, t.x != 0 ? -1.0 : 1.0);
                break;
            case kActionShear: {
                // The shear (kx, ky) maps (x, y) to (x + kx y, y + ky x). Shearing back by
                // (-kx, -ky) leaves the shape scaled by 1 - kx ky about the centre, which
                // the uniform scale takes out; the edit refuses shears where that is 0.
                const double kx = std::tan(t.x * kDegToRad), ky = std::tan(t.y * kDegToRad);
                const double d = 1.0 - kx * ky;
                shape->shear(t.point.x, t.point.y, -kx, -ky);
                if (d != 1.0) shape->scale(t.point.x, t.point.y, 1.0 / d, 1.0 / d);
                break;
            }
            default: break;
        }
    }
    return 0;
}
