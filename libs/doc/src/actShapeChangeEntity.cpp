// Undo and redo of a change of shapes in place.
#include "doc/actShapeChangeEntity.h"

#include "doc/document.h"

SdkError ActShapeChangeEntity::undo() {
    restore(before, sourcesBefore);
    return 0;
}

SdkError ActShapeChangeEntity::redo() {
    restore(after, sourcesAfter);
    return 0;
}

void ActShapeChangeEntity::restore(const ShapeList& copies, const std::shared_ptr<DatafeedMgr>& sources) {
    // The live objects take the content, so every reference the application holds stays valid;
    // the selection is no part of the history and stays as it is.
    for (size_t i = 0; i < shapes.size() && i < copies.size(); ++i) {
        if (!shapes[i] || !copies[i]) continue;
        const bool selected = shapes[i]->isSelected();
        shapes[i]->assign(*copies[i]);
        shapes[i]->setSelected(selected);
    }
    if (!sources) return;
    std::shared_ptr<DatafeedMgr> live = m_doc.getDatafeedMgr();
    if (!live) return;
    for (const std::string& id : sources->allDatafeeds()) {
        std::shared_ptr<DatafeedEntity> copy = sources->getDatafeed(id);
        std::shared_ptr<DatafeedEntity> source = live->getDatafeed(id);
        // A source removed since, or replaced by one of another kind, is passed over.
        if (!copy || !source || copy->type() != source->type()) continue;
        source->setData(copy->getData());
        source->changeName(copy->getName());
        source->changeParam(copy->getParam());
        if (source->type() == kDatafeedSequence) source->initialize();
    }
}
