// PDF pages to SVG files and bitmap tracing on files the test draws: file naming, results,
// failures, file names the old fixed buffers would have cut or mis-encoded.
#include "dialog/vectorise/VectoriseConversions.h"
#include "dialog/vectorise/img2svg.h"
#include "dialog/vectorise/muconvert.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include <climits>
#include <string>

namespace {

// A PDF of the given number of pages, each with a filled box and its page number.
void writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A6));
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        painter.fillRect(QRect(20, 20, 60 + 10 * i, 40), Qt::black);
        painter.drawText(QPoint(20, 120), QString("page %1").arg(i));
    }
}

bool isSvg(const QString& path, int* paths = nullptr)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&f);
    bool root = false;
    int count = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            if (!root && xml.name() != QLatin1String("svg"))
                return false;
            root = true;
            if (xml.name() == QLatin1String("path") && !xml.attributes().value("d").isEmpty())
                ++count;
        }
    }
    if (paths != nullptr)
        *paths = count;
    return root && !xml.hasError();
}

int convert(const QString& pdf, const QString& output)
{
    QByteArray in = pdf.toUtf8();
    QByteArray out = output.toUtf8();
    return muconvert_png(in.data(), out.data());
}

int trace(const QString& in, const QString& out, const char* backend = "svg")
{
    const std::wstring i = in.toStdWString();
    const std::wstring o = out.toStdWString();
    return img2svg(i.c_str(), o.c_str(), backend);
}

// A white picture with a black box (left, top, width, height in pixels).
QImage boxPicture(QSize size, QRect box)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.fillRect(box, Qt::black);
    return picture;
}

// The range of the coordinates of an SVG's path data.
QRectF pathBounds(const QString& svg)
{
    QFile f(svg);
    f.open(QIODevice::ReadOnly);
    const QString text = QString::fromUtf8(f.readAll());
    QRectF bounds;
    const QRegularExpression d("d=\"([^\"]*)\"");
    for (auto m = d.globalMatch(text); m.hasNext();) {
        const QStringList numbers =
            m.next().captured(1).split(QRegularExpression("[^0-9.\\-]+"), Qt::SkipEmptyParts);
        for (int i = 0; i + 1 < numbers.size(); i += 2) {
            const QPointF p(numbers[i].toDouble(), numbers[i + 1].toDouble());
            bounds = bounds.isNull() ? QRectF(p, QSizeF(0.001, 0.001)) : bounds.united(QRectF(p, QSizeF(0.001, 0.001)));
        }
    }
    return bounds;
}

}  // namespace

class VectoriseTest : public QObject {
    Q_OBJECT
private slots:
    void pdfPagesBecomeNumberedSvgFiles()
    {
        struct Case {
            const char* name;
            int pages;
            const char* pattern;
            QStringList files;
        };
        const Case cases[] = {
            {"three pages numbered before the dot", 3, "pdf.svg", {"pdf1.svg", "pdf2.svg", "pdf3.svg"}},
            {"one page still numbered", 1, "pdf.svg", {"pdf1.svg"}},
            {"zero-padded placeholder", 2, "page%02d.svg", {"page01.svg", "page02.svg"}},
        };
        for (const Case& c : cases) {
            QTemporaryDir dir;
            const QString pdf = dir.filePath("in.pdf");
            writePdf(pdf, c.pages);
            QDir(dir.path()).mkdir("temp");
            QCOMPARE(convert(pdf, dir.filePath(QString("temp/") + c.pattern)), c.pages);
            QDir temp(dir.filePath("temp"));
            QCOMPARE(temp.entryList(QDir::Files, QDir::Name), c.files);
            for (const QString& f : c.files) {
                int paths = 0;
                QVERIFY2(isSvg(temp.filePath(f), &paths), c.name);
                QVERIFY2(paths > 0, c.name);  // the box and the text, drawn as paths
            }
        }
    }

    void pdfFailuresReturnZero()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("in.pdf");
        writePdf(pdf, 2);
        // A missing input, an output folder that does not exist, a file that is no document.
        QCOMPARE(convert(dir.filePath("missing.pdf"), dir.filePath("pdf.svg")), 0);
        QCOMPARE(convert(pdf, dir.filePath("nofolder/pdf.svg")), 0);
        QFile junk(dir.filePath("junk.pdf"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is no document");
        junk.close();
        QCOMPARE(convert(junk.fileName(), dir.filePath("pdf.svg")), 0);
        QCOMPARE(muconvert_png(nullptr, nullptr), 0);
        QCOMPARE(QDir(dir.path()).entryList({"*.svg"}, QDir::Files), QStringList());
        // The same conversion still works afterwards: every run has its own context.
        QCOMPARE(convert(pdf, dir.filePath("pdf.svg")), 2);
    }

    void pdfNamesAreUtf8()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QString::fromUtf8("文档 ü"));
        QVERIFY(QDir().mkpath(folder));
        const QString pdf = folder + QString::fromUtf8("/图纸.pdf");
        writePdf(pdf, 2);
        QCOMPARE(convert(pdf, folder + QString::fromUtf8("/页.svg")), 2);
        QVERIFY(isSvg(folder + QString::fromUtf8("/页1.svg")));
        QVERIFY(isSvg(folder + QString::fromUtf8("/页2.svg")));
    }

    void tracedBitmapHasTheBoxWhereItWasDrawn()
    {
        QTemporaryDir dir;
        const QString bmp = dir.filePath("box.bmp");
        QVERIFY(boxPicture(QSize(100, 50), QRect(10, 5, 20, 10)).save(bmp, "BMP"));
        const QString svg = dir.filePath("box.svg");
        QCOMPARE(trace(bmp, svg), 0);
        int paths = 0;
        QVERIFY(isSvg(svg, &paths));
        QCOMPARE(paths, 1);
        // SVG's y axis points down as the picture's rows do.
        const QRectF b = pathBounds(svg);
        QVERIFY2(qAbs(b.left() - 10) < 0.6 && qAbs(b.right() - 30) < 0.6, qPrintable(QString::number(b.left())));
        QVERIFY2(qAbs(b.top() - 5) < 0.6 && qAbs(b.bottom() - 15) < 0.6, qPrintable(QString::number(b.top())));
    }

    void holeAndIslandAreTraced()
    {
        // A ring (outline with a hole) and a dot inside the hole: two path elements.
        QImage picture = boxPicture(QSize(60, 60), QRect(5, 5, 50, 50));
        QPainter painter(&picture);
        painter.fillRect(QRect(15, 15, 30, 30), Qt::white);
        painter.fillRect(QRect(25, 25, 10, 10), Qt::black);
        painter.end();
        QTemporaryDir dir;
        QVERIFY(picture.save(dir.filePath("ring.bmp"), "BMP"));
        QCOMPARE(trace(dir.filePath("ring.bmp"), dir.filePath("ring.svg")), 0);
        int paths = 0;
        QVERIFY(isSvg(dir.filePath("ring.svg"), &paths));
        QCOMPARE(paths, 2);
    }

    void runsInARowEachReadTheirOwnArguments()
    {
        QTemporaryDir dir;
        QVERIFY(boxPicture(QSize(40, 40), QRect(2, 2, 10, 10)).save(dir.filePath("a.bmp"), "BMP"));
        QVERIFY(boxPicture(QSize(40, 40), QRect(20, 20, 15, 15)).save(dir.filePath("b.bmp"), "BMP"));
        QCOMPARE(trace(dir.filePath("a.bmp"), dir.filePath("a.svg")), 0);
        QCOMPARE(trace(dir.filePath("b.bmp"), dir.filePath("b.svg"), nullptr), 0);  // null backend: svg
        QVERIFY(qAbs(pathBounds(dir.filePath("a.svg")).left() - 2) < 0.6);
        QVERIFY(qAbs(pathBounds(dir.filePath("b.svg")).left() - 20) < 0.6);
        // Through the interface the application installs.
        VectoriseConversions conversions;
        QCOMPARE(conversions.img2svg(dir.filePath("a.bmp"), dir.filePath("c.svg")), 0);
        QVERIFY(isSvg(dir.filePath("c.svg")));
    }

    void tracingResults()
    {
        QTemporaryDir dir;
        QVERIFY(boxPicture(QSize(20, 20), QRect(2, 2, 5, 5)).save(dir.filePath("in.bmp"), "BMP"));
        QVERIFY(boxPicture(QSize(20, 20), QRect(2, 2, 5, 5)).save(dir.filePath("in.png"), "PNG"));
        // Not a format of the driver: finished, output empty.
        QCOMPARE(trace(dir.filePath("in.png"), dir.filePath("png.svg")), 0);
        QCOMPARE(QFileInfo(dir.filePath("png.svg")).size(), 0);
        // Files that cannot be opened.
        QCOMPARE(trace(dir.filePath("missing.bmp"), dir.filePath("m.svg")), 2);
        QCOMPARE(trace(dir.filePath("in.bmp"), dir.filePath("nofolder/out.svg")), 2);
        // A backend the driver does not have.
        QCOMPARE(trace(dir.filePath("in.bmp"), dir.filePath("x.svg"), "dxf"), 1);
        QCOMPARE(img2svg(nullptr, L"x.svg", "svg"), 2);
    }

    void longPathsAreUsedWholeOrRefused()
    {
        QTemporaryDir dir;
        // Over 255 bytes: the whole name is used, not its first 255 bytes.
        QString folder = dir.path();
        while (folder.toUtf8().size() < 300)
            folder += "/" + QString(60, QChar('d'));
        QVERIFY(QDir().mkpath(folder));
        const QString bmp = folder + "/in.bmp";
        QVERIFY(boxPicture(QSize(20, 20), QRect(2, 2, 5, 5)).save(bmp, "BMP"));
        QCOMPARE(trace(bmp, folder + "/out.svg"), 0);
        QVERIFY(isSvg(folder + "/out.svg"));
        // Longer than the file system takes: refused before any file is opened.
        const QString tooLong = dir.path() + "/" + QString(PATH_MAX, QChar('e')) + ".svg";
        QCOMPARE(trace(bmp, tooLong), 2);
        QCOMPARE(trace(folder + "/" + QString(PATH_MAX, QChar('f')) + ".bmp", folder + "/out2.svg"), 2);
        QVERIFY(!QFileInfo::exists(folder + "/out2.svg"));
    }
};

QTEST_MAIN(VectoriseTest)
#include "vectoriseTest.moc"
