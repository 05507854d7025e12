// The application's one main window: the document tab area in the middle, the tool column on
// the left, the top strip for the edit tool bar, the right panel (marking settings and marking
// panel behind a draggable split bar), the hidden tool bars that hold the main actions, and the
// wiring between them, the SDK event sink and the shortcut manager. Panels of other folders hear
// the window through its signals; commands travel as MainAct ids (MainAct.h).
//
// Sources: MainWindow.cpp (assembly and start-up), MainWindowActions.cpp (actions, enable rules,
// recent files through RecentFiles, snapping, view bits), MainWindowCommands.cpp (the two action
// slots and the settings applied at start-up; the window's own commands are MainCommands),
// MainWindowDrawTool.cpp (the draw tool column, the node-edit bar, the exit road and the login
// gate, handed to DrawToolColumn, NodeEditBar, ExitRoad and LoginGate), MainWindowState.cpp
// (window state, the document area and shortcut wiring), MainWindowMaterials.cpp (material names
// of the preset pens). The right panel and its split bar are RightPanel.
#pragma once

#include "ActionHost.h"
#include "LoginGate.h"
#include "MainAct.h"
#include "MainCommands.h"
#include "editor/ToolType.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/UserPermission.h"
#include "widgets/ActionSet.h"

#include "transfer/devPar.h"

#include <QList>
#include <QMainWindow>
#include <QSharedPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CAction;
class CPenMgrDock;
class DeviceStatus;
class DocScene;
class DocViewDock;
class DrawToolColumn;
class ExitRoad;
class MarkMgrDlgYvo;
class MarkSet;
class NodeEditBar;
class Scene;
class ObjListDock;
class QovPenArray;
class RightPanel;
struct QovSysParam;
class QMenu;
class QPrinter;
class QToolBar;
class RecentFiles;
class SingleInstance;
class TopEditTool;
class StatusDock;
class UiParam;

using DocSceneHandle = QSharedPointer<DocScene>;

namespace Ui {
class MainWindow;
}

class MainWindow : public QMainWindow, public CUiPropertyObj, public MainCommands::Host, public ActionHost {
    Q_OBJECT
public:
    // The one main window, made on the first call (form, style, title and the single-instance
    // server); the rest is built by initialize().
    static MainWindow* instance();
    ~MainWindow() override;

    // Builds the panels, tool bars and connections; called once before the first show.
    void initialize();

    // --- geometry helpers of the start-up ---
    QRect mainGeometry() const { return frameGeometry(); }
    void moveMainGeometry(const QPoint& pos);
    void setMainGeometry(const QRect& rect);
    bool isMaxWindow() const { return isMaximized(); }

    // --- accessors ---
    DocViewDock* docViewDock() const;
    // The material parameters window, made (and filled) the first time it is asked for.
    CPenMgrDock* penMgrWidget() const override;
    MarkSet* markSet() const override { return m_markSet; }
    MarkMgrDlgYvo* markPanel() const override { return m_markPanel; }
    QWidget* rightPanel() const;
    QMenu* recentMenu() const;
    DocSceneHandle currentDoc() const { return m_currentDoc; }
    DeviceStatus* deviceStatus() const { return m_deviceStatus; }
    TopEditTool* topEditTool() const { return m_topEditTool; }
    StatusDock* statusDock() const { return m_statusDock; }
    ObjListDock* objListDock() const { return m_objListDock; }

    // --- actions (built from ActionSet records, found again by their id) ---
    CAction* addToolActionWithSlot(QWidget* widget, ActionSet set, const QObject* receiver, const char* slot,
                                   bool visible) override;
    CAction* addToolAction(QWidget* bar, ActionSet set);
    CAction* addMenuActionWithSlot(QMenu* menu, ActionSet set, const QObject* receiver, const char* slot) override;
    CAction* addMenuAction(QMenu* menu, ActionSet set);
    static CAction* toolAction(MainAct id, QWidget* bar);
    static CAction* menuAction(MainAct id, QMenu* menu);
    // inToolBars: the hidden tool bars, then the draw tool bar; otherwise the form's menus.
    CAction* mainAction(MainAct id, bool inToolBars = true) const;
    void setMainActionEnabled(MainAct id, bool enabled, bool inToolBars = true);
    // Enables the hidden tool bars' actions from the current document and its selection.
    void updateObjList();

    // What the enable rules read of a document scene and its selection.
    struct SelectionState {
        bool hasDoc = false;
        int count = 0;  // selected objects without the locked ones
        bool anyGroup = false;
        bool anyVisible = false;
        bool anyHidden = false;
        bool anyLocked = false;  // among all selected objects
        bool anyUnlocked = false;
        bool canUndo = false;
        bool canRedo = false;
        bool pasteable = false;
    };
    static SelectionState selectionState(const DocSceneHandle& scene);
    // Every action of the rules with whether it is enabled in that state.
    static std::vector<std::pair<MainAct, bool>> enableRules(const SelectionState& state);
    // Whether the editing clipboard holds something to paste; installed by whoever owns the
    // clipboard. Without one, Paste stays disabled.
    static void setPasteableProbe(std::function<bool()> probe);

    // --- recently used files (UiParam historyDocuments, newest first) ---
    void setRecentlyFiles(std::vector<std::string> files, bool store);

    // --- grid snapping and view bits ---
    void setSnapGrid(bool on, bool store);
    bool isSnapGrid() const;
    // The canvas context menu's entries the scenes hand on (ToolRegistryLink::signal_contextCommand):
    // the clipboard, tracing pictures into vectors, the view's centring and grid snapping.
    void runCanvasContextCommand(int command, Scene* scene);
    void loadUiConfig();
    void saveUiConfig() {}
    void setViewState(int state);
    void setStateStatus(const UiParam&) {}

    // --- draw tool column (DrawToolColumn) ---
    // The bar of canvas tools again in the current language, in place of the old one.
    void rebuildDrawTool();
    QWidget* drawToolBar() const;
    QAction* pdfToolAction() const;
    // Opens the windows of the AI (Tool_AiPainting) and online gallery (Tool_Gallery) tools;
    // installed by whoever builds the online part. Without one those tools do nothing.
    static void setToolWindowOpener(std::function<void(int tool)> opener);
    // Runs once the user's exit is confirmed, before the open documents are recorded: the online
    // part closes its start-page web views there.
    static void setExitCleanup(std::function<void()> cleanup);

    // --- login gate (LoginGate) ---
    // Whether the current user holds the right; when not, the login dialog asks for a user who
    // does. Asked at every entry, so a logout takes the right away again.
    bool loginJudge(PermissionType right);
    // The same for a dialog whose pages each guard their own right: any one of them will do.
    bool loginJudgeAny(std::initializer_list<PermissionType> rights) override;
    // Runs the login dialog modally; replaced by tests.
    using LoginRunner = LoginGate::Runner;
    static void setLoginRunner(LoginRunner runner);

    // --- dialogs of other folders, installed by their builders ---
    // The system settings dialog and the About box; without one the actions do nothing.
    static void setSystemSettingDialog(std::function<void(MainWindow*)> run);
    static void setAboutDialog(std::function<void()> run);
    // The rotary marking dialogs of ids 71 to 73, with the window as their parent.
    static void setRotaryMarkingDialog(std::function<void(int id, MainWindow*)> run);

    // --- settings ---
    // After a controller-configuration dialog: the panels re-read the parameters.
    void ConfigParam_Save();
    void setAutoTimer(bool start, int* minutes);
    const QTimer& autoSaveTimer() const { return m_autoSaveTimer; }
    void systemSetting();
    // What an accepted system settings dialog changes: the UI settings (written to their
    // file), the views, the paste step, the auto-save timer and the system block of set 0.
    void applySystemSettings(const UiParam& settings, const QovSysParam& system);
    // The work area of every document view from the galvo field of parameter set 0.
    void setDocViewWorkArea() override;

    // --- exit road (ExitRoad) ---
    bool confirmExitApp();
    bool exitApp();
    // The process is being stopped (SIGTERM, SIGINT) without the exit road: the open documents
    // are recorded for the next start and the SDK shut down, asking nothing. Does nothing once
    // the exit road has run.
    void quitWithoutQuestions();

    // The relief window is not part of this application: these hooks do nothing.
    void Show3DEmbossWindow(const QString&) {}
    void Close3DEmbossWindow() {}

    // Material names of the first sixteen pens of parameter set 0 (run by initialize()).
    static void InitMaterialParam();
    // The naming rule on one pen table; true when it renamed a pen.
    static bool applyMaterialNames(QovPenArray& pens);

    // The application's scratch folder ("temp" in the SDK's per-user project folder), emptied
    // at every start.
    static QString tempFolder();
    // The right panel's starting width (RightPanel::startWidth).
    static int rightPanelWidth(int stored, double initialEm, int windowWidth, int em);

    void notifyLanguage() override;

signals:
    // The document tab area's current tab changed (null: no document is current).
    void signal_currentDoc_changed(DocSceneHandle doc);
    void signal_mainAct(int act);
    void signal_othersAct(int act);
    void signal_docOpen(QString filePath);
    void signal_saveDoc(DocSceneHandle doc);
    void signal_saveDocAs(DocSceneHandle doc, QString filtPath);
    void signal_setMaterialDlgVisible(bool isShow);
    void signal_setPdfDlgVisible(bool isShow);

public slots:
    // Puts the path first in the recently used files (the document area calls it after a
    // document was opened from a file or saved under a new name).
    void addRecentlyFile(std::string path);
    void slot_mainAct();
    void slot_othersAct();
    void slot_currentDoc_changed(DocSceneHandle doc);
    void onLogicalDotsPerInchChanged(qreal dpi);
    void slot_docChanged(QString id);
    void slot_viewChanged();
    void slot_systemSetting();
    void slot_about();
    // The online services report the signed-in account (token, name, picture address); the
    // top edit tool bar shows the name and the picture.
    void slot_setToken_toUI(QString token, QString name, QString photo);
    void slot_autoSave();
    // The pens saved in the pen manager reach the open documents and the objects that use them.
    void slot_signal_pen_changed();
    void slot_signale_mainAct(int act);
    void slot_exit_app();
    void slot_devFlameStatus(DevPar dev, bool alarm);
    void slot_gpio_changed(DevPar, int, uint64_t) {}
    void onNotifyLanguage();
    void slot_On3DEmbossNotify(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void installPanelHooks();
    explicit MainWindow(QWidget* parent = nullptr);
    QWidget* commandParent() override { return this; }
    MainWindow* commandWindow() override { return this; }

    void buildRightPanel();
    void buildActionToolBars();
    void forgetMenuAction(CAction* action) override;
    using HiddenActions = std::vector<std::pair<int, const char*>>;
    // Actions the window finds by id and never shows in a bar: kept in a hidden plain widget,
    // which makes no button for them.
    QWidget* addHiddenActions(const char* name, const HiddenActions& actions);
    // The sort bar: a tool bar the sort command shows.
    QToolBar* addHiddenToolBar(const HiddenActions& actions);
    void addActionsTo(QWidget* holder, const HiddenActions& actions);
    void connectSignals();
    void connectShortcuts();
    void initializeDocArea();
    void showRecentFilesOnStartPage(const std::vector<std::string>& files);
    void applyViewStyle(const UiParam& settings) override;
    void openCommandLineFile();
    void prepareTempFolder();
    void showForSecondStart();

    std::unique_ptr<Ui::MainWindow> ui;
    // The commands the window carries out itself (configuration dialogs, language, view bits).
    std::unique_ptr<MainCommands> m_commands;
    // The left column's bars, the exit road and the login gate; made with the form.
    std::unique_ptr<DrawToolColumn> m_drawTools;
    std::unique_ptr<NodeEditBar> m_nodeEdit;
    std::unique_ptr<ExitRoad> m_exit;
    std::unique_ptr<LoginGate> m_login;
    SingleInstance* m_localServer = nullptr;
    // The right panel behind its split bar; made by initialize().
    std::unique_ptr<RightPanel> m_rightPanel;
    QWidget* m_editToolBar = nullptr;
    QWidget* m_zoomToolBar = nullptr;
    QWidget* m_alignToolBar = nullptr;
    QWidget* m_selectToolBar = nullptr;
    QToolBar* m_sortToolBar = nullptr;
    MarkSet* m_markSet = nullptr;
    TopEditTool* m_topEditTool = nullptr;
    DeviceStatus* m_deviceStatus = nullptr;
    StatusDock* m_statusDock = nullptr;
    ObjListDock* m_objListDock = nullptr;
    mutable CPenMgrDock* m_penMgrDock = nullptr;
    MarkMgrDlgYvo* m_markPanel = nullptr;
    std::unique_ptr<RecentFiles> m_recentFiles;
    DocSceneHandle m_currentDoc;
    QMetaObject::Connection m_docChangedConnection;
    QTimer m_autoSaveTimer;
    QMetaObject::Connection m_pdfOpenConnection;
    QList<CAction*> m_menuActions;
};
