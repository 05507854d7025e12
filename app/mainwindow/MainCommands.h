// The commands the main window carries out itself rather than handing them to the document
// area: the language, the grid and ruler toggles, the controller configuration dialogs with what
// must follow an accepted one, the nine-point field correction and the rotary marking dialogs.
#pragma once

#include "foundation/UserPermission.h"

#include <functional>
#include <initializer_list>

class CPenMgrDock;
class MainWindow;
class MarkMgrDlgYvo;
class MarkSet;
class QWidget;
class UiParam;

class MainCommands {
public:
    // What the commands reach of the window they serve; the panels are null until it built them.
    class Host {
    public:
        virtual ~Host() = default;
        // The parent of the dialogs, and the window the rotary dialogs are given.
        virtual QWidget* commandParent() = 0;
        virtual MainWindow* commandWindow() = 0;
        // Whether the current user holds one of the rights, after a login when not.
        virtual bool loginJudgeAny(std::initializer_list<PermissionType> rights) = 0;
        virtual CPenMgrDock* penMgrWidget() const = 0;
        virtual MarkSet* markSet() const = 0;
        virtual MarkMgrDlgYvo* markPanel() const = 0;
        // Every document view shows the settings' grid, ruler and colours.
        virtual void applyViewStyle(const UiParam& settings) = 0;
        // The document views' work area from the galvo field of parameter set 0.
        virtual void setDocViewWorkArea() = 0;
    };

    explicit MainCommands(Host& host);
    MainCommands(const MainCommands&) = delete;
    MainCommands& operator=(const MainCommands&) = delete;

    // An id of the window's other actions (the top tool bar's menus): true when it goes on to
    // the document area and the panels, false when it ends here (a language choice, a cancelled
    // parameter-set dialog).
    bool runOthers(int id, bool checked);
    // The grid or ruler switched on or off: kept in the UI settings and shown by every view.
    void applyViewToggle(int id, bool checked);
    void fitCorrection();
    // After a controller-configuration dialog: the panels re-read the parameters.
    void afterConfiguration();

    // The rotary marking dialogs of ids 71 to 73, with the window as their parent; installed by
    // whoever builds them. Without one those ids do nothing here.
    using RotaryDialogRunner = std::function<void(int id, MainWindow*)>;
    static void setRotaryMarkingDialog(RotaryDialogRunner run);

private:
    // False when the dialog was cancelled (the id is then not handed on).
    bool parameterSetDialog(int set);
    void setRedOutlineFromSetZero();

    Host& m_host;
};
