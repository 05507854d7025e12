// Installs this folder's dialogs where the panels beneath ask for them: the manual jog of the
// marking settings panel and the extension-axis configuration of the axis property page. The
// main window calls it once at start-up, with the refresh of its document views' work area.
#pragma once

#include <functional>

class DocScene;
class QWidget;

namespace axismark {

void installAxisMarkHooks(std::function<void()> refreshWorkArea);

// The main window's current document scene, which the rotary marking dialogs mark.
void setRotaryMarkSceneSource(std::function<DocScene*()> currentScene);

// Runs the rotary marking dialog of a main-window action (71 angle, 72 split, 73 text) until it
// closes; the split dialog previews `currentScene`. False for any other action.
bool runRotaryMarkDialog(int action, QWidget* mainWindow, DocScene* currentScene);

}  // namespace axismark
