// The picture editor's conversions that the canvas relies on: tracing a bitmap into an SVG
// file, and writing the pages of a PDF as SVG files. The picture editor installs its
// implementation at start-up; until one is installed every conversion fails. Conversions run
// on worker threads: an implementation must not touch widgets or documents.
#pragma once

#include <QString>

#include <memory>

class PictureConversions {
public:
    virtual ~PictureConversions() = default;

    // Traces the bitmap file into the SVG file; 0 on success.
    virtual int img2svg(const QString& bitmap, const QString& svg) = 0;
    // Writes every page of the PDF as an SVG file named from output ("pdf.svg" gives the
    // pages' files beside it); the number of pages written, 0 on failure.
    virtual int pdfToSvg(const QString& pdf, const QString& output) = 0;

    // Any thread may read the installed implementation; null when none is installed.
    static void install(std::shared_ptr<PictureConversions> conversions);
    static std::shared_ptr<PictureConversions> installed();
};
