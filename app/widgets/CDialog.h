// Base class of the application's dialogs: the theme style sheet by class name, the geometry
// kept in uicache.ini under a name the subclass chooses, the Escape rule and the standard
// window-flag sets.
#pragma once

#include "foundation/CUiPropertyObj.h"

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class CDialog : public QDialog, public CUiPropertyObj {
    Q_OBJECT
public:
    // A non-empty configName restores the saved geometry 50 ms after construction, or when the
    // dialog is first shown if that comes earlier, and saves it again when it has changed at
    // close or destruction.
    CDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = defaultWindowFlags(),
            const QString& configName = QString());
    ~CDialog() override;

    // Title, close button, no other buttons.
    static Qt::WindowFlags defaultWindowFlags();
    // The same without the close button.
    static Qt::WindowFlags withoutColseWindowFlags();

    // Writes "x,y,width,height" (frame position, client size) under the configuration name.
    virtual void saveUiConfig();
    // Restores the saved geometry, kept inside the main window (the screen while there is none)
    // and no higher than the parent.
    virtual void loadUiConfig();
    // Saves when position or size changed since the last save or restore.
    void checkGeometry();
    // Sets the class name of the most derived class as property name and applies its sheet.
    void setupStyleSheet();

    // The window over which status boxes are placed; none unless set.
    static void setMainWindow(QWidget* mainWindow);
    // A box of 300 x 120 design pixels centred over the main window, one box height above its
    // bottom edge; the null rectangle without a main window.
    static QRect specifyStatusGemeotry();
    static void specifyStatusGemeotry(QDialog* dialog);

    bool isExecuted() const { return m_bExec; }
    // Escape closes the dialog as it does one run by exec(), for a window shown modal by show().
    void markClosableByEscape() { m_bExec = true; }

    // A restore still pending runs before the window appears.
    void setVisible(bool visible) override;

public slots:
    // Marks the dialog as modal for the Escape rule, then runs it.
    int exec() override;
    void objectDestroyed(QObject* object);

protected:
    // Escape closes the dialog only when it runs under exec(); shown with show() it stays.
    void keyPressEvent(QKeyEvent* event) override;
    // Saves a changed geometry; closing through the title bar does not reject the dialog.
    void closeEvent(QCloseEvent* event) override;

private:
    // Takes the geometry before the restore as the last saved one, then restores.
    void restoreOnce();

    bool m_bExec = false;
    bool m_restorePending = false;
    QString m_configName;
    QSize m_lastSize{-1, -1};
    QPoint m_lastPos{0, 0};

    static QWidget* s_pMainWindow;
};
