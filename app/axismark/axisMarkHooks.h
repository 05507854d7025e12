// Installs this folder's dialogs where the panels beneath ask for them: the manual jog of the
// marking settings panel and the extension-axis configuration of the axis property page. The
// main window calls it once at start-up, with the refresh of its document views' work area.
#pragma once

#include <functional>

namespace axismark {

void installAxisMarkHooks(std::function<void()> refreshWorkArea);

}  // namespace axismark
