// What the pencil tool lends the document view: its line-width choice, the end of a stroke
// session and the strokes to preview (each smoothed, with its pen width in millimetres).
#pragma once

#include <QPainterPath>

#include <functional>
#include <vector>

struct PencilStrokePreview {
    double penWidth = 0;
    QPainterPath path;
};

struct PencilHooks {
    std::function<void(int)> setLineWidthIndex;
    std::function<void()> saveClose;
    std::function<void()> noSaveClose;
    std::function<std::vector<PencilStrokePreview>()> strokes;

    // The hooks of the pencil tool alive; empty ones without it.
    static const PencilHooks& current();
    static void set(PencilHooks hooks);
};
