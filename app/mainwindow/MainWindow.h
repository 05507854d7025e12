// The application's main window. For now the frame the start-up needs: the single window of the
// process, its placement, and the answer to a second start (it shows itself maximised); the
// panels, docks, menus and tool bars come with the workspace.
#pragma once

#include <QMainWindow>

class SingleInstance;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // The one main window, made on the first call; it then listens for second starts.
    static MainWindow* instance();

    void moveMainGeometry(const QPoint& pos);
    // The window's normal geometry (what it returns to from maximised).
    void setMainGeometry(const QRect& rect);
    // Registers the window as the parent and bound of the application's dialogs.
    void initialize();

private:
    MainWindow();

    void showForSecondStart();

    SingleInstance* m_singleInstance = nullptr;
};
