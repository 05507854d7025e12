// The top edit tool bar's menus and the entries' ways into the window.
#include "TopBarMenus.h"

#include "MainAct.h"
#include "PictureOnFirstUse.h"
#include "TopButton.h"
#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/themeResources.h"
#include "widgets/CAction.h"
#include "widgets/ShortKeyId.h"

#include <QMenu>

#include <map>

namespace {

// Builds the drop-down menus of the top tool bar and leads their entries to the window. Entries
// made by addEntry carry an action id and go through the host's routeEntry, while the dialog
// entries call runners registered in a process-wide map. buildMainMenu only makes an empty menu
// that fillMainMenu fills once on demand; buildButtonMenus makes the other menus in one go.
// Actions belong to the owner object and not to the menus, so two lists remember them for
// dropLater to free at a rebuild. Captions are translated when an entry is made, so another
// language shows only after a rebuild.
std::map<TopBarMenus::Dialog, TopBarMenus::DialogRunner>& dialogRunners()
{
    static std::map<TopBarMenus::Dialog, TopBarMenus::DialogRunner> runners;
    return runners;
}

// The language entries with their language ids, in menu order.
struct LanguageEntry {
    // Holds the untranslated text: QT_TRANSLATE_NOOP only marks it for extraction, and
    // fillMainMenu passes it to tr().
    const char* caption;
    MainAct id;
    // Compared as plain text with the language in the settings, so it must match the stored id
    // exactly.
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

// The key is the middle of the picture's file name: "File" gives mainMenuFile.png.
QIcon mainMenuIcon(const QString& key)
{
    return QIcon(ternvale::Theme_ImageFilePath(QString("mainMenu%1.png").arg(key)));
}

void dropLater(QList<QPointer<QAction>>& actions)
{
    // A rebuild may run inside the trigger of one of these actions (a language entry).
    for (const QPointer<QAction>& action : actions)
        if (action != nullptr)
            action->deleteLater();
    // Emptied at once although the actions live on until the event loop deletes them, so the next
    // build starts with a fresh list. The QPointers cover actions that were already destroyed with
    // their owner.
    actions.clear();
}

}  // namespace

TopBarMenus::TopBarMenus(Host& host, QObject* owner, const Buttons& buttons)
    : m_host(host), m_owner(owner), m_buttons(buttons)
{
}

// Registering again replaces the earlier runner, for every TopBarMenus in the process.
void TopBarMenus::setDialogRunner(Dialog dialog, DialogRunner runner) { dialogRunners()[dialog] = std::move(runner); }

void TopBarMenus::runDialog(Dialog dialog)
{
    const auto it = dialogRunners().find(dialog);
    // A dialog without a runner, or with an empty one, is passed over silently; calling an empty
    // std::function would throw.
    if (it == dialogRunners().end() || !it->second)
        return;
    it->second(dialog == Dialog::About ? nullptr : m_host.dialogParent());
}

CAction* TopBarMenus::addEntry(QMenu* menu, const QString& text, int id, const QString& icon, Route route)
{
    // Owned by m_owner, so deleting the menu does not delete the action. The caller has to put it
    // in one of the two action lists, or it stays behind after a rebuild.
    auto* action = new CAction(m_owner);
    if (!icon.isEmpty())
        action->setIcon(PictureOnFirstUse::icon(ternvale::Theme_ImageFilePath(icon)));
    // Qt uses the icon text as the menu caption when an action has no text of its own.
    action->setIconText(text);
    action->setValue(QVariant(id));
    if (menu != nullptr)
        menu->addAction(action);
    // Comes last, so the host receives an action that already has its id, icon and place in the
    // menu.
    m_host.routeEntry(action, route);
    return action;
}

void TopBarMenus::showLanguage(const QString& language)
{
    // Both pointers are null until the main menu has been filled. A call before that changes
    // nothing, and the filling takes the check marks from the settings instead.
    if (m_actChinese != nullptr)
        m_actChinese->setChecked(language == QLatin1String("tr_chs"));
    if (m_actEnglish != nullptr)
        m_actEnglish->setChecked(language == QLatin1String("tr_en"));
}

void TopBarMenus::buildMainMenu()
{
    if (m_mainMenu != nullptr) {
        // Takes the entries out of the old menu right away. The menu itself is deleted later,
        // because the rebuild may have been started by one of its own entries.
        m_mainMenu->clear();
        m_mainMenu->deleteLater();
        m_mainMenu = nullptr;
    }
    dropLater(m_mainMenuActions);
    // These members describe the old menu: the flag would keep the new one empty, and the pointers
    // would soon refer to deleted actions.
    m_mainMenuFilled = false;
    m_actRuler = nullptr;
    m_actGrid = nullptr;
    m_actChinese = nullptr;
    m_actEnglish = nullptr;

    m_mainMenu = new QMenu(m_buttons.file);
    // Dropped down before anything asked for its entries: they are made just before it shows.
    QObject::connect(m_mainMenu, &QMenu::aboutToShow, m_mainMenu, [this] { fillMainMenu(); });
    m_mainMenu->setAttribute(Qt::WA_StyleSheet);
    m_mainMenu->setAttribute(Qt::WA_StyledBackground);
    m_buttons.file->setMenu(m_mainMenu);
    m_buttons.file->setAttribute(Qt::WA_Hover);
}

void TopBarMenus::fillMainMenu()
{
    // Runs once per menu: later openings find the flag set and add no second set of entries.
    if (m_mainMenuFilled || m_mainMenu == nullptr)
        return;
    m_mainMenuFilled = true;

    // A top-level entry that only opens its sub-menu.
    auto addSubMenu = [this](const QString& caption, const char* key) {
        auto* entry = new QAction(mainMenuIcon(QString::fromLatin1(key)), caption, m_owner);
        // The sub-menu is a child of the main menu and dies with it, while the entry belongs to
        // m_owner and so has to go into the list.
        auto* sub = new QMenu(m_mainMenu);
        sub->setAttribute(Qt::WA_StyledBackground);
        entry->setMenu(sub);
        m_mainMenu->addAction(entry);
        m_mainMenuActions << entry;
        return sub;
    };
    // Collects what addEntry creates, so that the next rebuild can free it. The route defaults to
    // OthersAct; in this menu only the new-file entry asks for MainAct.
    auto add = [this](QMenu* menu, const QString& caption, int id, const char* icon,
                      Route route = Route::OthersAct) {
        CAction* action = addEntry(menu, caption, id, QString::fromLatin1(icon), route);
        m_mainMenuActions << action;
        return action;
    };

    QMenu* file = addSubMenu(tr("文件"), "File");
    add(file, tr("新建") + "(Ctrl+N)", ACT_FILE_NEW, "file_new.png", Route::MainAct);
    add(file, tr("打开") + "(Ctrl+O)", ACT_FILE_OPEN, "file_open.png");
    add(file, tr("保存") + "(Ctrl+S)", ACT_FILE_SAVE, "file_save.png");
    add(file, tr("另保存") + "(Ctrl+Shift+S)", ACT_FILE_SAVEAS, "file_saveas.png");

    // One copy of the settings supplies the ruler, grid and language marks below, so they agree
    // with each other.
    const UiParam settings = UiParamMgr::instance()->get();
    QMenu* view = addSubMenu(tr("视图"), "View");
    m_actRuler = add(view, tr("标尺"), ACT_VIEW_RULER, "");
    m_actGrid = add(view, tr("网格"), ACT_VIEW_GRID, "");
    m_actRuler->setCheckable(true);
    m_actGrid->setCheckable(true);
    m_actRuler->setChecked(settings.showRuler);
    m_actGrid->setChecked(settings.showGrid);

    QMenu* language = addSubMenu(tr("语言"), "Language");
    const QString current = QString::fromStdString(settings.language());
    for (const LanguageEntry& entry : kLanguageEntries) {
        CAction* action = add(language, tr(entry.caption), entry.id, "");
        action->setCheckable(true);
        // At most one entry is checked, as the ids differ: "tr_french" marks French alone, and an
        // id outside the table marks none. No action group ties the entries together, so later
        // changes need showLanguage or a rebuild.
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
    auto* transform =
        new QAction(Translate::shortkeyString(SK_EDIT_TRANSFORM) + QStringLiteral("(Ctrl+T)"), m_owner);
    transform->setObjectName(QStringLiteral("actionTransform"));
    m_host.routeEntry(transform, Route::Transform);
    m_mainMenu->addAction(transform);
    m_mainMenuActions << transform;
    // This action comes from the host and is deliberately kept out of m_mainMenuActions: a rebuild
    // must not delete it. The entry is left out when the host returns null.
    if (QAction* systemSettings = m_host.systemSettingsAction())
        m_mainMenu->addAction(systemSettings);
    const struct {
        QString caption;
        const char* key;
        Dialog dialog;
    } dialogs[] = {
        {tr("快捷键"), "Shortcut", Dialog::ShortcutKeys},
        {tr("设备信息"), "Setting", Dialog::DeviceSettings},
        {tr("关于"), "About", Dialog::About},
    };
    for (const auto& entry : dialogs) {
        auto* action = new QAction(mainMenuIcon(QString::fromLatin1(entry.key)), entry.caption, m_owner);
        // Copied for the lambda, since the array that entry refers to is gone by the time the user
        // clicks.
        const Dialog dialog = entry.dialog;
        QObject::connect(action, &QAction::triggered, m_owner, [this, dialog] { runDialog(dialog); });
        m_mainMenu->addAction(action);
        m_mainMenuActions << action;
    }
}

void TopBarMenus::buildButtonMenus()
{
    // The old actions are only scheduled for deletion here; they belong to m_owner, so deleting
    // the old menus below does not destroy them a second time.
    dropLater(m_buttonMenuActions);
    auto rebuild = [](QPointer<QMenu>& menu, TopButton* button) {
        // Deleting null is harmless on the first build. The new menu is a child of its button, and
        // each caller still has to attach it with setMenu.
        delete menu.data();
        menu = new QMenu(button);
        menu->setAttribute(Qt::WA_StyledBackground);
        return menu.data();
    };
    // Same purpose as in fillMainMenu, but recording into the button menus' list, so that the two
    // sets of menus can be rebuilt independently.
    auto add = [this](QMenu* menu, const QString& caption, int id, const char* icon) {
        CAction* action = addEntry(menu, caption, id, QString::fromLatin1(icon), Route::OthersAct);
        m_buttonMenuActions << action;
        return action;
    };

    QMenu* align = rebuild(m_alignMenu, m_buttons.align);
    add(align, tr("左对齐"), ACT_ALIGN_LEFT, "align_left.png");
    add(align, tr("水平居中"), ACT_ALIGN_HCENTER, "align_horizontal_center.png");
    add(align, tr("右对齐"), ACT_ALIGN_RIGHT, "align_right.png");
    add(align, tr("上对齐"), ACT_ALIGN_TOP, "align_top.png");
    add(align, tr("垂直居中"), ACT_ALIGN_VCENTER, "align_vertical_center.png");
    add(align, tr("下对齐"), ACT_ALIGN_BOTTOM, "align_bottom.png");
    m_buttons.align->setMenu(align);

    QMenu* flip = rebuild(m_flipMenu, m_buttons.flip);
    add(flip, tr("水平翻转"), ACT_EDIT_HMIRROR, "FlipIcon_Horizontal.png");
    add(flip, tr("垂直翻转"), ACT_EDIT_VMIRROR, "FlipIcon_Vertical.png");
    m_buttons.flip->setMenu(flip);

    QMenu* combine = rebuild(m_combineMenu, m_buttons.combine);
    add(combine, tr("合并图形"), ACT_SHAPE_MERGE, "MergeShapesIcon.png");
    add(combine, tr("图形相交"), ACT_SHAPE_INTERSECT, "IntersectShapesIcon.png");
    add(combine, tr("排除顶层"), ACT_SHAPE_EXCLUDETOP, "ExcludeTopIcon.png");
    m_buttons.combine->setMenu(combine);

    m_buttons.arrangement->hide();
    delete m_groupMenu.data();
    m_groupMenu = new QMenu(m_buttons.group);
    // The group menu is not set on a button here. Its two actions are added directly to the group
    // and ungroup buttons below, and leave them again when a rebuild deletes the actions.
    m_actGroup = add(m_groupMenu, tr("Group") + "(Ctrl+G)", ACT_EDIT_GROUP, "ACT_EDIT_GROUP.png");
    m_actUngroup = add(m_groupMenu, tr("UnGroup") + "(Ctrl+U)", ACT_EDIT_UNGROUP, "ACT_EDIT_UNGROUP.png");
    m_buttons.group->addAction(m_actGroup);
    m_buttons.ungroup->addAction(m_actUngroup);

    QMenu* array = rebuild(m_arrayMenu, m_buttons.array);
    add(array, tr("Rectangular"), ACT_ARRAY_RECT, "arrayRectangle.png");
    add(array, tr("Circular"), ACT_ARRAY_CIRCLE, "arrayCircular.png");
    CApp* app = CApp::instance();
    // The entry needs an application, an OEM object and a capability that reads as true; the order
    // of the tests protects the null pointers. The answer is taken at build time, so a later
    // change shows only after a rebuild.
    if (app != nullptr && app->m_oemObject != nullptr &&
        app->m_oemObject->QueryCapacity(oemcap::kToolSupportMaterialTest).toBool())
        add(array, tr("材质测试阵列"), ACT_ARRAY_MATTEST, "arrayMaterialTest.png");
    m_buttons.array->setMenu(array);

    QMenu* outline = rebuild(m_outlineMenu, m_buttons.outline);
    add(outline, tr("Inner Contour"), ACT_EDIT_OFFSET, "ACT_EDIT_OFFSET.png");
    add(outline, tr("Outer Contour"), ACT_EDIT_OUTOFFSET, "ACT_EDIT_OUTOFFSET.png");
    m_buttons.outline->setMenu(outline);
}
