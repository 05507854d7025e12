// Fill settings: which differences change the marking, how far a fill reaches beyond its
// shape, and switching layers off.
#include "param/fillParam.h"

#include "recordTestSupport.h"

#include <cmath>
#include <limits>

namespace {

// Fields other than these two keep their defaults, so a table case that starts from this layer
// differs only by what its own change sets.
FillLayerParam enabledLayer(uint8_t fillType) {
    FillLayerParam l;
    l.enabled = true;
    l.fillType = fillType;
    return l;
}

}  // namespace

// Each case copies a layer, changes the copy and compares the two in both directions, so the
// relation must also be symmetric. The cases treat types 1 to 4 as line patterns, 5 as spacing
// only and 6 to 8 as rays. A field counts only where the type uses it, while pen, clip type and
// outline offset count for enabled layers whatever the pattern.
TEST(FillLayerParam, SameEffectComparesWhatTheFillTypeUses) {
    struct Case {
        const char* name;
        FillLayerParam a;
        std::function<void(FillLayerParam&)> change;
        bool same;
    };
    FillLayerParam disabled;
    // Start and end offsets are compared with a tolerance: 0.00005 apart is still the same and
    // 0.0001 is not, in either sign. The outline offset has no such slack, since 1e-9 is already a
    // difference.
    const Case cases[] = {
        {"both disabled, everything else differs", disabled,
         [](FillLayerParam& l) { l.fillType = 7; l.penID = 3; l.fillSpace = 9; l.outlineOffset = -1; }, true},
        {"enabled differs", disabled, [](FillLayerParam& l) { l.enabled = true; }, false},
        {"fill type differs", enabledLayer(1), [](FillLayerParam& l) { l.fillType = 2; }, false},
        {"fill type 0 is never the same, not even with itself", enabledLayer(0), [](FillLayerParam&) {}, false},
        {"fill type 9 is never the same", enabledLayer(9), [](FillLayerParam&) {}, false},
        {"line pattern, start offset 0.00005 apart", enabledLayer(1), [](FillLayerParam& l) { l.startOffset = 0.00005; }, true},
        {"line pattern, start offset 0.0001 apart", enabledLayer(1), [](FillLayerParam& l) { l.startOffset = 0.0001; }, false},
        {"line pattern, end offset 0.0001 apart", enabledLayer(4), [](FillLayerParam& l) { l.endOffset = -0.0001; }, false},
        {"line pattern, angle differs", enabledLayer(3), [](FillLayerParam& l) { l.fillAngle = 45; }, false},
        {"line pattern, cross fill differs", enabledLayer(2), [](FillLayerParam& l) { l.enableCrossFill = true; }, false},
        {"line pattern, rays ignored", enabledLayer(2), [](FillLayerParam& l) { l.rayLineCount = 1; l.rayStartAngle = 5; }, true},
        {"spacing-only pattern ignores the angle", enabledLayer(5), [](FillLayerParam& l) { l.fillAngle = 30; l.startOffset = 1; }, true},
        {"spacing-only pattern, spacing differs", enabledLayer(5), [](FillLayerParam& l) { l.fillSpace = 0.5; }, false},
        {"ray pattern ignores the spacing", enabledLayer(6), [](FillLayerParam& l) { l.fillSpace = 0.1; l.fillAngle = 9; }, true},
        {"ray pattern, ray count differs", enabledLayer(8), [](FillLayerParam& l) { l.rayLineCount = 180; }, false},
        {"ray pattern, ray start differs", enabledLayer(7), [](FillLayerParam& l) { l.rayStartAngle = 1; }, false},
        {"pen differs", enabledLayer(6), [](FillLayerParam& l) { l.penID = 1; }, false},
        {"clip type differs", enabledLayer(5), [](FillLayerParam& l) { l.clipType = 1; }, false},
        {"outline offset differs", enabledLayer(5), [](FillLayerParam& l) { l.outlineOffset = 1e-9; }, false},
        {"user data is not compared", enabledLayer(1), [](FillLayerParam& l) { l.userData.set("k", 1); }, true},
    };
    for (const Case& c : cases) {
        // The change must go to a copy, because the case's own layer is the other side of the
        // comparison.
        FillLayerParam b = c.a;
        c.change(b);
        EXPECT_EQ(c.a.isSameEffect(b), c.same) << c.name;
        EXPECT_EQ(b.isSameEffect(c.a), c.same) << c.name << " (reversed)";
    }

    FillLayerParam nanLayer = enabledLayer(5);
    nanLayer.outlineOffset = std::nan("");
    // Comparing the object with itself is deliberate: a shortcut that returns true for equal
    // addresses would break this rule, and the one for types 0 and 9 as well.
    EXPECT_FALSE(nanLayer.isSameEffect(nanLayer)) << "a NaN offset is never equal, not even to itself";

    // The table shows that type 1 normally compares the offsets, so here the flag alone makes 3
    // and -2 irrelevant. It is set before the copy so that both layers carry it.
    FillLayerParam evenA = enabledLayer(1);
    evenA.enableFillEvenly = true;
    FillLayerParam evenB = evenA;
    evenB.startOffset = 3;
    evenB.endOffset = -2;
    EXPECT_TRUE(evenA.isSameEffect(evenB)) << "evenly spread lines ignore the offsets";
}

TEST(FillParam, SameEffectOfWholeSettings) {
    FillParam off;
    FillParam offOtherEdge;
    // The edge switch and the spacing of a disabled layer differ, yet with nothing to fill neither
    // can change the marking.
    offOtherEdge.enableEdge = true;
    offOtherEdge.layer[1].fillSpace = 7;
    EXPECT_TRUE(off.isSameEffect(offOtherEdge)) << "no enabled layer on either side";

    FillParam on;
    on.layer[2].enabled = true;
    EXPECT_FALSE(off.isSameEffect(on));
    EXPECT_FALSE(on.isSameEffect(off));

    // Once a layer is enabled, the settings outside the layers count too, here the edge order.
    FillParam onEdge = on;
    onEdge.edgeFirst = true;
    EXPECT_FALSE(on.isSameEffect(onEdge));

    FillParam onOtherLayer = on;
    onOtherLayer.layer[2].fillAngle = 10;
    EXPECT_FALSE(on.isSameEffect(onOtherLayer));
    // Starting again from the unchanged settings drops the angle set on enabled layer 2. Without
    // this the comparison below would still fail because of that layer.
    onOtherLayer = on;
    onOtherLayer.layer[0].fillAngle = 10;  // disabled layer
    onOtherLayer.userData.set("x", true);
    EXPECT_TRUE(on.isSameEffect(onOtherLayer));
}

TEST(FillParam, RangeBeyondTheShape) {
    FillLayerParam l;
    // A negative offset moves the fill outwards, so -0.3 reaches 0.3 beyond the shape, but only
    // once the layer is enabled.
    l.outlineOffset = -0.3;
    // The reach is never negative, so -1 shows that the call writes 0 for a disabled layer and
    // does not just leave the output alone.
    double range = -1;
    EXPECT_TRUE(l.fillAffectOnShapeRange(range));
    EXPECT_EQ(range, 0.0) << "disabled";
    l.enabled = true;
    EXPECT_TRUE(l.fillAffectOnShapeRange(range));
    EXPECT_DOUBLE_EQ(range, 0.3);
    // The positive offset gives 0, not -0.2. The range still holds 0.3 from the previous call, so
    // it has to be written again.
    l.outlineOffset = 0.2;
    l.fillAffectOnShapeRange(range);
    EXPECT_EQ(range, 0.0) << "an inward offset reaches nowhere";

    FillParam f;
    EXPECT_TRUE(f.fillAffectOnShapeRange(range));
    EXPECT_EQ(range, 0.0) << "no enabled layer";
    // The 0.3 comes from layer 0 alone: the 0.5 of layer 1 is skipped because that layer is
    // disabled, and the inward offset of layer 2 adds no reach.
    f.layer[0].enabled = true;
    f.layer[0].outlineOffset = -0.3;
    f.layer[1].outlineOffset = -0.5;  // disabled
    f.layer[2].enabled = true;
    f.layer[2].outlineOffset = 0.2;
    EXPECT_TRUE(f.fillAffectOnShapeRange(range));
    EXPECT_DOUBLE_EQ(range, 0.3);
}

// The return value of disableFill tells whether there was anything to switch off: false for the
// default settings, true when layers 0 and 2 were on.
TEST(FillParam, DisableAndCount) {
    FillParam f;
    EXPECT_FALSE(f.disableFill());
    EXPECT_EQ(f.enabledFillLayerCount(), 0u);
    f.layer[0].enabled = true;
    f.layer[2].enabled = true;
    EXPECT_TRUE(f.isFillEnabled());
    EXPECT_EQ(f.enabledFillLayerCount(), 2u);
    EXPECT_TRUE(f.disableFill());
    for (const FillLayerParam& l : f.layer) EXPECT_FALSE(l.enabled);
}

// If the copy shared its user data with the source, writing 2 through b would also show up in a.
// Reading 1 back proves that the nested layer data is duplicated.
TEST(FillParam, CopiesOwnTheirUserData) {
    FillParam a;
    a.layer[1].userData.set("n", 1);
    FillParam b = a;
    b.layer[1].userData.set("n", 2);
    int32_t n = 0;
    EXPECT_EQ(a.layer[1].userData.get("n", n), 0u);
    EXPECT_EQ(n, 1);
}
