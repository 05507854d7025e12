// The online part of the main window: the start page of the document area, the AI painting and
// online gallery windows of the draw tool bar, the personal-centre page behind the account
// display and the account reports of the embedded pages and of the start-up account query.
// Installed by the executable only, so that the window's own tests run without the web engine.
#pragma once

class MainWindow;

// Before the main window is initialised: its document area makes the start page through these.
void installOnlineHooks();
// Once the window is up: asks the account service who the stored login belongs to.
void startAccountQuery(MainWindow* window);
