// Flood fill over the colour channels (4-connected, fixed range around the seed), cleared in
// the image through the fill's mask.
#include "WatermarkTool.h"

#include "MyQGraphicsView.h"

#include <QDebug>
#include <QGraphicsScene>

#include <opencv2/imgproc.hpp>

#include <vector>

void WatermarkTool::Init(QGraphicsScene* scene, QGraphicsView* view, const QImage& image)
{
    _scene = scene;
    _view = view;
    _img = image;
}

void WatermarkTool::MouseDown(QPoint pos, QPoint, Qt::MouseButtons buttons)
{
    if (buttons != Qt::LeftButton)
        return;
    qDebug() << "Qt::MouseButton::LeftButton:" << pos;
    if (pos.x() < 0 || pos.y() < 0 || pos.x() >= _img.width() || pos.y() >= _img.height() ||
        qAlpha(_img.pixel(pos)) == 0)
        return;
    if (_img.format() != QImage::Format_ARGB32)
        _img = _img.convertToFormat(QImage::Format_ARGB32);

    // Bytes blue, green, red, alpha; the alpha is not compared.
    const cv::Mat bgra(_img.height(), _img.width(), CV_8UC4, const_cast<uchar*>(_img.constBits()),
                       size_t(_img.bytesPerLine()));
    std::vector<cv::Mat> channels;
    cv::split(bgra, channels);
    channels.pop_back();
    cv::Mat bgr;
    cv::merge(channels, bgr);

    const int t = int(m_tolerance);
    cv::Mat mask = cv::Mat::zeros(_img.height() + 2, _img.width() + 2, CV_8UC1);
    const int flags = 4 | (127 << 8) | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY;
    cv::floodFill(bgr, mask, cv::Point(pos.x(), pos.y()), cv::Scalar(255, 255, 255, 0), nullptr,
                  cv::Scalar(t, t, t, 0), cv::Scalar(t, t, t, 0), flags);

    for (int y = 0; y < _img.height(); ++y) {
        const uchar* marks = mask.ptr<uchar>(y + 1) + 1;
        auto* line = reinterpret_cast<QRgb*>(_img.scanLine(y));
        for (int x = 0; x < _img.width(); ++x)
            if (marks[x] != 0)
                line[x] = 0;
    }
    if (auto* view = dynamic_cast<MyQGraphicsView*>(_view))
        view->RefreshImg(_img, false);
    if (_scene != nullptr)
        _scene->update();
}
