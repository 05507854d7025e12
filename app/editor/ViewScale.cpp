// Real size of a canvas view's screen.
#include "ViewScale.h"

#include <QWidget>

namespace ternvale {

namespace {
constexpr double kMmPerInch = 25.4;
// Resolutions outside this range come from screens that report no or a made-up size.
constexpr double kMinBelievableDpi = 48;
constexpr double kMaxBelievableDpi = 600;
constexpr double kFallbackDpi = 96;
}  // namespace

double realSizePixelsPerMm(const QWidget* widget)
{
    double dpi = widget ? widget->physicalDpiX() : 0;
    if (dpi < kMinBelievableDpi || dpi > kMaxBelievableDpi)
        dpi = widget ? widget->logicalDpiX() : 0;
    if (dpi < kMinBelievableDpi || dpi > kMaxBelievableDpi)
        dpi = kFallbackDpi;
    return dpi / kMmPerInch;
}

}  // namespace ternvale
