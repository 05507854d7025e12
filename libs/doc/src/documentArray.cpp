// Variable data stepped by hand on a document's shapes, and arrays of shapes whose copies
// continue the numbering of their sequence sources.
#include "doc/document.h"

#include "datafeed/sequenceData.h"
#include "shape/shapeArrayTransform.h"
#include "shape/shapeUtil.h"

#include <map>
#include <set>
#include <utility>

// An empty list stands for the whole document. The kind decides which shapes take part; step then
// works on the manager that holds the sources of those shapes. Everything happens within one
// runner of the history, so one undo takes back the step for all of them.
template <class Step>
SdkError DocEntity::stepDatafeeds(ShapeList shapes, DatafeedType kind, Step step) {
    if (shapes.empty()) shapes = getShapeList();
    // The live shapes that show a source of the kind, each once, in the order found.
    ShapeList targets;
    for (const auto& shape : shapeUtil::getSupportDsShapes(shapes)) {
        if (!shape || !shape->dsEnabled() || targets.indexOf(shape) >= 0) continue;
        for (const auto& item : getDsEntityList(shape)) {
            if (item.second && item.second->type() == kind) {
                targets.push_back(shape);
                // One matching source is enough. Going on would add a shape with two such sources
                // twice.
                break;
            }
        }
    }
    return m_actionMgr.doShapeChangeAction(kActionChangeShape, targets, [&](ShapeList&) {
        // The document's own sources, each once however many shapes share it.
        std::shared_ptr<DatafeedMgr> used = m_content->getShapesDatafeedMgr(targets, true);
        if (!used) return SdkError(0);
        // All sources step before the first text is built, so shapes that share a source show the
        // same value. An error returns before any text is touched.
        if (SdkError e = step(*used)) return e;
        for (const auto& shape : targets) {
            std::wstring text = getDsEntityList(shape).getContent();
            if (text == shape->getText()) continue;
            // Cuts the text at its first null character: "12" followed by two nulls is stored as
            // "12". Without a null, find returns npos and the text is kept whole.
            shape->setText(text.substr(0, text.find(L'\0')));
        }
        return SdkError(0);
    });
}

SdkError DocEntity::sequenceStepNext(ShapeList shapes) {
    return stepDatafeeds(std::move(shapes), kDatafeedSequence, [](DatafeedMgr& m) { return m.sequenceStepNext(); });
}

SdkError DocEntity::sequenceStepPrevious(ShapeList shapes) {
    return stepDatafeeds(std::move(shapes), kDatafeedSequence,
                         [](DatafeedMgr& m) { return m.sequenceStepPrevious(); });
}

SdkError DocEntity::sequenceReset(ShapeList shapes) {
    return stepDatafeeds(std::move(shapes), kDatafeedSequence, [](DatafeedMgr& m) { return m.sequenceReset(); });
}

SdkError DocEntity::randDataRegenerate(ShapeList shapes) {
    return stepDatafeeds(std::move(shapes), kDatafeedRandCode, [](DatafeedMgr& m) { return m.randDataRegenerate(); });
}

// With asParam the array is only stored as a setting on the shapes, and no copies are made and out
// is untouched. Otherwise real copies are created and added at the end of out, whose earlier
// entries stay.
SdkError DocEntity::arrayShape(const ShapeList& shapes, ArrayParam param, bool asParam, ShapeList& out) {
    if (shapes.empty()) return err::kTooFewItems;
    if (asParam) {
        return m_actionMgr.doShapeChangeAction(kActionChangeShape, shapes, [&](ShapeList&) {
            for (const auto& shape : shapes) {
                if (shape) shape->setArrayParam(param);
            }
            return SdkError(0);
        });
    }

    std::shared_ptr<DocEntity> self = shared_from_this();
    // The source changes and the new shapes are recorded by separate runners; the group joins them
    // into one undo. Each return from here on has to finish the group first.
    self->m_actionMgr.startActionGroup();
    ShapeList made;
    SdkError rc = shapeArrayTransform(shapes, shapes.getRange(), param, made);
    if (rc != 0) {
        self->m_actionMgr.finishActionGroup();
        return rc;
    }
    out.insert(out.end(), made.begin(), made.end());

    // q is the number of copies per shape. The copies lie in rounds of n, so copy k of shape i is
    // made[i + k * n]: with 2 shapes and 6 copies q is 3, and shape 1 owns entries 1, 3 and 5.
    const size_t n = shapes.size(), m = made.size(), q = m / n;
    const bool renumber = !param.disableSeriChange;

    // Copy k of every shape: each source gets one copy per k, shared by the copies of all
    // shapes that share the source (a text and its barcode stay one pair), numbered from
    // the source's settings before the array.
    std::map<std::pair<std::string, size_t>, std::shared_ptr<DatafeedEntity>> copyOf;
    std::vector<DatafeedEntityList> given(n);
    for (size_t i = 0; i < n; ++i) {
        const auto& shape = shapes[i];
        if (!shape || !shape->isSupportDs()) continue;
        given[i] = getDsEntityList(shape);
        // With fewer copies than shapes there is no full round to assign, so the sources are only
        // collected for the widening below.
        if (i >= m || n > m) continue;
        for (size_t k = 0, j = i; k < q && j < m; ++k, j += n) {
            DatafeedEntityList sources;
            for (const auto& item : given[i]) {
                if (!item.second) continue;
                // The lookup creates an empty entry on first use. The first shape with this source
                // fills it with a clone, and later shapes in the same round find that clone.
                auto& copy = copyOf[{item.first, k}];
                if (!copy) {
                    copy = item.second->clone();
                    if (!copy) continue;
                    if (renumber && copy->type() == kDatafeedSequence) {
                        SequenceDataParam p = static_cast<const SequenceDataParam&>(copy->getParam());
                        const int64_t step = p.increment;
                        // With value 10, increment 1 and q = 3 the copies get 11, 12 and 13, and
                        // each an increment of 4. The original keeps 10 and is widened to 4 below,
                        // so after one step the four show 14 to 17 without overlapping.
                        p.currentValue += static_cast<int64_t>(k + 1) * step;
                        p.increment = step * static_cast<int64_t>(q + 1);
                        copy->changeParam(p);
                    }
                }
                sources.append(copy->uuid(), copy);
            }
            updateDatafeed(made[j], sources);
        }
    }

    // The given shapes' own sequence sources step over their copies from now on; a source
    // that several shapes share is widened once.
    if (renumber) {
        std::set<std::string> widened;
        for (size_t i = 0; i < n; ++i) {
            if (given[i].empty()) continue;
            // The wider increment is set on this clone and reaches the document's source through
            // updateDatafeed inside the runner, so that the history covers the change.
            DatafeedEntityList own = given[i].clone(true);
            bool changed = false;
            for (const auto& item : own) {
                // The kind is tested first, so only sequence sources enter the set.
                if (item.second->type() != kDatafeedSequence || !widened.insert(item.first).second) continue;
                SequenceDataParam p = static_cast<const SequenceDataParam&>(item.second->getParam());
                p.increment *= static_cast<int64_t>(q + 1);
                item.second->changeParam(p);
                changed = true;
            }
            if (!changed) continue;
            const auto& shape = shapes[i];
            // The widening changes no shape the user sees, so its notifications are held back. The
            // former flag is restored rather than cleared, as the caller may have blocked them
            // already.
            const bool blocked = m_content->isBlockSignal_s();
            m_content->setBlockSignal_s(true);
            m_actionMgr.doShapeChangeAction(kActionChangeShape, ShapeList{shape}, [&](ShapeList&) {
                updateDatafeed(shape, own);
                return SdkError(0);
            });
            m_content->setBlockSignal_s(blocked);
        }
    }

    if (m != 0) {
        rc = m_actionMgr.doShapeCreateAction(kActionAddShape, made, [this, &made](ShapeList&) {
            // The copies join the document only now, with their sources already in place.
            appendShapes(made);
            return SdkError(0);
        });
    } else {
        rc = err::kTooFewItems;
    }
    self->m_actionMgr.finishActionGroup();
    return rc;
}
