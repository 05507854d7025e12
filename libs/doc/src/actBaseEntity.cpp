// What every recorded step shares.
#include "doc/actBaseEntity.h"

void mergeActShapes(ShapeList& list, const ShapeList& add) {
    list.removeShapes(add);
    list.insertShapes(list.size(), add);
}
