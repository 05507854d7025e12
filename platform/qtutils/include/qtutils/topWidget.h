// The application's main window, found among the top-level widgets.
#pragma once

class QWidget;

namespace ternvale {

// The first top-level QMainWindow, or null before there is one.
QWidget* GetTopWidget();

}  // namespace ternvale
