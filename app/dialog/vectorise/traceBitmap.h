// potrace on a toolkit image, and the SVG backend that writes the traced outline.
#pragma once

#include <QImage>

#include <cstdio>
#include <memory>

struct potrace_state_s;

namespace TraceBitmap {

// The traced curves of one picture, in pixel units with the origin at the bottom-left corner.
struct Outline {
    int width = 0;
    int height = 0;
    std::shared_ptr<potrace_state_s> state;
};

// A pixel is black when the mean of its red, green and blue is at most half the full scale;
// transparent pixels count as white. False when memory runs out.
bool trace(const QImage& picture, Outline& outline);

// One SVG page the size of the picture (1 pixel = 1 pt), each outer outline with its holes as one
// black path. False when writing fails.
bool writeSvg(std::FILE* out, const Outline& outline);

}  // namespace TraceBitmap
