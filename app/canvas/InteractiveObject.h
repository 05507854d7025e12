// The canvas object of one document shape. For now only the drawing setting every canvas object
// reads when it paints; the objects themselves come with the canvas.
#pragma once

class InteractiveObject {
public:
    // Draw anti-aliased; the start-up sets it from the UI settings (painterRenderHint 0).
    static bool s_drawAliasing;
};
