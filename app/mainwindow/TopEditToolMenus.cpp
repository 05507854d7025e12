// The top edit tool bar's menus: the main menu under the File button (file, view, language and
// advanced commands, then the three dialogs) and the drop-down menus of Outline, Array, Align,
// Flip and Combine with the Group/Ungroup actions. Every entry carries a main-action id to the
// main window's action slots; both are rebuilt on a language change.
#include "TopEditTool.h"

#include "MainAct.h"
#include "MainWindow.h"
#include "TopButton.h"
#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/themeResources.h"
#include "ui_TopEditTool.h"
#include "widgets/CAction.h"
#include "widgets/ShortKeyId.h"

#include <QMenu>

namespace {

// The language entries with their language ids, in menu order.
struct LanguageEntry {
    // The source text, only marked for extraction here. createMainMenu() translates it with tr()
    // at each build, so the table can stay constant while the captions follow the language. The
    // marked context must remain TopEditTool for that lookup to match.
    const char* caption;
    MainAct id;
    // Compared character for character with the stored language setting to decide which entry is
    // checked.
    const char* language;
};
const LanguageEntry kLanguageEntries[] = {
    {QT_TRANSLATE_NOOP("TopEditTool", "中文"), ACT_LANG_CHS, "tr_chs"},
    {QT_TRANSLATE_NOOP("TopEditTool", "English"), ACT_LANG_EN, "tr_en"},
    {QT_TRANSLATE_NOOP("TopEditTool", "German"), ACT_LANG_GERMAN, "tr_german"},
    {QT_TRANSLATE_NOOP("TopEditTool", "French"), ACT_LANG_FRENCH, "tr_french"},
    {QT_TRANSLATE_NOOP("TopEditTool", "Italian"), ACT_LANG_ITALIAN, "tr_italian"},
    {QT_TRANSLATE_NOOP("TopEditTool", "Spanish"), ACT_LANG_SPANISH, "tr_spanish"},
    {QT_TRANSLATE_NOOP("TopEditTool", "Polish"), ACT_LANG_POLISH, "tr_polish"},
};

// The key is the middle of the file name: "File" gives mainMenuFile.png in the theme's image
// folder.
QIcon mainMenuIcon(const QString& key)
{
    return QIcon(ternvale::Theme_ImageFilePath(QString("mainMenu%1.png").arg(key)));
}

// Entries whose action is already gone read as null and are skipped. The list is emptied at once
// although the deletions wait for the event loop, so the rebuild can append its new actions
// straight away.
void dropLater(QList<QPointer<QAction>>& actions)
{
    // A rebuild may run inside the trigger of one of these actions (a language entry).
    for (const QPointer<QAction>& action : actions)
        if (action != nullptr)
            action->deleteLater();
    actions.clear();
}

}  // namespace

// The action belongs to the tool, not to the menu, so clearing or deleting a menu leaves it alive.
// The caller has to record it in one of the two action lists, or a rebuild will not drop it. With
// a null menu the action is still created and connected, just not shown in a menu.
CAction* TopEditTool::MenuAddItem(QMenu* menu, QString text, int id, QString icon)
{
    auto* action = new CAction(this);
    if (!icon.isEmpty())
        action->setIcon(QIcon(ternvale::Theme_ImageFilePath(icon)));
    // A QAction without a text of its own shows its icon text, which is how the caption reaches
    // the menu.
    action->setIconText(text);
    // The triggered signal brings no id with it, so the id has to sit on the action itself.
    action->setValue(QVariant(id));
    if (menu != nullptr)
        menu->addAction(action);
    connect(action, &QAction::triggered, MainWindow::instance(), &MainWindow::slot_othersAct);
    return action;
}

// Can be run again at any time: it takes down the former menu and its actions, then builds
// everything anew. Captions, check marks and the language choice are read during the build, so a
// change to them shows after the next run.
void TopEditTool::createMainMenu()
{
    // The old menu may be the one whose entry is being triggered, so its deletion is deferred too.
    // The sub-menus are its children and go with it; the entries belong to the tool and are
    // dropped separately below.
    if (m_mainMenu != nullptr) {
        m_mainMenu->clear();
        m_mainMenu->deleteLater();
        m_mainMenu = nullptr;
    }
    dropLater(m_mainMenuActions);

    m_mainMenu = new QMenu(ui->tbtnFile);
    m_mainMenu->setAttribute(Qt::WA_StyleSheet);
    m_mainMenu->setAttribute(Qt::WA_StyledBackground);
    ui->tbtnFile->setMenu(m_mainMenu);
    ui->tbtnFile->setAttribute(Qt::WA_Hover);

    // A top-level entry that only opens its sub-menu.
    auto addSubMenu = [this](const QString& caption, const char* key) {
        // Two owners are at work: the entry belongs to the tool and is dropped through
        // m_mainMenuActions, while the sub-menu is a child of m_mainMenu and is deleted with it.
        auto* entry = new QAction(mainMenuIcon(QString::fromLatin1(key)), caption, this);
        auto* sub = new QMenu(m_mainMenu);
        sub->setAttribute(Qt::WA_StyledBackground);
        entry->setMenu(sub);
        m_mainMenu->addAction(entry);
        m_mainMenuActions << entry;
        return sub;
    };
    auto add = [this](QMenu* menu, const QString& caption, int id, const char* icon) {
        CAction* action = MenuAddItem(menu, caption, id, QString::fromLatin1(icon));
        m_mainMenuActions << action;
        return action;
    };

    QMenu* file = addSubMenu(tr("文件"), "File");
    // The key in brackets is plain caption text added outside tr(); no shortcut is set on these
    // actions here, so a changed key has to be changed in the caption as well.
    CAction* newEntry = add(file, tr("新建") + "(Ctrl+N)", ACT_FILE_NEW, "file_new.png");
    // New goes the way of the hidden tool bars' actions.
    disconnect(newEntry, &QAction::triggered, MainWindow::instance(), &MainWindow::slot_othersAct);
    // MenuAddItem() has already connected slot_othersAct; without the disconnect one click on New
    // would reach both slots.
    connect(newEntry, &QAction::triggered, MainWindow::instance(), &MainWindow::slot_mainAct);
    add(file, tr("打开") + "(Ctrl+O)", ACT_FILE_OPEN, "file_open.png");
    add(file, tr("保存") + "(Ctrl+S)", ACT_FILE_SAVE, "file_save.png");
    add(file, tr("另保存") + "(Ctrl+Shift+S)", ACT_FILE_SAVEAS, "file_saveas.png");

    const UiParam settings = UiParamMgr::instance()->get();
    QMenu* view = addSubMenu(tr("视图"), "View");
    m_actRuler = add(view, tr("标尺"), ACT_VIEW_RULER, "");
    m_actGrid = add(view, tr("网格"), ACT_VIEW_GRID, "");
    // Checkable is set before the state, since a check mark needs a checkable action. setChecked()
    // emits toggled but not triggered, so restoring the stored state does not run the main
    // window's slot.
    m_actRuler->setCheckable(true);
    m_actGrid->setCheckable(true);
    m_actRuler->setChecked(settings.showRuler);
    m_actGrid->setChecked(settings.showGrid);

    QMenu* language = addSubMenu(tr("语言"), "Language");
    const QString current = QString::fromStdString(settings.language());
    // Cleared first so that neither pointer can keep an action of the previous build.
    m_actChinese = nullptr;
    m_actEnglish = nullptr;
    // With "tr_german" stored, only the German entry is checked; a language outside the table
    // leaves all of them unchecked. No action group ties the entries together: a click toggles its
    // own mark only, and the next build sets every mark from the settings again.
    for (const LanguageEntry& entry : kLanguageEntries) {
        CAction* action = add(language, tr(entry.caption), entry.id, "");
        action->setCheckable(true);
        action->setChecked(current == QLatin1String(entry.language));
        if (entry.id == ACT_LANG_CHS)
            m_actChinese = action;
        else if (entry.id == ACT_LANG_EN)
            m_actEnglish = action;
    }

    QMenu* advanced = addSubMenu(tr("高级"), "Sys");
    add(advanced, tr("区域"), ACT_CFG_FIELD, "");
    add(advanced, tr("激光器"), ACT_CFG_LASER, "");
    add(advanced, tr("端口"), ACT_CFG_PORT, "");
    add(advanced, tr("指示光"), ACT_CFG_REDLIGHT, "");
    add(advanced, tr("其他"), ACT_CFG_OTHER, "");
    add(advanced, tr("材质参数"), ACT_CFG_MATERIAL, "");

    m_mainMenu->addSeparator();
    // The transform window and the system settings have no other way in: the window's own menu
    // bar, which holds the settings, is hidden.
    auto* transform = new QAction(
                                  Translate::shortkeyString(SK_EDIT_TRANSFORM) + QStringLiteral("(Ctrl+T)"), this);
    transform->setObjectName(QStringLiteral("actionTransform"));
    // This is a plain QAction without a stored value, so the id is passed in the lambda instead of
    // being read from the action.
    connect(transform, &QAction::triggered, MainWindow::instance(),
            [] { MainWindow::instance()->slot_signale_mainAct(ACT_EDIT_TRANSFORM); });
    m_mainMenu->addAction(transform);
    m_mainMenuActions << transform;
    // This action was found in the main window, not made here, so it must stay out of
    // m_mainMenuActions: the next rebuild would delete it. If it is not found, the menu goes
    // without the entry.
    if (auto* settings = MainWindow::instance()->findChild<QAction*>(QStringLiteral("action_systemSetting")))
        m_mainMenu->addAction(settings);
    // Not static on purpose of the captions: tr() has to run at every build to follow the
    // language.
    const struct {
        QString caption;
        const char* key;
        MenuDialog dialog;
    } dialogs[] = {
        {tr("快捷键"), "Shortcut", MenuDialog::ShortcutKeys},
        {tr("设备信息"), "Setting", MenuDialog::DeviceSettings},
        {tr("关于"), "About", MenuDialog::About},
    };
    for (const auto& entry : dialogs) {
        auto* action = new QAction(mainMenuIcon(QString::fromLatin1(entry.key)), entry.caption, this);
        // Copied so that the lambda holds the value; the table is local and is gone long before
        // the entry is clicked.
        const MenuDialog dialog = entry.dialog;
        connect(action, &QAction::triggered, this, [this, dialog] { runMenuDialog(dialog); });
        m_mainMenu->addAction(action);
        m_mainMenuActions << action;
    }
}

// Drops the actions of the previous build, then replaces each menu and fills it. The list must be
// emptied before the first add(), or the new actions would be dropped with the old.
void TopEditTool::createOthersMenu()
{
    dropLater(m_buttonMenuActions);
    auto rebuild = [this](QPointer<QMenu>& menu, TopButton* button) {
        // Deleting null is harmless on the first run. The menu goes at once, but its actions
        // belong to the tool and wait for their deferred deletion.
        delete menu.data();
        menu = new QMenu(button);
        menu->setAttribute(Qt::WA_StyledBackground);
        return menu.data();
    };
    auto add = [this](QMenu* menu, const QString& caption, int id, const char* icon) {
        CAction* action = MenuAddItem(menu, caption, id, QString::fromLatin1(icon));
        m_buttonMenuActions << action;
        return action;
    };

    QMenu* align = rebuild(m_alignMenu, ui->tbtnAlign);
    add(align, tr("左对齐"), ACT_ALIGN_LEFT, "align_left.png");
    add(align, tr("水平居中"), ACT_ALIGN_HCENTER, "align_horizontal_center.png");
    add(align, tr("右对齐"), ACT_ALIGN_RIGHT, "align_right.png");
    add(align, tr("上对齐"), ACT_ALIGN_TOP, "align_top.png");
    add(align, tr("垂直居中"), ACT_ALIGN_VCENTER, "align_vertical_center.png");
    add(align, tr("下对齐"), ACT_ALIGN_BOTTOM, "align_bottom.png");
    ui->tbtnAlign->setMenu(align);

    QMenu* flip = rebuild(m_flipMenu, ui->tbtnInvert);
    add(flip, tr("水平翻转"), ACT_EDIT_HMIRROR, "FlipIcon_Horizontal.png");
    add(flip, tr("垂直翻转"), ACT_EDIT_VMIRROR, "FlipIcon_Vertical.png");
    ui->tbtnInvert->setMenu(flip);

    QMenu* combine = rebuild(m_combineMenu, ui->tbtnMerge);
    m_actMergeShapes = add(combine, tr("合并图形"), ACT_SHAPE_MERGE, "MergeShapesIcon.png");
    m_actIntersectShapes = add(combine, tr("图形相交"), ACT_SHAPE_INTERSECT, "IntersectShapesIcon.png");
    m_actExcludeTop = add(combine, tr("排除顶层"), ACT_SHAPE_EXCLUDETOP, "ExcludeTopIcon.png");
    ui->tbtnMerge->setMenu(combine);

    ui->tbtnArrangement->hide();
    delete m_groupMenu.data();
    // This menu is not attached to a button here; the two buttons receive the actions themselves,
    // one each. A deleted QAction removes itself from its widgets, so a rebuild needs no
    // removeAction().
    m_groupMenu = new QMenu(ui->tbtnGroup);
    m_actGroup = add(m_groupMenu, tr("Group") + "(Ctrl+G)", ACT_EDIT_GROUP, "ACT_EDIT_GROUP.png");
    m_actUngroup = add(m_groupMenu, tr("UnGroup") + "(Ctrl+U)", ACT_EDIT_UNGROUP, "ACT_EDIT_UNGROUP.png");
    ui->tbtnGroup->addAction(m_actGroup);
    ui->tbtnGroupUn->addAction(m_actUngroup);

    QMenu* array = rebuild(m_arrayMenu, ui->tbtnArray);
    add(array, tr("Rectangular"), ACT_ARRAY_RECT, "arrayRectangle.png");
    add(array, tr("Circular"), ACT_ARRAY_CIRCLE, "arrayCircular.png");
    CApp* app = CApp::instance();
    // The material test entry appears only if the OEM object reports the capability; without an
    // application or OEM object it is left out.
    if (app != nullptr && app->m_oemObject != nullptr &&
        app->m_oemObject->QueryCapacity(oemcap::kToolSupportMaterialTest).toBool())
        add(array, tr("材质测试阵列"), ACT_ARRAY_MATTEST, "arrayMaterialTest.png");
    ui->tbtnArray->setMenu(array);

    QMenu* outline = rebuild(m_outlineMenu, ui->tbtnOutline);
    add(outline, tr("Inner Contour"), ACT_EDIT_OFFSET, "ACT_EDIT_OFFSET.png");
    add(outline, tr("Outer Contour"), ACT_EDIT_OUTOFFSET, "ACT_EDIT_OUTOFFSET.png");
    ui->tbtnOutline->setMenu(outline);
}
