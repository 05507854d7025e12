// The sketch effect: result sizes, black and white only, colour layouts read alike, and pictures
// the grey conversion could not take (tiny, palette, other layouts) handled without an abort.
#include "canvas/Utils.h"

#include <QPainter>
#include <QtTest>

namespace {

QImage filled(QSize size, QColor colour, QImage::Format format = QImage::Format_RGB32)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.convertToFormat(format);
}

// Every pixel of an 8-bit result is 0 or 255; returns the count of black pixels.
int blackPixels(const QImage& sketch)
{
    int black = 0;
    for (int y = 0; y < sketch.height(); ++y)
        for (int x = 0; x < sketch.width(); ++x) {
            const int grey = qGray(sketch.pixel(x, y));
            if (grey != 0 && grey != 255)
                return -1;
            black += grey == 0 ? 1 : 0;
        }
    return black;
}

bool sameSketch(const QImage& a, const QImage& b)
{
    return a.size() == b.size() &&
           a.convertToFormat(QImage::Format_Grayscale8) == b.convertToFormat(QImage::Format_Grayscale8);
}

}  // namespace

class SketchTest : public QObject {
    Q_OBJECT
private slots:
    void sizesRoundDownToMultiplesOfFour()
    {
        const struct {
            QSize in;
            QSize out;
        } cases[] = {{{1001, 999}, {1000, 996}}, {{400, 300}, {400, 300}}, {{4, 4}, {4, 4}}, {{7, 5}, {4, 4}}};
        for (const auto& c : cases) {
            const QImage sketch = Utils::getSketchImg(filled(c.in, Qt::gray), false);
            QCOMPARE(sketch.size(), c.out);
            QCOMPARE(sketch.depth(), 8);
        }
    }

    void uniformAreas()
    {
        // Any grey level above 0 dodges to white; black stays black; invert swaps them.
        const struct {
            QColor colour;
            bool invert;
            int black;  // of 16 x 16
        } cases[] = {{QColor(1, 1, 1), false, 0},   {QColor(128, 128, 128), false, 0}, {Qt::white, false, 0},
                     {Qt::white, true, 256},        {Qt::black, false, 256},          {Qt::black, true, 0}};
        for (const auto& c : cases)
            QCOMPARE(blackPixels(Utils::getSketchImg(filled({16, 16}, c.colour), c.invert)), c.black);
    }

    void darkLineOnLightBackgroundStaysBlack()
    {
        QImage picture = filled({64, 64}, QColor(230, 230, 230));
        QPainter painter(&picture);
        painter.fillRect(QRect(30, 0, 3, 64), Qt::black);
        painter.end();
        const QImage sketch = Utils::getSketchImg(picture, false);
        QVERIFY(blackPixels(sketch) > 0);
        QCOMPARE(qGray(sketch.pixel(31, 32)), 0);
        QCOMPARE(qGray(sketch.pixel(5, 32)), 255);
    }

    void colourLayoutsGiveTheSameSketch()
    {
        QImage picture = filled({40, 24}, QColor(200, 180, 160));
        QPainter painter(&picture);
        painter.fillRect(QRect(10, 4, 4, 16), QColor(40, 10, 90));
        painter.end();
        const QImage reference = Utils::getSketchImg(picture, false);
        const QImage rgb888 = picture.convertToFormat(QImage::Format_RGB888);
        const QImage rgb888Copy = rgb888.copy();
        QVERIFY(sameSketch(Utils::getSketchImg(rgb888, false), reference));
        QCOMPARE(rgb888, rgb888Copy);  // the caller's picture is untouched
        QVERIFY(sameSketch(Utils::getSketchImg(picture.convertToFormat(QImage::Format_ARGB32), false), reference));
        // A palette picture is read by its colours, not its palette indices.
        QVERIFY(sameSketch(Utils::getSketchImg(picture.convertToFormat(QImage::Format_Indexed8), false), reference));
        QVERIFY(blackPixels(Utils::getSketchImg(filled({8, 8}, Qt::white, QImage::Format_Grayscale8), false)) == 0);
        QVERIFY(blackPixels(Utils::getSketchImg(filled({8, 8}, Qt::black, QImage::Format_RGB16), false)) == 64);
    }

    void picturesWithoutASketch()
    {
        // Under 4 x 4 or null: no sketch, and no exception out of OpenCV.
        for (const QSize size : {QSize(3, 3), QSize(3, 100), QSize(100, 2), QSize(1, 1)}) {
            QVERIFY(Utils::getSketchImg(filled(size, Qt::gray), false).isNull());
            QVERIFY(Utils::getSketchImg(filled(size, Qt::gray, QImage::Format_Indexed8), true).isNull());
        }
        QVERIFY(Utils::getSketchImg(QImage(), false).isNull());
    }
};

QTEST_GUILESS_MAIN(SketchTest)
#include "sketchTest.moc"
