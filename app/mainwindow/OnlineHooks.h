// The online part of the main window: the AI painting and online gallery windows of the draw
// tool bar, the personal-centre page behind the account display, the account reports of the
// embedded pages and of the start-up account query. Installed by the executable only, so that
// the window's own tests run without the web engine.
#pragma once

class MainWindow;

void installOnlineHooks(MainWindow* window);
