// The marking entry points of the front end: the checks of the standard job, the hand-over of
// a document to a device's controller, ready-made mark data, simulation, and parameter set 0.
#include "qovlink/qovClientProcess.h"

#include "markHandOver.h"
#include "qovLog.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevAssoMgr.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovError.h"
#include "qovlink/qovParamMgr.h"
#include "qovlink/smoothLevelGuard.h"

#include "mark/markControl.h"
#include "mark/markErrors.h"
#include "mark/staticControl.h"
#include "shape/canvas2d.h"
#include "utils/image.h"
#include "utils/logger.h"

#include <cmath>
#include <cstdio>

namespace {

bool usable(const std::shared_ptr<QovDev>& dev) { return dev && dev->isValid(); }

// The document a device's association names first, when it is open.
SdkError associatedDoc(const std::shared_ptr<QovDev>& dev, std::shared_ptr<QovDoc>& doc, std::string& parName) {
    // Only the first document name of the association counts here. doc and parName are written on
    // success alone, so a failed lookup leaves the caller's values as they were.
    QovDevAsso asso;
    const SdkError found = QovDevAssoMgr::instance()->getAssoData(dev, asso);
    if (found != 0 || asso.docNames.empty()) {
        QOV_LOG(utils::kLogError).printf("no doc in the assoData");
        return qovlink::kNoDocument;
    }
    std::shared_ptr<QovDoc> named = QovDocMgr::instance()->getDoc(asso.docNames.front().c_str());
    if (!named) {
        QOV_LOG(utils::kLogError).printf("no doc in the docList");
        return qovlink::kNoDocument;
    }
    doc = std::move(named);
    parName = asso.parName;
    return 0;
}

QovTolmParam defaultEntry(const QovParam& set) { return set.tolmPars.getParam(QovTolmParamArray::kDefaultName); }

// The rectangle of every point of the data; a point without a finite place makes it one too.
RectF2d dataRange(const MarkData& data) {
    // Grows path by path. A point such as (NaN, 3) ends the scan at once and returns a rectangle
    // built from (NaN, 3, 0, 0), so the bad coordinate reaches the caller's field check instead of
    // being lost in a union.
    RectF2d range;
    for (const UnitPath& unit : data.units) {
        for (const PathData& path : unit.paths) {
            for (const MPointF2d& p : path.points) {
                if (!std::isfinite(p.x) || !std::isfinite(p.y)) return RectF2d(p.x, p.y, 0, 0);
            }
            range = uniteMarkBound(range, pointsMarkBound(path.points));
        }
    }
    return range;
}

}  // namespace

QovParam QovClientProcess::getQovParam() const { return QovParamMgr::instance()->getQovParam(0); }

SdkError QovClientProcess::setQovParam(const QovParam& param) {
    const SmoothLevelGuard guard(this);
    // Read before the new set is stored, because the comparisons below need the old values. The
    // process-wide smooth level, log level and image DPI are touched only when their value
    // differs.
    const QovSysParam current = QovParamMgr::instance()->getQovParam(0).sysPar;
    if (param.sysPar.smoothLevel != current.smoothLevel) Canvas2d::setSmoothLevel(param.sysPar.smoothLevel);
    if (param.sysPar.logLevel != current.logLevel) utils::LogMgr::instance().setLogLevel(param.sysPar.logLevel);
    if (param.sysPar.defaultImageDPI != current.defaultImageDPI) utils::Image::setDefaultDPI(param.sysPar.defaultImageDPI);
    return QovParamMgr::instance()->setQovParam(param, 0);
}

// Tests the device first, then the input states in a fixed order, and the first hit decides the
// error. With the door open and the stop input active, a normal job gets kDoorOpen, while a
// red-light job passes the door test and gets kStopInput. A null doc is replaced by the associated
// one.
SdkError QovClientProcess::checkJobAndDoc(std::shared_ptr<QovDev>& dev, const QovMarkCtrlData& ctrl,
                                          std::shared_ptr<QovDoc>& doc) const {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    if (m_doorState && !ctrl.bRedLightMark) return qovlink::kDoorOpen;
    if (m_stopState) return qovlink::kStopInput;
    if (m_pauseState) return qovlink::kPauseInput;
    if (m_laserAlarmState) return markerr::kLaserAlarm;

    std::string parName;
    if (!doc) {
        if (SdkError e = associatedDoc(dev, doc, parName)) return e;
    } else {
        // With a document given, a missing association is no error: parName just stays empty. The
        // name is used for the log line only; the callers mark with the default entry of parameter
        // set 0.
        QovDevAsso asso;
        if (QovDevAssoMgr::instance()->getAssoData(dev, asso) == 0) parName = asso.parName;
    }
    QOV_LOG(utils::kLogDebug).printf("assoData.parName : %s", parName.c_str());
    return 0;
}

// Runs the checks and loads the controller, but starts nothing. doc may come back filled in from
// the association.
SdkError QovClientProcess::checkBeforMark(std::shared_ptr<QovDev>& dev, const QovMarkCtrlData& ctrl,
                                          std::shared_ptr<QovDoc>& doc) {
    if (SdkError e = checkJobAndDoc(dev, ctrl, doc)) return e;
    return setMarkDataToCtrl(dev, defaultEntry(QovParamMgr::instance()->getQovParam(0)), ctrl, doc);
}

// The controller is held before the document is read: a job running on it may be rebuilding
// the very shapes (variable texts), and a refused job must change nothing of it.
SdkError QovClientProcess::handOver(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param,
                                    const QovMarkCtrlData& ctrl, const std::shared_ptr<QovDoc>& doc,
                                    MarkHandOver& out) {
    // The device must be tested before the claim, which dereferences its controller.
    if (!usable(dev)) return qovlink::kInvalidDevice;
    if (!doc) return qovlink::kNoDocument;
    const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();
    const MarkControl::JobClaim claim(*control);
    if (SdkError e = claim.result()) return e;
    // The last step that can fail. It comes before apply() and all the setters, so an error
    // returned here leaves the controller's shapes, pens and parameters untouched.
    if (SdkError e = out.prepare(*doc, ctrl, param.galvoParam.galvoSize)) return e;
    out.apply();
    control->setShapeList(out.shapes());
    control->setShapePens(out.slots());
    control->setPenParam(out.pens());
    control->setTolmParam(param);
    control->setDatafeedMgr(doc->getDatafeedMgr());
    return 0;
}

// Hands the document over without installing a pen-switch hook or starting a job, and drops the
// hand-over record on return.
SdkError QovClientProcess::setMarkDataToCtrl(std::shared_ptr<QovDev> dev, const QovTolmParam& param,
                                             const QovMarkCtrlData& ctrl, std::shared_ptr<QovDoc> doc) {
    MarkHandOver shapesAndPens;
    return handOver(dev, param, ctrl, doc, shapesAndPens);
}

// Held from the hand-over to the start, so that no other job can come in between.
SdkError QovClientProcess::startDocJob(const std::shared_ptr<QovDev>& dev, const QovTolmParam& param,
                                       const QovMarkCtrlData& ctrl, const std::shared_ptr<QovDoc>& doc) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();
    const MarkControl::JobClaim claim(*control);
    if (SdkError e = claim.result()) return e;
    // Lives in this function because restore() may be needed after the start. handOver fills it
    // and claims the same controller again within the claim held here.
    MarkHandOver shapesAndPens;
    if (SdkError e = handOver(dev, param, ctrl, doc, shapesAndPens)) return e;
    installPenSwitch(dev, ctrl.bRedLightMark);
    const SdkError started = control->doMark(ctrl);
    // A job the controller did not take leaves the document's pens as they were.
    if (started != 0) shapesAndPens.restore();
    return started;
}

// Does nothing for a null device or one without a controller. Validity is not required.
void QovClientProcess::setStartInputType(const std::shared_ptr<QovDev>& dev, int32_t markType) {
    if (!dev) return;
    if (const std::shared_ptr<MarkControl> ctrl = dev->getMarkCtrl()) ctrl->setStartInputType(markType);
}

SdkError QovClientProcess::doMark(std::shared_ptr<QovDev> dev, const QovMarkCtrlData& ctrl,
                                  std::shared_ptr<QovDoc> doc) {
    if (SdkError e = checkJobAndDoc(dev, ctrl, doc)) return e;
    return startDocJob(dev, defaultEntry(QovParamMgr::instance()->getQovParam(0)), ctrl, doc);
}

// Uses the caller's parameters and goes straight to startDocJob: the input states are not
// consulted and a null doc is not looked up, but returns kNoDocument.
SdkError QovClientProcess::doMark(std::shared_ptr<QovDev> dev, const QovTolmParam& param, const QovMarkCtrlData& ctrl,
                                  std::shared_ptr<QovDoc> doc) {
    return startDocJob(dev, param, ctrl, doc);
}

// Marks ready-made data with the pens and default entry of the given param, so no document or
// hand-over is involved. Data with no units is still accepted when its info is filled.
SdkError QovClientProcess::markData(const std::shared_ptr<QovDev>& dev, const QovParam& param, const MarkData& data,
                                    bool withHook) {
    if (!usable(dev)) return qovlink::kInvalidDevice;
    if (data.units.empty() && data.info.empty()) return qovlink::kNoShapeToMark;
    const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();
    const MarkControl::JobClaim claim(*control);
    if (SdkError e = claim.result()) return e;
    const QovTolmParam entry = defaultEntry(param);
    // The range is compared with the galvo size only for mark types that work in field terms. It
    // is done before any setter, so refused data changes nothing on the controller.
    if (MarkHandOver::inFieldTerms(param.ctrlData.markType)) {
        if (SdkError e = MarkHandOver::checkField(dataRange(data), entry.galvoParam.galvoSize)) return e;
    }
    // A hook set by an earlier job would stay on the controller, so a job without one clears it
    // explicitly.
    if (withHook) installPenSwitch(dev, false);
    else control->SetMarkPenSwitchEvent(nullptr);
    control->setPenParam(param.penPars.toPenArray());
    control->setTolmParam(entry);
    if (!withHook) QOV_LOG(utils::kLogDebug).printf("galvo offset %0.2f  %0.2f", entry.galvoParam.offset.x, entry.galvoParam.offset.y);
    return control->doMark(MarkDataList{data}, param.ctrlData);
}

SdkError QovClientProcess::doMark(std::shared_ptr<QovDev> dev, const QovParam& param, const MarkData& data) {
    return markData(dev, param, data, true);
}

SdkError QovClientProcess::doMark2(std::shared_ptr<QovDev> dev, const QovParam& param, const MarkData& data) {
    return markData(dev, param, data, false);
}

// Runs the job on a local StaticControl, not on a device's controller. path is written only when
// the run succeeds and has ended; otherwise the caller's path stays unchanged.
SdkError QovClientProcess::doSimulateMark(const QovMarkCtrlData& ctrl, std::shared_ptr<QovDoc> doc, UnitPath& path) {
    if (!doc) return qovlink::kNoDocument;
    // The caller's settings are copied and forced to a single, synchronous, non-red simulation,
    // since the result is read right after doMark returns. A request for 50 continuous marks
    // therefore simulates one pass.
    QovMarkCtrlData job = ctrl;
    job.bAsyn = false;
    job.markCount = 1;
    job.bContinuousMark = false;
    job.bRedLightMark = false;
    job.bSimulateMark = true;
    const ShapeList shapes = ctrl.bSelectMark ? doc->getSelectedShapes() : doc->getShapeList();
    if (shapes.empty()) {
        QOV_LOG(utils::kLogError).printf("no shape in marking");
        return qovlink::kNoShapeToMark;
    }
    // A job that marks these shapes rebuilds them on its own thread: the simulation would read
    // them while they change, so it waits for another time.
    for (const std::shared_ptr<QovDev>& dev : QovDevMgr::instance()->getDevList()) {
        // Every listed device is asked, valid or not; those without a controller are skipped.
        const std::shared_ptr<MarkControl> control = dev->getMarkCtrl();
        if (control && control->isMarkingAnyOf(shapes)) {
            QOV_LOG(utils::kLogError).printf("the document is being marked");
            return markerr::kJobActive;
        }
    }
    StaticControl simulator;
    simulator.setShapeList(shapes);
    simulator.setPenParam(doc->getQovPenArray().toPenArray());
    simulator.setTolmParam(defaultEntry(QovParamMgr::instance()->getQovParam(0)));
    simulator.setDatafeedMgr(doc->getDatafeedMgr());
    const SdkError e = simulator.doMark(job);
    if (e == 0 && simulator.isMarkEnd()) {
        // The controller records the moves only; the caller gets the path with its bound.
        path = simulator.getSimulatePath();
        // Reset first, so that the bound covers just the paths returned here.
        path.bound = RectF2d();
        for (const PathData& p : path.paths) path.bound = uniteMarkBound(path.bound, pointsMarkBound(p.points));
    }
    return e;
}
