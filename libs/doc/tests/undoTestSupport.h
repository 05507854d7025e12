// Helpers of the history and editing tests: documents of polylines, a picture shape, a
// sequence source, and a handler that reads the document from inside every notification.
#pragma once

#include "docTestSupport.h"

#include "datafeed/sequenceData.h"
#include "doc/actionGroupGuard.h"

#include <random>

namespace doc_test {

inline std::shared_ptr<PolylineEntity> polyline(std::vector<PointF2d> pts, const std::string& name = "line") {
    auto line = std::make_shared<PolylineEntity>(name);
    PathsF2d paths;
    paths.emplace_back();
    for (const auto& p : pts) paths.back().push_back(p);
    line->changePaths(paths);
    line->generateLogicPath();
    return line;
}

inline std::shared_ptr<PolylineEntity> randomPolyline(unsigned seed, size_t count = 12) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> coord(-60.0, 60.0);
    std::vector<PointF2d> pts;
    for (size_t i = 0; i < count; ++i) pts.push_back(PointF2d{coord(gen), coord(gen)});
    return polyline(pts, "random");
}

// An axis-aligned box outline from (x, y), width w, height h.
inline std::shared_ptr<PolylineEntity> box(double x, double y, double w, double h) {
    return polyline({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, "box");
}

inline const PathsF2d& pathsOf(const std::shared_ptr<ShapeEntity>& shape) {
    return static_cast<const PolylineEntity&>(*shape).paths();
}

inline double maxDistance(const PathsF2d& a, const PathsF2d& b) {
    if (a.size() != b.size()) return 1e300;
    double worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size()) return 1e300;
        for (size_t j = 0; j < a[i].size(); ++j) {
            worst = std::max(worst, std::max(std::fabs(a[i][j].x - b[i][j].x), std::fabs(a[i][j].y - b[i][j].y)));
        }
    }
    return worst;
}

// A picture as the document sees it: kind 11 with a frame for bounds.
class PictureShape : public ShapeEntity {
public:
    PictureShape() : ShapeEntity(kShapeImage, "picture") {}
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }

    std::vector<uint8_t> pixels;

protected:
    SdkError buildPath(PathsF2d& out) const override {
        out.clear();
        out.push_back(PathF2d{});
        for (PointF2d p : {PointF2d{0, 0}, PointF2d{10, 0}, PointF2d{10, 10}, PointF2d{0, 10}, PointF2d{0, 0}}) {
            out.back().push_back(p);
        }
        return 0;
    }
    SdkError loadData(const SeriObject&) override { return 0; }
    SdkError saveData(SeriObject&) const override { return 0; }
};

inline std::shared_ptr<SequenceDataEntity> sequence(int64_t current, int64_t increment = 1, int64_t end = 100000) {
    auto s = std::make_shared<SequenceDataEntity>();
    SequenceDataParam p;
    p.currentValue = current;
    p.startValue = 0;
    p.endValue = end;
    p.increment = increment;
    p.enableLeadingChar = false;
    s->changeParam(p);
    s->initialize();
    return s;
}

inline const SequenceDataParam& seqParam(const std::shared_ptr<DatafeedEntity>& s) {
    return static_cast<const SequenceDataParam&>(s->getParam());
}

// Records the notifications and reads the document and its history from inside each of
// them, as the application does: an edit that notifies under its locks hangs here.
class ReadingEvent : public DocumentEvent {
public:
    void notifyDocPropChanged(std::shared_ptr<DocEntity> doc) override { read(doc, "prop"); }
    void notifyShapeChanged(std::shared_ptr<DocEntity> doc, ShapeList shapes) override {
        read(doc, "shapes:" + std::to_string(shapes.size()));
        lastShapes = shapes;
    }
    void notifyHistoryChanged(std::shared_ptr<DocEntity> doc) override { read(doc, "history"); }

    std::string joined() const {
        std::string all;
        for (const auto& e : events) all += (all.empty() ? "" : ",") + e;
        return all;
    }

    std::vector<std::string> events;
    ShapeList lastShapes;
    size_t seenShapes = 0;

private:
    void read(const std::shared_ptr<DocEntity>& doc, const std::string& what) {
        seenShapes = doc->getShapeList().size();
        doc->actionMgr().undoListSize();
        events.push_back(what);
    }
};

class ReadingScope {
public:
    ReadingScope() : handler(std::make_shared<ReadingEvent>()) { DocEntity::setEventHandler(handler); }
    ~ReadingScope() { DocEntity::setEventHandler(nullptr); }
    std::shared_ptr<ReadingEvent> handler;
};

}  // namespace doc_test
