// A stopped job's shapes and data sources put back through their documents.
#include "qovShapeRestore.h"

#include "qovLog.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocMgr.h"

#include "datafeed/datafeedMgr.h"
#include "shape/groupEntity.h"

#include <algorithm>

namespace {

// Whether the shape or a member of it at any depth takes its text from one of the sources.
bool usesAnySource(const ShapeEntity& shape, const std::vector<std::string>& ids) {
    if (const auto* group = dynamic_cast<const GroupEntity*>(&shape)) {
        for (const auto& member : group->getShapes())
            if (member && usesAnySource(*member, ids)) return true;
        return false;
    }
    for (const std::string& id : shape.getDsIdList())
        if (std::find(ids.begin(), ids.end(), id) != ids.end()) return true;
    return false;
}

void putBack(ShapeEntity& shape, const ShapeEntity& copy) {
    if (!shape.assign(copy)) QOV_LOG(utils::kLogError).printf("shape(%s) not restored", shape.name.c_str());
}

void putBack(const QovDsCache::SourceState& source) {
    source.live->setData(source.saved->getData());
    source.live->changeParam(source.saved->getParam());
}

}  // namespace

void QovShapeRestore::apply() const {
    std::vector<bool> shapeDone(shapes.size()), sourceDone(sources.size());
    for (const std::shared_ptr<QovDoc>& doc : QovDocMgr::instance()->getDocList()) {
        const ShapeList listed = doc->getShapeList();
        const std::shared_ptr<DatafeedMgr> owned = doc->getDatafeedMgr();
        std::vector<size_t> ownShapes, ownSources;
        for (size_t i = 0; i < shapes.size() && i < copies.size(); ++i)
            if (!shapeDone[i] && listed.indexOf(shapes[i]) >= 0) ownShapes.push_back(i);
        std::vector<std::string> sourceIds;
        for (size_t i = 0; i < sources.size(); ++i) {
            if (sourceDone[i] || !owned || owned->getDatafeed(sources[i].id) != sources[i].live) continue;
            ownSources.push_back(i);
            sourceIds.push_back(sources[i].id);
        }
        if (ownShapes.empty() && ownSources.empty()) continue;

        // The step covers the restored shapes and every shape showing a restored source, so
        // that undo takes back both.
        ShapeList touched;
        for (size_t i : ownShapes) touched.push_back(shapes[i]);
        if (!sourceIds.empty()) {
            for (const auto& shape : listed)
                if (shape && touched.indexOf(shape) < 0 && usesAnySource(*shape, sourceIds)) touched.push_back(shape);
        }
        const SdkError e = doc->actionMgr().doShapeChangeAction(kActionChangeShape, touched, [&](ShapeList&) {
            for (size_t i : ownShapes) putBack(*shapes[i], *copies[i]);
            for (size_t i : ownSources) putBack(sources[i]);
            return SdkError(0);
        });
        if (e != 0) {
            // Without an undo step the shapes still go back: the marked state must not stay.
            QOV_LOG(utils::kLogError).printf("document(%s) restore step failed err=%08x", doc->uuid().c_str(), e);
            continue;
        }
        for (size_t i : ownShapes) shapeDone[i] = true;
        for (size_t i : ownSources) sourceDone[i] = true;
    }
    for (size_t i = 0; i < shapes.size() && i < copies.size(); ++i)
        if (!shapeDone[i]) putBack(*shapes[i], *copies[i]);
    for (size_t i = 0; i < sources.size(); ++i)
        if (!sourceDone[i]) putBack(sources[i]);
}
