// The observer of every document: the one process-wide handler receives what documents
// raise, synchronously on the thread that raised it. The defaults do nothing.
#pragma once

#include "shape/shapeList.h"

#include <cstdint>
#include <memory>

class DocEntity;

class DocumentEvent {
public:
    // Answers of queryCloseAction; any other value saves first, then closes.
    static constexpr uint8_t kCloseWithoutSaving = 1;
    static constexpr uint8_t kSaveAndClose = 2;
    static constexpr uint8_t kCancelClose = 3;

    virtual void afterOpen(std::shared_ptr<DocEntity> doc) {}
    virtual void beforeClose(std::shared_ptr<DocEntity> doc) {}
    virtual uint8_t queryCloseAction(std::shared_ptr<DocEntity> doc) { return kCloseWithoutSaving; }
    virtual void notifyDocPropChanged(std::shared_ptr<DocEntity> doc) {}
    // shapes names the changed shapes; an empty list stands for the whole list.
    virtual void notifyShapeChanged(std::shared_ptr<DocEntity> doc, ShapeList shapes) {}
    virtual void notifySelectedShapeChanged(std::shared_ptr<DocEntity> doc) {}
    virtual void notifyDatafeedChanged(std::shared_ptr<DocEntity> doc) {}
    virtual void notifyHistoryChanged(std::shared_ptr<DocEntity> doc) {}

    virtual ~DocumentEvent() = default;
};
