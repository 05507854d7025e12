// Until the dual-light record, the pen-switch hook and the smoothing-level guard are in this
// library, the least of them that the marking front end calls: the record as the front end
// fills it, a hook that keeps the record and never switches, and a guard that refreshes the
// current document's curves. Only qovClientDualLight.cpp and qovClientMark.cpp include this.
#pragma once

#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"
#include "qovlink/qovTolmParam.h"

#include "mark/markEvents.h"
#include "param/boardParam.h"
#include "param/extParam.h"
#include "param/galvoParam.h"
#include "param/laserParam.h"
#include "shape/canvas2d.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

class QovCivilCtrlData : public ExtParam {
public:
    static constexpr size_t kLights = 2;

    GpoPar dualLightGpo;
    GalvoParam dualGalvoPar[kLights];
    LaserParam dualLaserPar[kLights];
    int32_t switchDelay = 0;

    static QovCivilCtrlData fromParamSets(const QovTolmParam& set0, const QovTolmParam& set1, bool redLight) {
        QovCivilCtrlData rec;
        rec.dualLightGpo = set0.tolmExtParam.IOExtPara.laserSourceGpo;
        rec.dualGalvoPar[0] = set1.galvoParam;
        rec.dualGalvoPar[1] = redLight ? set1.galvoParam : set0.galvoParam;
        rec.dualLaserPar[0] = set1.laserParam;
        rec.dualLaserPar[1] = set0.laserParam;
        rec.switchDelay = int32_t(rec.dualLightGpo.delayValue);
        return rec;
    }

    QovCivilCtrlData* clone() const override { return new QovCivilCtrlData(*this); }
    SdkError load(const SeriObject&) override { return 0; }
    SdkError save(SeriObject&) const override { return 0; }
};

class QovMarkPenSwitchEvent : public MarkPenSwitchEvent {
public:
    void setExtParam(const ExtParamProxy& param) override {
        ExtParamProxy copy(param);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_extParam = std::move(copy);
    }
    ExtParamProxy extParam() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_extParam;
    }
    SdkError onPenSwitch(MarkControl*, const PenParam&, const PenParam&) override { return 0; }

private:
    mutable std::mutex m_mutex;
    ExtParamProxy m_extParam;
};

class SmoothLevelGuard {
public:
    explicit SmoothLevelGuard(const void* owner) : owner(owner), savedLevel(Canvas2d::getSmoothLevel()) {}
    ~SmoothLevelGuard() {
        if (owner == nullptr || Canvas2d::getSmoothLevel() == savedLevel) return;
        const std::shared_ptr<QovDoc> doc = QovDocMgr::instance()->getCurrentDoc();
        if (!doc) return;
        for (const std::shared_ptr<ShapeEntity>& shape : doc->getShapeList()) {
            if (shape && shape->isRealShape()) shape->markPathChanged(true);
        }
    }
    SmoothLevelGuard(const SmoothLevelGuard&) = delete;
    SmoothLevelGuard& operator=(const SmoothLevelGuard&) = delete;

    const void* const owner;
    const uint8_t savedLevel;
};
