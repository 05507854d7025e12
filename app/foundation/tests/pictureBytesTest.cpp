// The utility library's pictures in memory against the toolkit's own codecs: PNG and BMP images
// the toolkit writes (as the picture editor and the page thumbnails hand them over) decode to
// the toolkit's pixels, and the PNG the library writes loads in the toolkit unchanged.
#include "appTestMain.h"

#include "utils/image.h"

#include <QBuffer>
#include <QImage>

namespace {

// Pixels that differ from their neighbours, so that the encoder's row filters vary.
QImage pattern(QImage::Format format, int w, int h)
{
    // The 0xFF mask keeps every channel within a byte, alpha included, so most pixels are partly
    // transparent. Pixel (1,0) gets 37,1,7,29 and pixel (0,1) gets 11,91,7,3.
    QImage img(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgba((x * 37 + y * 11) & 0xFF, (y * 91 + x) & 0xFF, (x ^ y) * 7 & 0xFF, (x * 29 + y * 3) & 0xFF));
    // The index runs over the five table entries and wraps, so it never leaves the table: row 0
    // starts 0,1,2,3,4,0 and row 1 starts 2,3,4,0,1. Entries 2 and 3 carry alpha 128 and 0, so a
    // decoder has to apply the palette's transparency as well as its colours.
    if (format == QImage::Format_Indexed8) {
        QImage indexed(w, h, QImage::Format_Indexed8);
        indexed.setColorTable({qRgba(0, 0, 0, 255), qRgba(255, 128, 0, 255), qRgba(10, 20, 30, 128), qRgba(0, 0, 255, 0),
                               qRgba(200, 200, 200, 255)});
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                indexed.setPixel(x, y, uint((x + 2 * y) % 5));
        return indexed;
    }
    if (format == QImage::Format_RGBA64 || format == QImage::Format_Grayscale16) {
        // 16-bit samples that are 8-bit values times 257, so that every reduction to 8 bits agrees.
        QImage deep(w, h, QImage::Format_RGBA64);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Multiplying by 257 repeats the byte in both halves of the sample: 200 becomes
                // 51400, which is 200 again whether it is divided by 257 or shifted right by 8.
                const QRgb c = img.pixel(x, y);
                deep.setPixelColor(x, y, QColor::fromRgba64(QRgba64::fromRgba64(qRed(c) * 257, qGreen(c) * 257, qBlue(c) * 257, qAlpha(c) * 257)));
            }
        if (format == QImage::Format_Grayscale16) {
            QImage gray(w, h, QImage::Format_Grayscale16);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    reinterpret_cast<quint16*>(gray.scanLine(y))[x] = quint16(((x * 13 + y * 5) & 0xFF) * 257);
            return gray;
        }
        return deep;
    }
    // Threshold dithering matters for the 1-bit format: each pixel turns black or white by its own
    // brightness, with no error spread to its neighbours.
    return img.convertToFormat(format, Qt::ThresholdDither);
}

// Returns the complete file as bytes. A failed write ends the program through qFatal, because
// QVERIFY contains a plain return and cannot stand in a function that returns a value.
QByteArray encoded(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!img.save(&buffer, format))
        qFatal("the toolkit did not write %s", format);
    return bytes;
}

// The first pixel where the two pictures differ, or an empty text.
QString firstDifference(const utils::Image& mine, const QImage& theirs, bool opaque)
{
    // The sizes are compared first, so the loops below stay inside both pictures.
    if (int(mine.width()) != theirs.width() || int(mine.height()) != theirs.height())
        return QStringLiteral("size %1x%2").arg(mine.width()).arg(mine.height());
    for (int y = 0; y < theirs.height(); ++y)
        for (int x = 0; x < theirs.width(); ++x) {
            const utils::rgba_t p = mine.pixel(uint32_t(x), uint32_t(y));
            const QRgb q = theirs.pixel(x, y);
            // For a format without alpha the decoded picture must be opaque everywhere, whatever
            // alpha the source had; the colours are still compared with the source's.
            const int alpha = opaque ? 255 : qAlpha(q);
            if (p.r != qRed(q) || p.g != qGreen(q) || p.b != qBlue(q) || p.a != alpha)
                return QStringLiteral("(%1,%2): %3,%4,%5,%6 for %7,%8,%9,%10")
                    .arg(x).arg(y).arg(p.r).arg(p.g).arg(p.b).arg(p.a).arg(qRed(q)).arg(qGreen(q)).arg(qBlue(q)).arg(alpha);
        }
    return QString();
}

}  // namespace

class PictureBytesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs a pixel format, which decides how the toolkit encodes the picture, with the
    // codec. The format travels as an int and is cast back in the test.
    void toolkitImagesDecode_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<QByteArray>("codec");
        QTest::newRow("PNG 8-bit RGBA") << int(QImage::Format_ARGB32) << QByteArray("PNG");
        QTest::newRow("PNG 8-bit RGB") << int(QImage::Format_RGB32) << QByteArray("PNG");
        QTest::newRow("PNG 8-bit gray") << int(QImage::Format_Grayscale8) << QByteArray("PNG");
        QTest::newRow("PNG palette with transparency") << int(QImage::Format_Indexed8) << QByteArray("PNG");
        QTest::newRow("PNG 1 bit") << int(QImage::Format_Mono) << QByteArray("PNG");
        QTest::newRow("PNG 16-bit RGBA") << int(QImage::Format_RGBA64) << QByteArray("PNG");
        QTest::newRow("PNG 16-bit gray") << int(QImage::Format_Grayscale16) << QByteArray("PNG");
        QTest::newRow("BMP from RGBA (24 bits)") << int(QImage::Format_ARGB32) << QByteArray("BMP");
        QTest::newRow("BMP palette (4 bits for five colours)") << int(QImage::Format_Indexed8) << QByteArray("BMP");
        QTest::newRow("BMP 1 bit") << int(QImage::Format_Mono) << QByteArray("BMP");
    }
    void toolkitImagesDecode()
    {
        QFETCH(int, format);
        QFETCH(QByteArray, codec);
        // A width of 37 leaves rows that do not end on a storage boundary: 24-bit BMP rows take
        // 111 bytes and are padded to 112, and a 1-bit row uses only five bits of its last byte.
        const QImage source = pattern(QImage::Format(format), 37, 13);
        const QByteArray bytes = encoded(source, codec.constData());
        // The image starts as a single pixel, so reading must replace its size too; otherwise
        // firstDifference reports the size.
        auto img = utils::Image::makeImage(1, 1, utils::Color::Transparent);
        QCOMPARE(int(img->readFromMemory(bytes.constData(), static_cast<unsigned long>(bytes.size()))), 0);
        // A BMP keeps no alpha: the toolkit writes the colours only.
        const QString difference = firstDifference(*img, source, codec == "BMP");
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    // The opposite direction: the library encodes and the toolkit decodes. PNG keeps alpha, so all
    // four channels are compared.
    void writtenPngLoadsInTheToolkit()
    {
        auto img = utils::Image::makeImage(29, 7, utils::Color::Transparent);
        // The factors keep every channel within a byte at this size: the last pixel (28,6) gets
        // 252,240,34,230, so no value wraps.
        for (uint32_t y = 0; y < img->height(); ++y)
            for (uint32_t x = 0; x < img->width(); ++x)
                img->setPixel(x, y, utils::rgba_t{uint8_t(x * 9), uint8_t(y * 40), uint8_t(x + y), uint8_t(x * 8 + y)});
        // The string holds binary data with zero bytes in it, so it is handed on with its length,
        // not as C text.
        const std::string png = img->writeToMemory(".png");
        QImage loaded;
        QVERIFY(loaded.loadFromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "png"));
        const QString difference = firstDifference(*img, loaded.convertToFormat(QImage::Format_ARGB32), false);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
};

APP_TEST_MAIN(PictureBytesTest)
#include "pictureBytesTest.moc"
