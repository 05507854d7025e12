// The record files of readable shapes: what each piece marked, recorded once the card has
// counted the piece (or when it is sent), and the duplicate check before a piece is marked.
#include "qovlink/qovShapeCache.h"

#include "qovLog.h"

#include "mark/markControl.h"

#include <algorithm>

void QovOutCache::start(std::shared_ptr<MarkControl> ctrl) {
    m_ctrl = std::move(ctrl);
    if (!m_ctrl) return;
    for (const std::shared_ptr<ShapeEntity>& shape : m_ctrl->getShapeList()) {
        auto readable = std::dynamic_pointer_cast<ReadableEntity>(shape);
        if (!readable || m_recorders.count(readable) != 0) continue;
        const DataRecordParam param = readable->getDataRecordParam();
        if (!param.writeToFile) continue;
        MyDataRecorder entry;
        entry.recorder = std::make_unique<utils::dataRecorder>();
        entry.param = param;
        // The file name comes from the document: the recorder keeps it inside the records folder.
        entry.initError = entry.recorder->initialize(param.writeToFile, param.writeTimeToFile, param.enableDupCheck,
                                                     param.overwrite, param.timedReset, param.resetTime,
                                                     utils::path(param.filePath));
        if (entry.initError != 0) {
            QOV_LOG(utils::kLogError)
                .printf("shape(%s) record file refused err=%08x: %s", readable->name.c_str(), entry.initError,
                        param.filePath.c_str());
        }
        m_recorders.emplace(readable, std::move(entry));
    }
}

SdkError QovOutCache::send() {
    if (!m_ctrl) return 0;
    for (auto& [shape, entry] : m_recorders) {
        // Nothing is marked that cannot be recorded as asked.
        if (entry.initError != 0) return entry.initError;
        const std::wstring text = shape->getText();
        if (entry.param.enableDupCheck) {
            // A text whose piece the card has not counted yet was sent all the same.
            const bool waiting = std::find(entry.pending.begin(), entry.pending.end(), text) != entry.pending.end();
            if (waiting || entry.recorder->isExist(text)) {
                QOV_LOG(utils::kLogWarn).printf("shape(%s) content marked before: ", shape->name.c_str()).write(text);
                return err::kAlreadyExists;
            }
        }
        if (entry.param.writeAfterMark) {
            entry.pending.push_back(text);
        } else if (const SdkError e = entry.recorder->testAndRecord(text)) {
            QOV_LOG(utils::kLogError).printf("shape(%s) record failed err=%08x", shape->name.c_str(), e);
            return e;
        }
    }
    return 0;
}

void QovOutCache::remove(int count) {
    if (count <= 0) return;
    for (auto& [shape, entry] : m_recorders) {
        if (!entry.param.writeAfterMark) continue;
        const size_t n = std::min(entry.pending.size(), size_t(count));
        for (size_t i = 0; i < n; ++i) {
            // The piece is marked: a failed write can only be reported.
            if (const SdkError e = entry.recorder->testAndRecord(entry.pending.front()))
                QOV_LOG(utils::kLogError).printf("shape(%s) record failed err=%08x", shape->name.c_str(), e);
            entry.pending.pop_front();
        }
    }
}

void QovOutCache::clear() {
    m_recorders.clear();
    m_ctrl.reset();
}
