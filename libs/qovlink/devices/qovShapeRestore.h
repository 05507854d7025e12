// Puts document shapes and data sources back to the state a stopped job's first unconfirmed
// piece had, the way every other edit reaches a document: under its locks, as one undoable
// step, with its change notification.
#pragma once

#include "qovlink/qovShapeCache.h"

#include <vector>

struct QovShapeRestore {
    ShapeList shapes;  // live document shapes
    ShapeList copies;  // what each of them takes over, same order
    // Live sources and the copies whose text and settings they take over.
    std::vector<QovDsCache::SourceState> sources;

    bool empty() const { return shapes.empty() && sources.empty(); }
    // Each open document's share is one step of that document; what no open document holds
    // (a job on shapes of its own) is put back directly. Call without the cache's lock.
    void apply() const;
};
