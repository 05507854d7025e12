// What 100 % means on a canvas view: the page at its real size, one millimetre of the scene on
// one millimetre of the screen the view is on.
#pragma once

class QWidget;

namespace ternvale {

// Pixels per millimetre of the widget's screen: its physical resolution when the screen reports
// a believable one, else its logical resolution (screens without a size, virtual displays).
double realSizePixelsPerMm(const QWidget* widget);

}  // namespace ternvale
