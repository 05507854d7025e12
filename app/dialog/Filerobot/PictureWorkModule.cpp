// The picture module: the canvas's effects and the picture editor's filters behind the program's
// PictureWorkModule interface, on OpenCV. The program loads this file at its first picture effect
// and never links it.
#include "canvas/PictureWork.h"
#include "canvas/pictureMat.h"
#include "pictureFilters.h"

#include <QDebug>

#include <opencv2/core.hpp>

namespace {

// An OpenCV failure is reported in the log and the effect gives what it gives for a picture it
// cannot read; nothing of OpenCV's errors crosses into the program.
template <class Result, class Work>
Result guarded(const char* what, Work work)
{
    try {
        return work();
    } catch (const cv::Exception& e) {
        qWarning().noquote() << what << "failed:" << e.what();
        return Result();
    }
}

class OpenCvPictureWork : public PictureWorkModule {
public:
    QImage dotEffect(const QImage& picture) override
    {
        return guarded<QImage>("dot effect", [&] { return picture_mat::dotEffect(picture); });
    }
    QImage greyDotEffect(const QImage& picture) override
    {
        return guarded<QImage>("dot effect", [&] { return picture_mat::greyDotEffect(picture); });
    }
    QImage sketch(const QImage& picture, bool invert) override
    {
        return guarded<QImage>("sketch", [&] { return picture_mat::sketch(picture, invert); });
    }
    std::vector<QImage> filters(const QImage& picture) override
    {
        return guarded<std::vector<QImage>>("filters", [&] { return picture_filters::filters(picture); });
    }
    void clearFilled(QImage& picture, QPoint seed, int tolerance) override
    {
        guarded<bool>("magic wand", [&] {
            picture_filters::clearFilled(picture, seed, tolerance);
            return true;
        });
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) PictureWorkModule* ternvale_picture_work()
{
    static OpenCvPictureWork module;
    return &module;
}
