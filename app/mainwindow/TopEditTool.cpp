// The top edit tool bar's construction: the form, field limits and validators, the tool
// buttons with their pictures, texts and bindings, the deferred sizes, the language change and
// the ways of the menus' entries into the main window.
#include "TopEditTool.h"

#include "AccountDisplay.h"

#include "MainAct.h"
#include "TopButton.h"
#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/UiParamMgr.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "ui_TopEditTool.h"
#include "widgets/CWidget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>

namespace {

// Builds the tool bar and rebuilds its texts and menus when the language changes. The constructor
// sets up the form first, then hands the form's buttons to the menu object, sets the field limits,
// and fills the buttons and menus. The main window is kept in one pointer shared by the whole
// process; menu entries are connected to it as they are routed, so setWindow has to run before the
// bar is built. A language change runs createToolBt and both menu builds again, so these must bear
// being repeated.
QPointer<QWidget>& barWindow()
{
    // A QPointer turns null when the window is destroyed, which is why the users of barWindow()
    // test it or pass a null on.
    static QPointer<QWidget> window;
    return window;
}

// Set on the first createToolBt of the process: later runs (after a language change) size the
// buttons at once.
bool s_toolButtonsSizedOnce = false;

bool oemCapability(const char* name)
{
    // Without an application object or an OEM object the capability counts as absent.
    CApp* app = CApp::instance();
    if (app == nullptr || app->m_oemObject == nullptr)
        return false;
    return app->m_oemObject->QueryCapacity(name).toBool();
}

}  // namespace

bool hasMultipleZeros(const QString& text)
{
    if (text == QLatin1String("100") || text == QLatin1String("200") || text == QLatin1String("300"))
        return false;
    // Zeros are counted anywhere in the text, decimals included: "0.05" holds two and gives true,
    // "10" holds one and gives false, "400" gives true because it is not among the exempt texts.
    return text.count(QLatin1Char('0')) > 1;
}

void TopEditTool::setDialogRunner(MenuDialog dialog, DialogRunner runner)
{
    TopBarMenus::setDialogRunner(dialog, std::move(runner));
}

void TopEditTool::setWindow(QWidget* window) { barWindow() = window; }

void TopEditTool::routeEntry(QAction* entry, TopBarMenus::Route route)
{
    // An entry routed while no window is set stays unconnected; setting the window later does not
    // reach it until the menus are built again.
    QWidget* window = barWindow();
    if (window == nullptr)
        return;
    switch (route) {
    case TopBarMenus::Route::OthersAct:
        // The window is known here only as a QWidget, so its slots are found by name at run time.
        // Renaming slot_othersAct or slot_mainAct there still compiles but leaves the entries
        // dead.
        connect(entry, SIGNAL(triggered(bool)), window, SLOT(slot_othersAct()));
        break;
    case TopBarMenus::Route::MainAct:
        connect(entry, SIGNAL(triggered(bool)), window, SLOT(slot_mainAct()));
        break;
    case TopBarMenus::Route::Transform:
        // The window is also the context object, so the connection ends with it and the captured
        // raw pointer is not used after its destruction.
        connect(entry, &QAction::triggered, window, [window] {
            QMetaObject::invokeMethod(window, "slot_signale_mainAct", Qt::DirectConnection,
                                      Q_ARG(int, ACT_EDIT_TRANSFORM));
        });
        break;
    }
}

QAction* TopEditTool::systemSettingsAction()
{
    QWidget* window = barWindow();
    // The search is by object name through all descendants of the window, so the action must keep
    // the name action_systemSetting.
    return window != nullptr ? window->findChild<QAction*>(QStringLiteral("action_systemSetting")) : nullptr;
}

QWidget* TopEditTool::dialogParent() { return barWindow(); }

void TopEditTool::createMainMenu() { m_menus->buildMainMenu(); }

void TopEditTool::createOthersMenu() { m_menus->buildButtonMenus(); }

TopEditTool::TopEditTool(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::TopEditTool)
{
    ui->setupUi(this);
    // This has to follow setupUi, which creates the buttons passed here. The cast is needed
    // because Host is a private base: the conversion is allowed inside this class but not within
    // make_unique.
    m_menus = std::make_unique<TopBarMenus>(
        static_cast<TopBarMenus::Host&>(*this), this,
        TopBarMenus::Buttons{ui->tbtnFile, ui->tbtnAlign, ui->tbtnInvert, ui->tbtnMerge, ui->tbtnArrangement,
                             ui->tbtnGroup, ui->tbtnGroupUn, ui->tbtnArray, ui->tbtnOutline});
    m_hideUserLogin = oemCapability(oemcap::kHideUserLogin);
    m_account = new AccountDisplay(ui->widget_Avatar, ui->label_Avatar, ui->label_UserId, this);
    ui->arrayWidget->hide();

    // Limits of the fields: the editing dialogs' size and position limits, the angle from the form.
    const double angleMin = ui->ledtRotate->property("minimum").toDouble();
    const double angleMax = ui->ledtRotate->property("maximum").toDouble();
    // Width and height share one pair of limits, while X and Y have a pair each.
    m_fields.setUp({{ui->ledtWidth, UiParamMgr::minWidth, UiParamMgr::maxWidth, 2},
                    {ui->ledtHeight, UiParamMgr::minWidth, UiParamMgr::maxWidth, 2},
                    {ui->ledtRotate, angleMin, angleMax, 1},
                    {ui->ledtX, UiParamMgr::minXAxis, UiParamMgr::maxXAxis, 2},
                    {ui->ledtY, UiParamMgr::minYAxis, UiParamMgr::maxYAxis, 2}},
                   this);

    setFieldToolTips();

    setPropertyName("TopEditTool");
    setupStyle(this);
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &TopEditTool::onNotifyLanguage);

    m_fields.keepNormalColours();

    setAttribute(Qt::WA_TranslucentBackground);

    ui->cbbScale->setView(new QListView(ui->cbbScale));
    // lineEdit() is null unless the form makes the combo editable. Read-only stops typing, yet
    // setEditText can still show a zoom that is not in the list, such as 137%.
    ui->cbbScale->lineEdit()->setReadOnly(true);
    {
        // The first item added to an empty combo becomes current. Unblocked, that would run
        // on_cbbScale_currentTextChanged and send a zoom of 0.5 for "50%".
        const QSignalBlocker block(ui->cbbScale);
        for (const char* item : {"50%", "100%", "200%", "400%", "500%"})
            ui->cbbScale->addItem(QString::fromLatin1(item));
    }

    ui->btnLockWH->setCheckable(true);
    // Proportions are locked until a selected object brings its own lock state in refreshEnabling.
    ui->btnLockWH->setChecked(true);

    createToolBt();
    createMainMenu();
    createOthersMenu();

    connect(ui->btnLockWH, &QPushButton::clicked, this, &TopEditTool::on_LockAct);
    connect(ui->btCenter, &QPushButton::clicked, this, &TopEditTool::on_ToCenterAct);
    connect(ui->chkbFill, &QCheckBox::clicked, this, &TopEditTool::on_FillAct);
    connect(ui->pbtnFillSetup, &QPushButton::clicked, this, &TopEditTool::on_fillSetup);
    connect(ui->chkbArray, &QCheckBox::clicked, this, &TopEditTool::on_ArrayAct);
    connect(ui->pbtnArraySetup, &QPushButton::clicked, this, &TopEditTool::on_arraySetup);

    setStateStatus(UiParamMgr::instance()->get());

    ui->horizontalLayout_7->setSpacing(10);
    ui->horizontalLayout_8->setSpacing(10);

    ui->line_5->hide();
    ui->scaleWidget->hide();
    ui->pbtnArraySetup->hide();
    ui->tbtnFilling->hide();
    ui->pbtnFillSetup->setEnabled(false);

    on_ShowAccount(QString(), QString());
    if (m_hideUserLogin)
        ui->widget_Avatar->hide();

    // applyDeferredLayout reads button heights, which are not final before the bar has been laid
    // out.
    QTimer::singleShot(50, this, &TopEditTool::applyDeferredLayout);
    applyEmSpacing();
    LoadUserDefineButton();
}

TopEditTool::~TopEditTool()
{
    // The connection is cut before the scene handle is released, so a change signalled while the
    // document closes cannot reach a bar being torn down. Deleting ui frees just the struct of
    // pointers; the widgets go as children of the bar.
    disconnect(m_docChangedConnection);
    m_docScene.reset();
    delete ui;
}

void TopEditTool::setFieldToolTips()
{
    for (QLineEdit* edit : {ui->ledtWidth, ui->ledtHeight, ui->ledtRotate, ui->ledtX, ui->ledtY}) {
        const double minimum = edit->property("minimum").toDouble();
        const double maximum = edit->property("maximum").toDouble();
        // Format 'g' with six digits drops trailing zeros: limits of 0.5 and 1000 show as "0.5 -
        // 1000". A field without the two properties would show "0 - 0".
        edit->setToolTip(tr("范围：") + QString("%1 - %2").arg(minimum, 0, 'g', 6).arg(maximum, 0, 'g', 6));
    }
}

void TopEditTool::LoadUserDefineButton()
{
    CApp* app = CApp::instance();
    if (app == nullptr || app->m_oemObject == nullptr)
        return;
    // The OEM object may return null, and then nothing is added. Adding the widget to the layout
    // makes the layout's parent widget its parent.
    if (QWidget* parts = app->m_oemObject->InstallToolbarParts(this))
        ui->layoutUserParts->addWidget(parts);
}

void TopEditTool::applyDeferredLayout()
{
    // The width is taken from the laid-out height, which makes these three buttons square.
    for (QPushButton* button : {ui->btnLockWH, ui->btnRotate, ui->btCenter})
        button->setFixedWidth(button->height());
    // Locked (checked) shows the closed lock, unlocked the open one.
    ternvale::setScaledContent(ui->btnLockWH, ternvale::Theme_ImageFilePath("unlock_select.png"),
                               ternvale::Theme_ImageFilePath("lock_select.png"));
    ternvale::setScaledContent(ui->btnRotate, ternvale::Theme_ImageFilePath("rotate_tool.png"));
    ternvale::setScaledContent(ui->btCenter, ternvale::Theme_ImageFilePath("center_tool.png"));

    const QString align = ternvale::QSS_Get("$TopEditToolLabelAlign", QString()).trimmed();
    if (!align.isEmpty()) {
        bool ok = false;
        // The style value is read as hexadecimal Qt alignment flags: "84" gives 0x84, which is
        // AlignCenter. An empty or unreadable value keeps the form's alignment.
        const int flags = align.toInt(&ok, 16);
        if (ok) {
            for (QLabel* title : {ui->label_3, ui->label, ui->label_Rotate})
                title->setAlignment(Qt::Alignment(flags));
        }
    }
}

void TopEditTool::applyEmSpacing()
{
    const double em = ternvale::CalcOneEmSize();
    // d is zero except on a 4K screen, so the bottom margins built from it vanish elsewhere. With
    // an em of 40 on 4K the columns get side margins of 24 and a bottom margin of 4, and
    // verticalLayout_6 a bottom margin of 6.
    const double d = ternvale::GetScreenType() == ternvale::SCREEN_4K ? em : 0.0;
    for (QBoxLayout* column : {ui->verticalLayout_3, ui->verticalLayout_2, ui->verticalLayout}) {
        column->setContentsMargins(int(0.6 * em), 0, int(0.6 * em), int(0.1 * d));
        column->setSpacing(int(0.3 * em));
    }
    ui->verticalLayout_6->setContentsMargins(int(0.6 * em), 0, int(0.6 * em), int(0.15 * d));
    ui->verticalLayout_6->setSpacing(int(0.3 * em));
    ui->horizontalLayout_4->setContentsMargins(0, int(0.4 * em + 2), 0, int(0.4 * em));
    for (QBoxLayout* row : {ui->horizontalLayout, ui->horizontalLayout_6, ui->horizontalLayout_11,
                            ui->horizontalLayout_2, ui->horizontalLayout_3, ui->horizontalLayout_12,
                            ui->horizontalLayout_13})
        row->setSpacing(int(0.6 * em));
}

void TopEditTool::setToolButtonWidths()
{
    const int em = ternvale::CalcOneEmSize();
    // The width follows the translated caption, so this must run after the texts are set. An em of
    // 20 and a caption 40 wide give a minimum of 70.
    for (TopButton* button : {ui->tbtnRedo, ui->tbtnUndo, ui->tbtnOutline, ui->tbtnFilling, ui->tbtnArray,
                              ui->tbtnGroup, ui->tbtnGroupUn, ui->tbtnAlign, ui->tbtnInvert, ui->tbtnMerge})
        button->setMinimumWidth(int(1.5 * em + ternvale::CalcStringWidth(button->getLabel())));
}

void TopEditTool::createToolBt()
{
    struct Row {
        TopButton* button;
        const char* text;
        const char* picture;
    };
    // QT_TR_NOOP only marks the captions for translation. The lookup happens in the loop below, so
    // each run takes the language then in force.
    const Row rows[] = {
        {ui->tbtnFile, "", "menu_file.png"},
        {ui->tbtnRedo, QT_TR_NOOP("恢复"), "redo.png"},
        {ui->tbtnUndo, QT_TR_NOOP("撤销"), "undo.png"},
        {ui->tbtnOutline, QT_TR_NOOP("轮廓"), "outline.png"},
        {ui->tbtnFilling, QT_TR_NOOP("填充"), "filling.png"},
        {ui->tbtnArray, QT_TR_NOOP("阵列"), "array.png"},
        {ui->tbtnGroup, QT_TR_NOOP("Group"), "group.png"},
        {ui->tbtnGroupUn, QT_TR_NOOP("UnGroup"), "ungroup.png"},
        {ui->tbtnAlign, QT_TR_NOOP("对齐"), "align_left.png"},
        {ui->tbtnInvert, QT_TR_NOOP("翻转"), "mirro_hor.png"},
        {ui->tbtnMerge, QT_TR_NOOP("合并"), "combine.png"},
    };
    for (const Row& row : rows) {
        row.button->setPixmap(QString::fromLatin1(row.picture));
        row.button->setText(row.text[0] == '\0' ? QString() : tr(row.text));
    }

    if (!s_toolButtonsSizedOnce) {
        s_toolButtonsSizedOnce = true;
        QTimer::singleShot(100, this, &TopEditTool::setToolButtonWidths);
    } else {
        setToolButtonWidths();
        // The File button has no caption to measure, so it gets the 1.5 em alone.
        ui->tbtnFile->setMinimumWidth(int(1.5 * ternvale::CalcOneEmSize()));
    }

    // createToolBt runs again on each language change. Without this guard the connections would
    // pile up, and one click on Undo would undo twice after the first change.
    if (m_toolButtonsBound)
        return;
    m_toolButtonsBound = true;
    // TopButton's clicked(QMouseEvent*) stands beside the base class's clicked(bool), so the
    // overload has to be named.
    connect(ui->tbtnUndo, qOverload<QMouseEvent*>(&TopButton::clicked), this, &TopEditTool::on_doMainAct);
    connect(ui->tbtnRedo, qOverload<QMouseEvent*>(&TopButton::clicked), this, &TopEditTool::on_doMainAct);
    // The actions of the latest menu build, looked up at click time.
    connect(ui->tbtnGroup, qOverload<QMouseEvent*>(&TopButton::clicked), this, [this] {
        // trigger() does nothing on a disabled action, so the enabling set in refreshEnabling
        // holds for this path too.
        if (QAction* group = m_menus->groupAction())
            group->trigger();
    });
    connect(ui->tbtnGroupUn, qOverload<QMouseEvent*>(&TopButton::clicked), this, [this] {
        if (QAction* ungroup = m_menus->ungroupAction())
            ungroup->trigger();
    });
}

void TopEditTool::on_doMainAct()
{
    // sender() is set only during a signal call, so calling this slot directly emits nothing.
    if (sender() == ui->tbtnUndo)
        emit signal_mainAct(ACT_EDIT_UNDO);
    else if (sender() == ui->tbtnRedo)
        emit signal_mainAct(ACT_EDIT_REDO);
}

void TopEditTool::onNotifyLanguage()
{
    notifyLanguage();
}

void TopEditTool::notifyLanguage()
{
    const QString language = QString::fromStdString(UiParamMgr::instance()->get().language());
    m_menus->showLanguage(language);
    // This writes the form's own texts again, so what the code sets on top (tool tips, account
    // texts, captions) has to be renewed after it.
    ui->retranslateUi(this);
    setFieldToolTips();
    m_account->retranslate();
    createToolBt();
    createMainMenu();
    createOthersMenu();
    // The rebuilt Group/Ungroup actions take the selection's enabling again.
    updateObj();
}

bool TopEditTool::eventFilter(QObject* watched, QEvent* event)
{
    return QObject::eventFilter(watched, event);
}
