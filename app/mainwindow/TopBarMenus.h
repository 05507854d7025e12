// The top edit tool bar's menus: the main menu under the File button (file, view, language and
// advanced commands, the transform window, the system settings, then the three dialogs) and the
// drop-down menus of Align, Flip, Combine, Array and Outline with the Group/Ungroup actions.
// Every entry carries a main-action id to the window's action slots; both menus are rebuilt on
// a language change, the entries of the previous build going once the rebuild is done with them.
// The main menu's entries are made when it is first dropped down or asked for; the buttons' menus
// are made whole at once (their entries are looked up before they drop down).
#pragma once

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>

class CAction;
class QAction;
class QMenu;
class QObject;
class QWidget;
class TopButton;

class TopBarMenus {
    // The texts keep the catalogue context of the bar they are shown in.
    Q_DECLARE_TR_FUNCTIONS(TopEditTool)

public:
    // The three entries of the main menu that open dialogs of the settings folders. Whoever
    // owns those dialogs installs how to run one (modally, over `parent`); without a runner the
    // entry does nothing.
    enum class Dialog { ShortcutKeys, DeviceSettings, About };
    using DialogRunner = std::function<void(QWidget* parent)>;
    static void setDialogRunner(Dialog dialog, DialogRunner runner);

    // Where an entry's trigger goes in the window: its slot for the other actions (every entry
    // but New), its slot for the main actions (New, as the hidden tool bars' actions go), or
    // the transform window.
    enum class Route { OthersAct, MainAct, Transform };

    // What the menus reach of the window the bar sits in.
    class Host {
    public:
        virtual ~Host() = default;
        virtual void routeEntry(QAction* entry, Route route) = 0;
        // The window's own system-settings action (its menu bar is hidden); null when none.
        virtual QAction* systemSettingsAction() = 0;
        // The parent of the shortcut-keys and device-settings dialogs (the about box has none).
        virtual QWidget* dialogParent() = 0;
    };

    // The bar's buttons that carry a menu or an action of one.
    struct Buttons {
        TopButton* file;
        TopButton* align;
        TopButton* flip;
        TopButton* combine;
        TopButton* arrangement;
        TopButton* group;
        TopButton* ungroup;
        TopButton* array;
        TopButton* outline;
    };

    // owner: the parent of the entries (the bar).
    TopBarMenus(Host& host, QObject* owner, const Buttons& buttons);
    TopBarMenus(const TopBarMenus&) = delete;
    TopBarMenus& operator=(const TopBarMenus&) = delete;

    void buildMainMenu();
    void buildButtonMenus();
    // The main menu's entries of the latest build, made the first time (its aboutToShow does it too).
    void fillMainMenu();
    // Checks the Chinese and English entries by the language id ("tr_chs", "tr_en", ...).
    void showLanguage(const QString& language);

    QMenu* mainMenu() const { return m_mainMenu; }
    QMenu* alignMenu() const { return m_alignMenu; }
    QMenu* flipMenu() const { return m_flipMenu; }
    QMenu* combineMenu() const { return m_combineMenu; }
    QMenu* groupMenu() const { return m_groupMenu; }
    QMenu* arrayMenu() const { return m_arrayMenu; }
    QMenu* outlineMenu() const { return m_outlineMenu; }
    QAction* rulerAction() const { return m_actRuler; }
    QAction* gridAction() const { return m_actGrid; }
    QAction* groupAction() const { return m_actGroup; }
    QAction* ungroupAction() const { return m_actUngroup; }
    QAction* chineseAction() const { return m_actChinese; }
    QAction* englishAction() const { return m_actEnglish; }

private:
    CAction* addEntry(QMenu* menu, const QString& text, int id, const QString& icon, Route route);
    void runDialog(Dialog dialog);

    Host& m_host;
    QObject* m_owner;
    Buttons m_buttons;
    QPointer<QMenu> m_mainMenu;
    QPointer<QMenu> m_alignMenu;
    QPointer<QMenu> m_flipMenu;
    QPointer<QMenu> m_combineMenu;
    QPointer<QMenu> m_groupMenu;
    QPointer<QMenu> m_arrayMenu;
    QPointer<QMenu> m_outlineMenu;
    QAction* m_actRuler = nullptr;
    QAction* m_actGrid = nullptr;
    QAction* m_actGroup = nullptr;
    QAction* m_actUngroup = nullptr;
    QAction* m_actChinese = nullptr;
    QAction* m_actEnglish = nullptr;
    bool m_mainMenuFilled = false;
    // Entries of the latest builds; the previous ones go once a rebuild is done with them.
    QList<QPointer<QAction>> m_mainMenuActions;
    QList<QPointer<QAction>> m_buttonMenuActions;
};
