// A stand-in for the picture editor's conversions: the "tracer" records what it was given and
// writes a fixed SVG outline; the "PDF converter" writes a given number of pages.
#pragma once

#include "editor/PictureConversions.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <mutex>

class FakeConversions : public PictureConversions {
public:
    // An SVG of one closed outline w x h millimetres.
    static void writeOutline(const QString& path, int w, int h)
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        QTextStream(&f) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "mm\" height=\"" << h
                        << "mm\" viewBox=\"0 0 " << w << " " << h << "\"><path d=\"M 0 0 L " << w << " 0 L " << w
                        << " " << h << " L 0 " << h << " Z\"/></svg>";
    }

    int img2svg(const QString& bitmap, const QString& svg) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        bitmaps << bitmap;
        const QImage seen(bitmap);
        cornerColours << (seen.isNull() ? QColor() : seen.pixelColor(0, 0));
        if (failTracing)
            return 1;
        writeOutline(svg, outlineW, outlineH);
        return 0;
    }

    int pdfToSvg(const QString& pdf, const QString& output) override
    {
        std::lock_guard<std::mutex> lock(m_lock);
        pdfs << pdf;
        outputs << output;
        const QFileInfo out(output);
        for (int i = 1; i <= pages; ++i)
            writeOutline(out.absolutePath() + QString("/%1_%2.svg").arg(out.completeBaseName()).arg(i), 10, 10);
        return pages;
    }

    std::mutex m_lock;
    QStringList bitmaps;
    QList<QColor> cornerColours;
    QStringList pdfs;
    QStringList outputs;
    bool failTracing = false;
    int outlineW = 20;
    int outlineH = 10;
    int pages = 2;
};
