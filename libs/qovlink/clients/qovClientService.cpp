// Service jobs for setting a machine up: a centred square with axes, a test line with neutral
// field geometry, the laser fired at one point, and the red-light focus line. Each builds its
// mark data and parameter set in memory and hands them to a ready-made-data entry point.
#include "qovlink/qovClientProcess.h"

#include "qovlink/qovParamMgr.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr int32_t kLaserOnType = 3;
constexpr int32_t kRedFocusType = 4;

PathData path(std::initializer_list<MPointF2d> points, uint8_t kind = 1) {
    PathData p;
    p.points = points;
    p.pathType = kind;
    return p;
}

UnitPath unit(std::initializer_list<PathData> paths) {
    UnitPath u;
    u.paths = paths;
    return u;
}

// A set whose only laser-parameter entry is "default" = tolm and whose only pen is pen.
QovParam singlePenSet(const QovTolmParam& tolm, const QovPenParam& pen) {
    QovParam set;
    set.tolmPars.clear();
    set.tolmPars.setDefaultParam(tolm);
    set.penPars.clear();
    set.penPars.push_back(pen);
    return set;
}

// The field geometry of a test line: no offset, rotation or distortion, no correction
// tables; size, resolution, flips and correction-file choice stay the caller's.
void neutralise(QovTolmParam& tolm) {
    tolm.markParam.afterMarkPosMode = kAmCenter;
    tolm.redParam.offset = ParamPoint();
    tolm.redParam.scale = ParamPoint{1.0, 1.0};
    GalvoParam& galvo = tolm.galvoParam;
    galvo.offset = ParamPoint();
    galvo.rotateAngle = 0.f;
    galvo.rotateCenter = ParamPoint();
    galvo.boxCorPar = GalvoBox();
    galvo.equiCorPar = GalvoEquiScale();
    galvo.setCorrection(GalvoCorData());
}

}  // namespace

SdkError QovClientProcess::doMarkRect(std::shared_ptr<QovDev> dev, const QovParam& param, int size, bool withAxes) {
    const double a = std::abs(double(size));
    const double h = a / 2;
    MarkData data;
    data.units.push_back(unit({path({{-h, h}, {h, h}, {h, -h}, {-h, -h}, {-h, h}})}));
    if (withAxes) {
        data.units.push_back(unit({
            path({{-h - 6, 0}, {h + 8, 0}}),                      // X axis
            path({{h + 6, 2}, {h + 8, 0}, {h + 6, -2}}),          // X arrowhead
            path({{h + 6, -4}, {h + 12, -10}}),                   // letter X
            path({{h + 6, -10}, {h + 12, -4}}),
            path({{0, -h + 6}, {0, h - 8}}),                      // Y axis
            path({{-2, h - 6}, {0, h - 8}, {2, h - 6}}),          // Y arrowhead
            path({{4, h - 12}, {7, h - 9}, {10, h - 12}}),        // letter Y, fork
            path({{7, h - 9}, {7, h - 6}}),                       // letter Y, stem
        }));
    }
    for (UnitPath& u : data.units) u.bound = RectF2d(-h, -h, a, a);

    QovParam set = param;
    set.ctrlData.markCount = 1;
    set.ctrlData.bContinuousMark = false;
    set.ctrlData.bRedLightMark = false;
    return doMark(dev, set, data);
}

SdkError QovClientProcess::doLaserTemp(std::shared_ptr<QovDev> dev, QovTolmParam tolm, QovPenParam pen) {
    MarkData data;
    data.units.push_back(unit({path({{0.2, 0.2}, {0.1, 0.1}})}));
    neutralise(tolm);
    QovParam set = singlePenSet(tolm, pen);
    set.ctrlData.markType = 1;
    set.ctrlData.bAsyn = false;
    set.ctrlData.bContinuousMark = false;
    set.ctrlData.bRedLightMark = true;
    return doMark2(dev, set, data);
}

SdkError QovClientProcess::doLaserOn(std::shared_ptr<QovDev> dev, const QovTolmParam& tolm, const QovPenParam& pen,
                                     Point2dConcept<double> point, unsigned int pointTime, int /*light*/) {
    MarkData data;
    data.units.push_back(unit({path({{point.x, point.y}}, 2)}));
    QovParam set = singlePenSet(tolm, pen);
    set.ctrlData.markType = kLaserOnType;
    set.ctrlData.bContinuousMark = false;
    set.ctrlData.bRedLightMark = false;
    set.ctrlData.pointTime = pointTime;
    return doMark(dev, set, data);
}

SdkError QovClientProcess::doRedFocus(std::shared_ptr<QovDev> dev, const QovTolmParam& tolm) {
    MarkData data;
    data.units.push_back(unit({path({{-0.5, 0}, {0.5, 0}})}));
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam focus = tolm;
    focus.ioParam.redFocusGpo.bEnable = true;
    set.tolmPars.clear();
    set.tolmPars.setDefaultParam(focus);
    set.ctrlData.markType = kRedFocusType;
    set.ctrlData.bRedLightMark = true;
    return doMark(dev, set, data);
}
