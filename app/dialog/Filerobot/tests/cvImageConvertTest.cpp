// The matrix-to-image conversion of the picture editor gives what a lossless PNG round trip
// through the image codecs gives: same size, format and pixels, for each channel layout.
#include "dialog/Filerobot/cvImageConvert.h"

#include <QtTest>

#include <opencv2/imgcodecs.hpp>

#include <vector>

namespace {

// Each byte of the matrix a different value, so that a swapped or shifted channel shows.
cv::Mat patterned(int rows, int cols, int type)
{
    cv::Mat mat(rows, cols, type);
    int value = 7;
    for (int y = 0; y < mat.rows; ++y) {
        uchar* row = mat.ptr<uchar>(y);
        for (size_t i = 0; i < size_t(mat.cols) * mat.elemSize(); ++i) {
            row[i] = uchar(value);
            value = (value * 31 + 11) % 256;
        }
    }
    return mat;
}

QImage throughPng(const cv::Mat& mat)
{
    std::vector<uchar> png;
    if (!cv::imencode(".png", mat, png))
        return QImage();
    QImage image;
    image.loadFromData(png.data(), int(png.size()), "png");
    return image;
}

}  // namespace

class CvImageConvertTest : public QObject {
    Q_OBJECT
private slots:
    void matrixAsImage_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("blue, green, red, alpha") << int(CV_8UC4) << 5 << 7;
        QTest::newRow("blue, green, red") << int(CV_8UC3) << 6 << 3;
        QTest::newRow("grey") << int(CV_8UC1) << 4 << 9;
        QTest::newRow("one pixel") << int(CV_8UC4) << 1 << 1;
    }
    void matrixAsImage()
    {
        QFETCH(int, type);
        QFETCH(int, rows);
        QFETCH(int, cols);
        const cv::Mat mat = patterned(rows, cols, type);
        const QImage expected = throughPng(mat);
        QVERIFY(!expected.isNull());
        const QImage image = CvMatToQImageByPng(mat);
        QCOMPARE(image.size(), expected.size());
        QCOMPARE(image.format(), expected.format());
        QCOMPARE(image, expected);
    }

    // A region of a larger matrix: rows are further apart than the region is wide.
    void regionOfALargerMatrix()
    {
        const cv::Mat whole = patterned(8, 10, CV_8UC4);
        const cv::Mat region = whole(cv::Rect(2, 1, 5, 6));
        QCOMPARE(CvMatToQImageByPng(region), throughPng(region.clone()));
    }

    void emptyOrUnsupportedMatrixGivesNullImage()
    {
        QVERIFY(CvMatToQImageByPng(cv::Mat()).isNull());
        QVERIFY(CvMatToQImageByPng(cv::Mat(3, 3, CV_32FC1, cv::Scalar(0.5))).isNull());
    }
};

QTEST_GUILESS_MAIN(CvImageConvertTest)
#include "cvImageConvertTest.moc"
