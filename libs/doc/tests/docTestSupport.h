// Helpers of the document tests: a scratch folder, a log capture, a text carrier that
// holds data-source uuids, and a handler that records every notification.
#pragma once

#include "doc/document.h"
#include "shape/polylineEntity.h"
#include "testing/tempDir.h"
#include "utils/logger.h"
#include "utils/path.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace doc_test {

// The shared temporary folder, handed out as the library's paths.
class ScratchFolder {
public:
    const utils::path& path() const { return m_dir; }
    utils::path file(const std::string& name) const { return m_dir.join(name); }

private:
    testing_fakes::TempDir m_temp{"docTest"};
    utils::path m_dir{m_temp.path()};
};

inline std::string readAll(const utils::path& p) {
    std::stringstream s;
    s << std::ifstream(p.getPathA(), std::ios::binary).rdbuf();
    return s.str();
}

// Sends every log line to a file of its own for the life of the object.
class LogCapture {
public:
    explicit LogCapture(const ScratchFolder& folder) {
        m_level = utils::LogMgr::instance().logLevel();
        utils::LogMgr::instance().setLogLevel(utils::kLogDebug);
        utils::LogMgr::instance().setLogFolder(folder.file("log").getPathA(), 1);
    }
    ~LogCapture() {
        utils::LogMgr::instance().setLogFolder("", 0);
        utils::LogMgr::instance().setLogLevel(m_level);
    }
    std::string text() const {
        utils::LogMgr::instance().flush();
        return readAll(utils::LogMgr::instance().currentLogFile());
    }

private:
    int m_level;
};

// A text carrier as the shape layer's texts are to the document: uuids, switch and text.
// It is stored as a polyline record, so a file holding it reopens as a plain polyline.
class CarrierShape : public PolylineEntity {
public:
    explicit CarrierShape(const std::string& shapeName = "carrier") : PolylineEntity(shapeName) {
        PathF2d line;
        line.push_back(PointF2d{0, 0});
        line.push_back(PointF2d{1, 1});
        PathsF2d paths;
        paths.push_back(line);
        changePaths(paths);
    }
    std::shared_ptr<ShapeEntity> clone(bool keepSelected) const override { return cloneAs(*this, keepSelected); }
    // The whole carrier, its uuids and text included, as a text shape takes over another.
    bool assign(const ShapeEntity& other) override { return assignAs(*this, other); }
    bool isSupportDs() const override { return true; }
    SdkError setDsIdList(const std::vector<std::string>& ids) override {
        m_ids = ids;
        return 0;
    }
    std::vector<std::string> getDsIdList() const override { return m_ids; }
    bool dsEnabled() const override { return m_enabled; }
    std::wstring getText() const override { return m_text; }
    SdkError setText(const std::wstring& text) override {
        m_text = text;
        ++textChanges;
        return 0;
    }
    void setEnabled(bool on) { m_enabled = on; }

    int textChanges = 0;

private:
    std::vector<std::string> m_ids;
    bool m_enabled = true;
    std::wstring m_text;
};

// Records the notifications in order, as "afterOpen", "shapes:<count>" and so on, and
// answers the close question from a script (then kCloseWithoutSaving).
class RecordingEvent : public DocumentEvent {
public:
    void afterOpen(std::shared_ptr<DocEntity>) override { events.push_back("afterOpen"); }
    void beforeClose(std::shared_ptr<DocEntity>) override { events.push_back("beforeClose"); }
    uint8_t queryCloseAction(std::shared_ptr<DocEntity>) override {
        events.push_back("query");
        return answer;
    }
    void notifyShapeChanged(std::shared_ptr<DocEntity>, ShapeList shapes) override {
        events.push_back("shapes:" + std::to_string(shapes.size()));
    }
    std::string joined() const {
        std::string all;
        for (const auto& e : events) all += (all.empty() ? "" : ",") + e;
        return all;
    }

    uint8_t answer = kCloseWithoutSaving;
    std::vector<std::string> events;
};

// Installs a recording handler for one test and brings back the default afterwards.
class HandlerScope {
public:
    HandlerScope() : handler(std::make_shared<RecordingEvent>()) { DocEntity::setEventHandler(handler); }
    ~HandlerScope() { DocEntity::setEventHandler(nullptr); }
    std::shared_ptr<RecordingEvent> handler;
};

}  // namespace doc_test
