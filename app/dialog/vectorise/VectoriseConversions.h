// The picture conversions the canvas and the document scene use, done with MuPDF (PDF pages to
// SVG) and the tracing driver (bitmap to SVG). The application installs one at start-up:
// PictureConversions::install(std::make_shared<VectoriseConversions>()).
#pragma once

#include "editor/PictureConversions.h"

class VectoriseConversions : public PictureConversions {
public:
    int img2svg(const QString& bitmap, const QString& svg) override;
    int pdfToSvg(const QString& pdf, const QString& output) override;
};
