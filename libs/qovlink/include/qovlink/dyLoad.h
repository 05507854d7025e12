// How a shape loaded again from its file (a vector group or a picture) is fitted into the
// place of the shape it replaces: joined path ends, a set size, an anchor. The settings
// travel with the shape as the object "DynLoad" of its property bag.
#pragma once

#include "param/anchor.h"
#include "param/shapePath.h"

struct DyLoad {
    // Anchor type 9: the box centre goes to the anchor's own point.
    static constexpr uint8_t kAnchorOwnPoint = 9;

    bool bAutoCon = false;   // join open path ends lying within 0.02 of each other
    bool bDynLoad = false;   // fit the shape; when false the settings are only stored
    bool bKeepRate = false;  // scale uniformly
    bool bKeepX = false;     // the width becomes size.x
    bool bKeepY = false;     // the height becomes size.y
    PointF2d size{0.0, 0.0};
    AnchorPoint ap;

    // Keys in the order of the fields; "size" is {"x", "y"} and changes only as a whole.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);

    // The point of box that the anchor type names (the centre for types outside the table).
    static PointF2d anchorOf(const RectF2d& box, uint8_t type);
};
