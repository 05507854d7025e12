// The picture editor's conversions that the canvas relies on: tracing a bitmap into an SVG
// file, and writing the pages of a PDF as SVG files. The program installs an implementation at
// start-up; until one is installed every conversion fails. Conversions run on worker threads:
// an implementation must not touch widgets or documents.
//
// The program's implementation (MuPDF and the tracer, which only these conversions need) lives
// in a module of its own, appVectorise.so in the SDK's plug-in folder, that the first conversion
// loads: a start that converts nothing never maps them.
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

    // The module's only export: `extern "C" PictureConversions* <kEntryName>()`, its one object.
    static constexpr const char* kEntryName = "ternvale_vectorise";
    // Without the "lib" prefix: the SDK's importer host takes every lib*.so of the folder.
    static constexpr const char* kModuleFileName = "appVectorise.so";

    // Conversions that load "<folder>/appVectorise.so" (the SDK's plug-in folder when folder is
    // empty) at the first conversion of any thread and then pass every conversion to it. Without
    // the module a conversion fails, with "picture conversions unavailable: <reason>" in the
    // log, and the next one tries to load it again.
    static std::shared_ptr<PictureConversions> fromModule(const QString& folder = QString());

    // Any thread may read the installed implementation; null when none is installed.
    static void install(std::shared_ptr<PictureConversions> conversions);
    static std::shared_ptr<PictureConversions> installed();
};
