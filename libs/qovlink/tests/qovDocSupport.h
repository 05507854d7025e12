// Helpers of the SDK document tests: a document with the SDK's event handler and a client
// that records what reaches it, shapes placed where a test wants them, and the importer
// plug-ins enabled in the shape manager as the SDK's plug-in loader enables them.
#pragma once

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocEvent.h"
#include "qovlink/qovMsg.h"
#include "shape/polylineEntity.h"
#include "shape/shapeMgr.h"
#include "testing/pluginLibrary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace qov_doc_test {

// Counts the document events and answers the input requests as told.
class RecordingClient : public QovMsg {
public:
    bool getUserInput(const KeyboardDataParam&, std::wstring& text) override {
        text = reply;
        return answer;
    }
    bool getDatabaseInput(const DatabaseCBDataParam&, std::wstring& text) override {
        text = reply;
        return answer;
    }
    void docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList) override {
        if (doc) ++shapeEvents;
    }
    void docSelectedShapeChanged(std::shared_ptr<QovDoc> doc) override {
        if (doc) ++selectionEvents;
    }

    bool answer = true;
    std::wstring reply = L"typed";
    int shapeEvents = 0;
    int selectionEvents = 0;
};

// An open polyline through the points.
inline std::shared_ptr<ShapeEntity> polyline(std::initializer_list<PointF2d> points, const std::string& name = "line") {
    auto line = std::make_shared<PolylineEntity>(name);
    PathsF2d paths(1);
    for (const PointF2d& p : points) paths[0].push_back(p);
    line->changePaths(paths);
    line->generateLogicPath();
    return line;
}

// A rectangle shape over (x, y, w, h); its output starts at a corner of it.
inline std::shared_ptr<ShapeEntity> box(double x, double y, double w, double h, const std::string& name = "box") {
    return ShapeMgr::instance()->createRectFromRect(RectF2d(x, y, w, h), false, name);
}

// A new document in a shared pointer, the SDK's handler installed and a client listening.
class DocFixture : public ::testing::Test {
protected:
    void SetUp() override {
        DocEntity::setEventHandler(std::make_shared<QovDocEvent>());
        registration = QovClientMgr::instance()->createClient(client.get(), ExtInfo());
    }
    void TearDown() override {
        QovClientMgr::instance()->removeClient(registration);
        DocEntity::setEventHandler(nullptr);
    }
    // Adds the shapes as one step and forgets that step, so that a test's undo starts there.
    void add(const ShapeList& shapes) {
        ASSERT_EQ(doc->addShape(shapes), 0u);
        doc->actionMgr().clearHistory();
        doc->content().setContentChanged_s(false);
    }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    std::shared_ptr<RecordingClient> client = std::make_shared<RecordingClient>();
    std::shared_ptr<QovClientProcess> registration;
};

// The vector and picture importers of the build tree, enabled once for the process.
inline void enableImporters() {
    using Descriptor = testing_plugins::PluginLibrary::Descriptor;
    // Opened once and kept for the process, as the plug-in loader keeps the descriptors it enabled.
    static const std::vector<Descriptor> kept = [] {
        std::vector<Descriptor> made;
        for (const char* name : {"libsvgload.so", "libimgload.so"}) {
            auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/" + name);
            SdkError e = 0;
            if (lib.ok()) made.push_back(lib.makeDescriptor(e));
            if (!lib.ok() || e != 0) return std::vector<Descriptor>();
        }
        return made;
    }();
    ASSERT_EQ(kept.size(), 2u) << "the importer plug-ins open";
    // Enabled at every use: a test that shuts the SDK down disables every importer.
    for (const Descriptor& d : kept) {
        const SdkError e = ShapeMgr::instance()->enablePlugin(d.get());
        ASSERT_TRUE(e == 0 || e == err::kAlreadyEnabled) << std::hex << e;
    }
}

}  // namespace qov_doc_test
