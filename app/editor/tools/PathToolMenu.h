// The menu a right click opens while a polyline or curve is drawn: close it, finish it open
// or cancel it.
#pragma once

class QPoint;
class QWidget;

namespace path_tool_menu {

enum Choice : int { Choice_None = -1, Choice_Closed = 0, Choice_Finished = 1, Choice_Cancel = 2 };

// Runs the menu at a global position; Choice_None when it is dismissed.
Choice ask(QWidget* parent, const QPoint& at);

}  // namespace path_tool_menu
