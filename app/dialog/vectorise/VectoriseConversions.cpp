// PictureConversions through muconvert_png and img2svg.
#include "VectoriseConversions.h"

#include "img2svg.h"
#include "muconvert.h"

#include <QByteArray>

#include <string>

int VectoriseConversions::img2svg(const QString& bitmap, const QString& svg)
{
    const std::wstring in = bitmap.toStdWString();
    const std::wstring out = svg.toStdWString();
    return ::img2svg(in.c_str(), out.c_str(), "svg");
}

int VectoriseConversions::pdfToSvg(const QString& pdf, const QString& output)
{
    // File names reach MuPDF as the file system's bytes (UTF-8).
    QByteArray in = pdf.toUtf8();
    QByteArray out = output.toUtf8();
    if (in.isEmpty() || out.isEmpty())
        return 0;
    return muconvert_png(in.data(), out.data());
}
