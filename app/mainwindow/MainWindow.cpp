// The main window's assembly: the constructor (form, style, title, single-instance server) and
// initialize(), which builds the panels, the right panel, the action tool bars and the wiring.
#include "MainWindow.h"
#include "RecentFiles.h"

#include "axismark/JMParamDlg.h"
#include "axismark/axisMarkHooks.h"
#include "deviceconfig/ConfigParamDlg.h"
#include "deviceconfig/ConfigRedLight.h"
#include "deviceconfig/calibrationDialogs.h"
#include "devicestore/AboutDialog.h"
#include "devicestore/FcousStatusDlg.h"

#include "DocViewDock.h"
#include "DrawToolColumn.h"
#include "ExitRoad.h"
#include "MainWindowClientArea.h"
#include "NodeEditBar.h"
#include "ObjListDock.h"
#include "PictureOnFirstUse.h"
#include "RightPanel.h"
#include "SingleDeviceFinderManage.h"
#include "StatusDock.h"
#include "TopEditTool.h"
#include "devicesettings/DeviceSettings.h"
#include "devicestore/DeviceStatus.h"
#include "devicestore/FindDevice.h"
#include "devicestore/SettingDialog.h"
#include "devicestore/ShortcutKeysDialog.h"
#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/MaterialTool.h"
#include "editor/tools/PdfTool.h"
#include "foundation/CApp.h"
#include "foundation/CheckUpdateLib.h"
#include "foundation/MesObject.h"
#include "foundation/SingleInstance.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "pen/CPenMgrDock.h"
#include "pen/MarkSet.h"
#include "ui_MainWindow.h"
#include "widgets/CAction.h"
#include "widgets/CDialog.h"
#include "widgets/StripScrollArea.h"

#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {

// Successive phases of the window's start-up, each logged with its duration at debug level in
// the form of MSecsElapse.
class StartupPhases {
public:
    // The last phase has no next() after it, so the destructor logs it when the object leaves its
    // scope.
    ~StartupPhases() { finish(); }
    void next(const char* label)
    {
        // Starting a phase ends the one before. On the first call there is no label yet and
        // nothing is logged.
        finish();
        m_label = label;
        m_timer.start();
    }
    void finish()
    {
        if (m_label != nullptr)
            qDebug("%s>>MSecsElapse: %dms", m_label, static_cast<int>(m_timer.elapsed()));
        // A cleared label marks the phase as logged, so calling finish() and then destroying the
        // object gives one line, not two.
        m_label = nullptr;
    }

private:
    // Null while no phase runs. Only the pointer is kept, so a label must live as long as its
    // phase; string literals do.
    const char* m_label = nullptr;
    QElapsedTimer m_timer;
};

}  // namespace

int MainWindow::rightPanelWidth(int stored, double initialEm, int windowWidth, int em)
{
    return RightPanel::startWidth(stored, initialEm, windowWidth, em);
}

// Null until initialize() has built the right panel.
QWidget* MainWindow::rightPanel() const { return m_rightPanel ? m_rightPanel->widget() : nullptr; }

MainWindow* MainWindow::instance()
{
    // The window is made on the first call and held by a plain pointer. Static destruction
    // therefore does not destroy it, which would be too late for a widget once the application
    // object is gone.
    static MainWindow* window = new MainWindow();
    return window;
}

// Only the form, the helpers and the single-instance server are made here; the panels stay unbuilt
// until initialize(). MainCommands gets *this while the window is still under construction, which
// works because its constructor only stores the reference.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
    , m_commands(std::make_unique<MainCommands>(*this))
{
    ui->setupUi(this);
    // Has to follow setupUi(), which creates the draw menu passed here.
    m_drawTools = std::make_unique<DrawToolColumn>(*this, this, ui->menu_draw);
    connect(m_drawTools.get(), &DrawToolColumn::signal_setMaterialDlgVisible, this,
            &MainWindow::signal_setMaterialDlgVisible);
    connect(m_drawTools.get(), &DrawToolColumn::signal_setPdfDlgVisible, this, &MainWindow::signal_setPdfDlgVisible);
    m_nodeEdit = std::make_unique<NodeEditBar>(*this);
    // The three functions look up the document area when they are called, not now, so the exit
    // always works with the documents open at that moment.
    m_exit = std::make_unique<ExitRoad>(
        this, ExitRoad::Documents{[this] { return docViewDock()->docList().size(); },
                                  [this] { return docViewDock()->appExit(); },
                                  [this] { docViewDock()->saveLastOpenedDocuments(); }});
    m_login = std::make_unique<LoginGate>(this);
    setPropertyName("MainWindow");
    setupStyle(this);
    setupLanguage();
    // The application object may be missing; the window then works without following language
    // changes.
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &MainWindow::onNotifyLanguage);

    setWindowTitle(ternvale::appTitle());

    setAttribute(Qt::WA_StyledBackground);
    // The window filters its own events, so its eventFilter() sees them before its event handlers
    // do.
    installEventFilter(this);

    // A second start wakes this window; the server answers it at once so it ends quickly.
    m_localServer = new SingleInstance(this);
    connect(m_localServer, &SingleInstance::activated, this, &MainWindow::showForSecondStart);
    // Listening begins after the signal is connected, so no request can arrive while nothing would
    // answer it.
    m_localServer->listen();
}

// Deleting a child widget takes it off its parent's list, so the QWidget destructor does not
// delete these a second time. Pointers that initialize() or penMgrWidget() never filled are
// expected to be null, for which delete does nothing.
MainWindow::~MainWindow()
{
    delete m_editToolBar;
    delete m_zoomToolBar;
    delete m_alignToolBar;
    delete m_selectToolBar;
    m_drawTools.reset();
    m_nodeEdit.reset();
    delete m_sortToolBar;
    delete m_markSet;
    delete m_topEditTool;
    delete m_deviceStatus;
    m_autoSaveTimer.stop();
    m_menuActions.clear();
    m_currentDoc.reset();
    // The material parameters window has no parent, so nothing else would delete it.
    delete m_penMgrDock;
}

void MainWindow::moveMainGeometry(const QPoint& pos) { move(pos); }

void MainWindow::setMainGeometry(const QRect& rect) { setGeometry(rect); }

// The panels and dialogs of the floors beneath reach the main window's state (the current
// document, the work area) and each other's dialogs through hooks installed here.
void MainWindow::installPanelHooks()
{
    axismark::installAxisMarkHooks([this] { setDocViewWorkArea(); });
    installCalibrationDialogs();
    // The dialog is a local object and exec() blocks, so the mark panel continues only after it
    // has closed. The panel itself needs to know nothing of the dialog's class.
    MarkMgrDlgYvo::setFocusStatusDialog([](QWidget* parent) {
        FcousStatusDlg dialog(parent);
        dialog.exec();
    });
    MarkMgrDlgYvo::setFollowUpParamDialog([](QWidget* parent) { JMParamDlg::editParameterSetZero(parent); });
    // Asked afresh at each call, so the red light settings follow a change of document. Without a
    // current scene the answer is a null document, which the receiver has to expect.
    ConfigRedLight::setCurrentDocumentSource([this]() -> std::shared_ptr<QovDoc> {
        const DocSceneHandle scene = currentDoc();
        return scene ? scene->linkedDoc() : nullptr;
    });
    // The caller's record is edited through a copy inside the dialog and overwritten only on
    // acceptance. A cancel returns false and leaves it as it was. The 0 tells the dialog that the
    // record belongs to parameter set 0.
    MarkMgrDlgYvo::setControllerParamDialog([](QWidget* parent, QovTolmParam& record) {
        ConfigParamDlg dialog(parent);
        dialog.setParam(record, 0);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        record = dialog.getParam();
        return true;
    });
    // Leaving the material or the PDF tool slides its panel out.
    const QPointer<MainWindow> self(this);

    // The settings dialogs of the device store: they edit copies, the window stores and applies.
    setSystemSettingDialog([](MainWindow* window) {
        SettingPara settings = SettingDialog::storedSettings();
        // edit() changes the local copy; the window applies it only when edit() returns true, so
        // otherwise the copy is simply dropped.
        if (SettingDialog::edit(settings, nullptr))
            window->applySystemSettings(settings, settings.sysPar);
    });
    setAboutDialog([] { AboutDialog::run(); });
    // These hooks are kept outside the window and may be called after it is gone. The QPointer
    // turns null by then, so the right is refused and no mark panel is returned instead of a dead
    // object being used.
    DeviceSettings::setMainWindowHooks(
        [self] { return self && self->loginJudge(PermissionConfigOther); },
        [self]() -> MarkSet* { return self ? self->markSet() : nullptr; });
    // The top edit tool bar's menus reach the window's action slots and its settings entry.
    TopEditTool::setWindow(this);
    // Each menu dialog is reached through an entry keyed by its MenuDialog value, so the tool bar
    // does not depend on the dialog classes. The entries are in place before initialize() creates
    // the bar.
    TopEditTool::setDialogRunner(TopEditTool::MenuDialog::ShortcutKeys,
                                 [](QWidget* parent) { ShortcutKeysDialog::run(parent); });
    TopEditTool::setDialogRunner(TopEditTool::MenuDialog::DeviceSettings,
                                 [](QWidget* parent) { DeviceSettings::run(parent); });
    TopEditTool::setDialogRunner(TopEditTool::MenuDialog::About, [](QWidget*) { AboutDialog::run(); });

    // The rotary marking dialogs mark (and the split dialog previews) the current document.
    axismark::setRotaryMarkSceneSource([self]() -> DocScene* {
        return self ? self->currentDoc().data() : nullptr;
    });
    setRotaryMarkingDialog([](int id, MainWindow* window) {
        // The scene is looked up when the command runs and may be null when no document is
        // current.
        axismark::runRotaryMarkDialog(id, window, window->currentDoc().data());
    });
    MaterialTool::setQuitAction([self] {
        if (self)
            emit self->signal_setMaterialDlgVisible(false);
    });
    PdfTool::setQuitAction([self] {
        if (self)
            emit self->signal_setPdfDlgVisible(false);
    });
}

// Meant to be called once, after the constructor: the steps create widgets and connections without
// looking for earlier ones. Their order carries the dependencies. Panels exist before the right
// panel takes them and before connectSignals() uses them, and the connections exist before the
// document area and the first document start sending signals.
void MainWindow::initialize()
{
    CDialog::setMainWindow(this);
    // Logs the last phase when initialize() returns, because the object is destroyed there.
    StartupPhases phases;
    phases.next("startup: tools and parameter sets");
    DrawTool::initialize();
    installPanelHooks();

    InitMaterialParam();

    // Parameter set 1 gets its own file the first time; an existing one is left alone.
    const utils::path redFile = QovDirMgr::configPath().join("qovparam_red.cfg");
    // The file is written from the values the manager holds for set 1. Testing for the file first
    // keeps a user's stored values from being overwritten at each start.
    if (!QFileInfo::exists(QString::fromStdString(redFile.getPathA())))
        QovParamMgr::instance()->save(1, redFile);

    ui->centralWidget->CustomizeTitleBar(false);

    // The top edit tool bar above the document area; its items wait for a document. It scrolls
    // sideways on a screen narrower than its fields, so the window still fits a small screen.
    // The bar is made in its place inside the strip, and the strip in its place in the window:
    // nothing of the bar is moved, and so styled anew, once made.
    auto* topLayout = new QVBoxLayout(ui->top_tools_widget);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    auto* strip = new StripScrollArea(ui->top_tools_widget);
    topLayout->addWidget(strip);
    m_topEditTool = new TopEditTool(strip->viewport());
    strip->setContent(m_topEditTool);
    // Connected long before initializeDocArea(), so the bar also hears of the first document that
    // becomes current.
    connect(this, &MainWindow::signal_currentDoc_changed, m_topEditTool, &TopEditTool::on_currentDoc_changed);
    connect(docViewDock(), &DocViewDock::signal_view_scale, m_topEditTool, &TopEditTool::on_view_scale);
    m_topEditTool->setItemEnabled(false);
    connect(m_topEditTool, &TopEditTool::signal_mainAct, docViewDock(), &DocViewDock::on_slot_mainAct);
    connect(m_topEditTool, &TopEditTool::signal_zoomAct, docViewDock(), &DocViewDock::on_slot_zoomAct);

    m_statusDock = new StatusDock();
    // The dock is created without a parent and gets one here, so it is deleted with the status
    // area. The stretch of 1 lets it take the free width.
    ui->status->addWidget(m_statusDock, 1);
    ui->status->hide();
    m_objListDock = new ObjListDock();
    m_objListDock->setEnabled(false);
    FindDevice::setSearchSource(SingleDeviceFinderManage::instance());

    phases.next("startup: marking panels");
    m_markSet = new MarkSet();
    // The object list has to exist by now, as connect() fails on a null receiver.
    connect(m_markSet, &MarkSet::signal_updateParam, m_objListDock, &ObjListDock::slot_updateParam);
    connect(m_markSet, &MarkSet::signal_workAreaChanged, this, &MainWindow::setDocViewWorkArea);
    connect(m_markSet, &MarkSet::signal_show3DEmboss, this, &MainWindow::Show3DEmbossWindow);
    m_markPanel = new MarkMgrDlgYvo();
    m_deviceStatus = new DeviceStatus();
    m_markPanel->setEnabled(false);

    // The right panel receives four finished widgets by pointer, so this call must stay below the
    // lines that create them.
    buildRightPanel();

    phases.next("startup: action bars");
    ui->menu->hide();
    ui->menu_system->clear();

    const UiParam settings = UiParamMgr::instance()->get();

    // The list object knows neither the document area nor the home tab. A chosen path goes out as
    // signal_docOpen, and a changed list goes to the start page through the second function.
    m_recentFiles = std::make_unique<RecentFiles>(
        this, [this](const QString& path) { emit signal_docOpen(path); },
        [this](const std::vector<std::string>& files) { showRecentFilesOnStartPage(files); });

    buildActionToolBars();
    // Left tool column: the bar of canvas tools, the node-edit bar beside it.
    m_drawTools->build(ui->widget_toolbar);
    // The node-edit bar is placed in the layout that the line before creates, so the two calls
    // cannot be swapped.
    m_nodeEdit->build(m_drawTools->layout());
    m_sortToolBar = addHiddenToolBar({{ACT_SORT_BL_UP, "sort_ver_leftbottom.png"},
                                      {ACT_SORT_TR_DOWN, "sort_ver_righttop.png"},
                                      {ACT_SORT_BL_RIGHT, "sort_hor_leftbottom.png"},
                                      {ACT_SORT_TR_LEFT, "sort_hor_righttop.png"}});

    // Connects the mark panels, the device status and the object behind each action, so it runs
    // after all of them have been made.
    connectSignals();

    DrawToolInteractive::instance()->setCurrentToolType(Tool_Pick);
    DrawTool::setSnapGridable(settings.isSnapGrid);

    phases.next("startup: document area");
    m_objListDock->initialize();
    // The object list follows the current document.
    connect(this, &MainWindow::signal_currentDoc_changed, m_objListDock, &ObjListDock::on_currentDoc_changed);
    // Comes after the panels have subscribed to signal_currentDoc_changed; a document made current
    // earlier would go unnoticed by them.
    initializeDocArea();
    phases.next("startup: panel contents");
    m_markPanel->initialize();
    phases.next("startup: stored settings");
    systemSetting();

    phases.next("startup: first document");
    // Needs the finished document area, because it counts the open tabs to decide whether a new
    // document is needed.
    openCommandLineFile();
    prepareTempFolder();
    phases.next("startup: update check");
    // The update check is given one of two languages: "tr_chs" becomes "zh_CN" and each other
    // setting, such as "tr_german", becomes "en_US".
    const QString language = CUiPropertyObj::getCurrentLanguage() == "tr_chs" ? "zh_CN" : "en_US";
    ternvale::CheckUpdateLib::CheckUpdate(3, this, language);

    loadUiConfig();
}

// Asking is enough to build the window, despite the const. Code that wants to refresh it only if
// it already exists has to test m_penMgrDock itself, as the handler for
// signal_controllerParamSaved does.
CPenMgrDock* MainWindow::penMgrWidget() const
{
    // A window of its own that only the material parameters entry shows: nothing of a start.
    if (m_penMgrDock == nullptr) {
        m_penMgrDock = new CPenMgrDock();
        // Connected before initialize(), so a pen change reported while the window fills is not
        // missed.
        connect(m_penMgrDock, &CPenMgrDock::signal_pen_changed, this, &MainWindow::slot_signal_pen_changed);
        m_penMgrDock->initialize();
    }
    return m_penMgrDock;
}

void MainWindow::buildRightPanel()
{
    // The contents are given in the order of the struct's fields: device status, object list, mark
    // settings, mark panel. Swapping two of them would mix up their places.
    m_rightPanel = std::make_unique<RightPanel>(
        this, ui->horizontalLayout, RightPanel::Contents{m_deviceStatus, m_objListDock, m_markSet, m_markPanel});
}

// Adds one action per entry, in the order of the list. An entry with id 0 is a gap between groups:
// it passes through addToolAction() with no tooltip and no picture. Its icon name is null, so it
// must not reach the path lookup below.
void MainWindow::addActionsTo(QWidget* holder, const HiddenActions& actions)
{
    // The fraction is cut off, not rounded: an em of 14 pixels gives 16.8, so 16 pixel icons.
    const int iconSize = static_cast<int>(ternvale::CalcOneEmSize() * 1.2);
    for (const auto& [id, icon] : actions) {
        ActionSet set;
        if (id != 0)
            set.toolTip = Translate::mainActString(id);
        set.actId = id;
        set.iconSize = iconSize;
        CAction* action = addToolAction(holder, set);
        if (id != 0)
            action->setIcon(PictureOnFirstUse::icon(ternvale::Theme_ImageFilePath(icon), iconSize));
    }
}

// The holder is a hidden child of the window, so its actions exist and can be found and triggered
// without a visible bar. The object name tells the holders apart. Being a child, it would also go
// with the window if it were not deleted earlier.
QWidget* MainWindow::addHiddenActions(const char* name, const HiddenActions& actions)
{
    auto* holder = new QWidget(this);
    holder->setObjectName(QString::fromLatin1(name));
    holder->hide();
    addActionsTo(holder, actions);
    return holder;
}

QToolBar* MainWindow::addHiddenToolBar(const HiddenActions& actions)
{
    auto* bar = new QToolBar();
    // The bar is created without a parent; adding it to the main window gives it one.
    addToolBar(Qt::TopToolBarArea, bar);
    addActionsTo(bar, actions);
    bar->hide();
    return bar;
}

// Creates the actions that menus, shortcuts and other bars refer to by id. An id belongs in one
// list only, so that a lookup by id has a single action to find. The null entries split the edit
// list into groups.
void MainWindow::buildActionToolBars()
{
    m_editToolBar = addHiddenActions("editActions", {{ACT_FILE_NEW, "file_new.png"},
                                      {ACT_FILE_OPEN, "file_open.png"},
                                      {ACT_FILE_SAVE, "file_save.png"},
                                      {0, nullptr},
                                      {ACT_EDIT_CUT, "cut.png"},
                                      {ACT_EDIT_COPY, "copy.png"},
                                      {ACT_EDIT_PASTE, "paste.png"},
                                      {0, nullptr},
                                      {ACT_EDIT_UNDO, "undo.png"},
                                      {ACT_EDIT_REDO, "redo.png"},
                                      {0, nullptr},
                                      {ACT_EDIT_COMBINE, "combine.png"},
                                      {ACT_EDIT_SPLIT, "split.png"},
                                      {ACT_EDIT_GROUP, "group.png"},
                                      {ACT_EDIT_UNGROUP, "ungroup.png"},
                                      {0, nullptr},
                                      {ACT_EDIT_FILL, "fill.png"},
                                      {0, nullptr},
                                      {ACT_EDIT_SORT, "sort.png"}});
    m_selectToolBar = addHiddenActions("selectActions", {{ACT_SEL_ALL, "select_all.png"},
                                        {ACT_SEL_REVERSE, "unselect.png"},
                                        {ACT_SEL_DELETE, "remove.png"},
                                        {ACT_SEL_LOCK, "lock_select.png"},
                                        {ACT_SEL_UNLOCK, "unlock_select.png"},
                                        {ACT_SEL_UNLOCKALL, "unlock_all.png"},
                                        {ACT_EDIT_TOORIGIN, "moveCenter.png"},
                                        {ACT_SEL_BYPEN, "select_pen.png"},
                                        {ACT_EDIT_HMIRROR, "mirro_hor.png"},
                                        {ACT_EDIT_VMIRROR, "mirror_ver.png"},
                                        {ACT_VIEW_PATHORDER, "path_show.png"},
                                        {ACT_EDIT_SHOW, "visible_on.png"},
                                        {ACT_EDIT_HIDE, "visible_off.png"}});
    m_zoomToolBar = addHiddenActions("zoomActions", {{ACT_VIEW_ZOOMOUT, "zoom_out.png"},
                                      {ACT_VIEW_ZOOMIN, "zoom_in.png"},
                                      {ACT_VIEW_SELECTED, "zoom_select.png"},
                                      {ACT_VIEW_ALL, "zoom_all.png"},
                                      {ACT_VIEW_WORKSPACE, "zoom_page.png"}});
    m_alignToolBar = addHiddenActions("alignActions", {{ACT_ALIGN_LEFT, "align_left.png"},
                                       {ACT_ALIGN_RIGHT, "align_right.png"},
                                       {ACT_ALIGN_TOP, "align_top.png"},
                                       {ACT_ALIGN_BOTTOM, "align_bottom.png"},
                                       {ACT_ALIGN_CENTER, "align_center.png"},
                                       {ACT_ALIGN_HCENTER, "align_horcenter.png"},
                                       {ACT_ALIGN_VCENTER, "align_vercenter.png"},
                                       {ACT_ALIGN_HDIST, "align_horarrange.png"},
                                       {ACT_ALIGN_VDIST, "align_verarrange.png"}});
    // These two commands have an on and off state, so their actions must be checkable to carry it.
    // They sit in different lists, edit and select, so both lists have to be built before this
    // loop runs.
    for (MainAct id : {ACT_EDIT_SORT, ACT_VIEW_PATHORDER}) {
        // The lookup may find nothing, so the result is tested before use.
        if (CAction* action = mainAction(id, true))
            action->setCheckable(true);
    }
}

// Called once from initialize(). The senders and receivers used here must exist already, since
// connect() on a null object only prints a warning and leaves the link missing. A second call
// would double the connections, and each slot would then run twice per signal.
void MainWindow::connectSignals()
{
    connect(ui->action_systemSetting, &QAction::triggered, this, &MainWindow::slot_systemSetting);
    connect(ui->action_about, &QAction::triggered, this, &MainWindow::slot_about);
    connectShortcuts();
    connect(this, &MainWindow::signal_mainAct, this, &MainWindow::slot_signale_mainAct);
    connect(this, &MainWindow::signal_currentDoc_changed, this, &MainWindow::slot_currentDoc_changed);
    // Only the link is made here; the timer does not run until it is started elsewhere. The
    // destructor stops it before the current document is released.
    connect(&m_autoSaveTimer, &QTimer::timeout, this, &MainWindow::slot_autoSave);
    connect(DrawToolInteractive::instance(), &DrawToolInteractive::signal_contextCommand, this,
            &MainWindow::runCanvasContextCommand);
    // Device events come through an object the application owns. When the application or that
    // object is missing, the window still starts but hears nothing of inputs or flame status.
    if (CApp::instance() != nullptr && CApp::instance()->m_mesObject != nullptr) {
        MesObject* events = CApp::instance()->m_mesObject;
        connect(events, &MesObject::signal_gpio_changed, this, &MainWindow::slot_gpio_changed);
        connect(events, &MesObject::signal_devFlameStatus, this, &MainWindow::slot_devFlameStatus);
    }
    // There may be no primary screen. The connection is to the screen that is primary at start-up,
    // so a change of scale on another screen does not arrive through it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, &MainWindow::onLogicalDotsPerInchChanged);

    // The panels beside the canvas follow the current document.
    connect(this, &MainWindow::signal_currentDoc_changed, m_markSet, &MarkSet::on_currentDoc_changed);
    connect(this, &MainWindow::signal_currentDoc_changed, m_markPanel, &MarkMgrDlgYvo::on_currentDoc_changed);
    // A material parameters window already made reads the saved parameters again; one made later
    // reads them when it is made.
    connect(m_markPanel, &MarkMgrDlgYvo::signal_controllerParamSaved, this, [this] {
        // Tests the pointer and not penMgrWidget(), which would build the window just to refresh
        // it.
        if (m_penMgrDock != nullptr)
            m_penMgrDock->initialize();
    });
    // The controller's own parameters were taken: the views take its field as their work area.
    connect(m_deviceStatus, &DeviceStatus::signal_paramLoadedFromDevice, this, &MainWindow::setDocViewWorkArea);
}

// A file with another suffix, or a start without a file, opens nothing. The tabs are counted after
// the open signal went out, so a file that failed to open counts as none. With the home tab as one
// pair, a count of 1 means no document and a new one is made; a count of 2 means one is open
// already.
void MainWindow::openCommandLineFile()
{
    // Without an application object the path is empty, which is treated like a start with no file.
    const QString path = CApp::instance() != nullptr ? CApp::instance()->m_cmdLineFile : QString();
    // Compared without regard to case: "A.QAZT" is a document as much as "a.qazt".
    if (!path.isEmpty() && !DOC_SUFFIX.isEmpty() &&
        QFileInfo(path).suffix().compare(DOC_SUFFIX, Qt::CaseInsensitive) == 0)
        emit signal_docOpen(path);
    // The user starts on a new, empty document when none was opened.
    if (docViewDock()->titlePairs().size() < 2)
        docViewDock()->createDoc(QString(), false);
}

QString MainWindow::tempFolder()
{
    return QString::fromStdString(QovDirMgr::projectPath().join("temp").getPathA());
}

void MainWindow::prepareTempFolder()
{
    // The application's own scratch folder under the SDK's per-user project folder (never the
    // working folder): emptied at every start and kept private to the user.
    const QString path = tempFolder();
    QDir folder(path);
    // Everything in the folder is deleted, so nothing that must survive a restart may be kept
    // there. A failure is only logged and the start goes on with what is left in the folder.
    if (folder.exists() && !folder.removeRecursively())
        qDebug() << "无法删除目录" << path;
    // mkpath() also creates missing parent folders and succeeds when the folder is still there.
    // The rights of a new folder depend on the process's umask, so they are set explicitly
    // afterwards: 0700 lets the owner read, write and enter, and nobody else.
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), 0700);
}

void MainWindow::showForSecondStart()
{
    qInfo() << "A second start asked for the main window";
    // Brings back a minimised or hidden window too, and leaves it maximised whatever size it had
    // before. The next two calls are still needed: one puts it above other windows, the other asks
    // for the keyboard focus.
    showMaximized();
    raise();
    activateWindow();
}
