// The operator's side of the SDK's keyboard-input request: the event sink asks through the
// application's input box, placed where status boxes stand over the main window, and shows
// why an entry was refused in a message box. Both may be raised from the SDK's threads.
#pragma once

class QWidget;

// Installs the input and message boxes in the event sink; mainWindow is their parent.
void installKeyboardInputDialogs(QWidget* mainWindow);
