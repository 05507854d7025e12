// Helpers of the marking front end's tests: a device whose controller records what the front
// end hands it (shapes, pens, board record, data sources, jobs, stops and pauses) and answers
// as the test says, a client, and documents of boxes with the properties a test wants.
#pragma once

#include "fakeDevices.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParam.h"
#include "shape/shapeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace qov_test {

class RecordingControl : public FakeControl {
public:
    using FakeControl::FakeControl;

    SdkError setShapeList(const ShapeList& shapes) override {
        calls.push_back("shapes");
        handedShapes = shapes;
        return 0;
    }
    SdkError setPenParam(const PenArray& pens) override {
        calls.push_back("pens");
        handedPens = pens;
        return 0;
    }
    SdkError setTolmParam(const TolmParam& param) override {
        calls.push_back("tolm");
        handedTolm = param;
        return 0;
    }
    SdkError setDatafeedMgr(const std::shared_ptr<DatafeedMgr>& mgr) override {
        calls.push_back("datafeed");
        handedSources = mgr;
        return 0;
    }
    void SetMarkPenSwitchEvent(std::shared_ptr<MarkPenSwitchEvent> hook) override {
        calls.push_back(hook ? "hook" : "no hook");
        MarkControl::SetMarkPenSwitchEvent(std::move(hook));
    }
    SdkError doMark(const MarkCtrlData& data) override {
        calls.push_back("doMark");
        job = data;
        return markResult;
    }
    SdkError doMark(const MarkDataList& list, const MarkCtrlData& data) override {
        calls.push_back("doMarkData");
        handedData = list;
        job = data;
        return markResult;
    }
    SdkError stopMark() override {
        calls.push_back("stop");
        return stopResult;
    }
    SdkError pauseMark() override {
        calls.push_back("pause");
        return 0;
    }
    SdkError resumeMark() override {
        calls.push_back("resume");
        return 0;
    }
    bool isMarkStop() const override { return state.markState < 2; }
    SdkError resetCount(int base) override {
        calls.push_back("resetCount:" + std::to_string(base));
        return state.markState >= 2 ? SdkError(0x300012) : SdkError(0);
    }
    using FakeControl::setGpoState;
    SdkError setGpoState(unsigned port, bool level, bool on) override {
        calls.push_back("gpo:" + std::to_string(port) + "=" + std::to_string(int(level == on)));
        return 0;
    }

    std::vector<std::string> calls;
    ShapeList handedShapes;
    PenArray handedPens;
    TolmParam handedTolm;
    std::shared_ptr<DatafeedMgr> handedSources;
    MarkDataList handedData;
    SdkError markResult = 0;
    SdkError stopResult = 0;
};

class RecordingCreator : public FakeCreator {
public:
    std::unique_ptr<MarkControl> createCtrl(const DevPar&, BOARD_TYPE) override {
        return std::make_unique<RecordingControl>(initResult, ident);
    }
};

inline RecordingControl* recorder(const std::shared_ptr<QovDev>& dev) {
    return dev ? dynamic_cast<RecordingControl*>(dev->getMarkCtrl().get()) : nullptr;
}

// A valid device with a recording controller that reports the identification text given.
inline std::shared_ptr<QovDev> recordingDev(const std::string& ident) {
    return validDev<RecordingCreator>(ident, "02-00-00-00-01-");
}

// A rectangle over (x, y, w, h) on pen, its properties set from the list (empty: none).
struct BoxProps {
    int power = -1, times = -1, light = -1;
    float speed = -1, speedPer = -1;
    bool hidden = false;
};

inline std::shared_ptr<ShapeEntity> box(double x, double y, double w, double h, uint8_t pen = 0,
                                        const BoxProps& props = {}, const std::string& name = "box") {
    auto shape = ShapeMgr::instance()->createRectFromRect(RectF2d(x, y, w, h), false, name);
    shape->setPenNo(pen);
    if (props.power >= 0) shape->property.set("Power", props.power);
    if (props.times >= 0) shape->property.set("Times", props.times);
    if (props.light >= 0) shape->property.set("LightId", props.light);
    if (props.speed >= 0) shape->property.set("Speed", props.speed);
    if (props.speedPer >= 0) shape->property.set("SpeedPer", props.speedPer);
    if (props.hidden) shape->property.set("Visible", false);
    return shape;
}

// A document of the shapes with count pens whose values tell them apart: pen k has jump speed
// 1000 + k and name "pen<k>".
inline std::shared_ptr<QovDoc> docOf(const ShapeList& shapes, int count = 32) {
    auto doc = std::make_shared<QovDoc>();
    QovPenArray pens(count);
    for (int k = 0; k < count; ++k) {
        pens[size_t(k)].jumpSpeed = 1000.0f + float(k);
        pens[size_t(k)].setName("pen" + std::to_string(k));
    }
    doc->setQovPenArray(pens);
    if (!shapes.empty()) {
        EXPECT_EQ(doc->addShape(shapes), 0u);
    }
    return doc;
}

inline int32_t propertyInt(const ShapeEntity& shape, const char* key) {
    int32_t v = -1;
    shape.property.get(key, v);
    return v;
}

}  // namespace qov_test
