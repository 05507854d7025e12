// The top edit tool bar above the document area: the File button with the application's main
// menu, Undo/Redo, the editing buttons with their drop-down menus, the geometry fields of the
// selection (centre, size with aspect lock, angle), the fill and array switches, the (hidden)
// zoom combo, the OEM's own tool-bar parts and the account display. It follows the current
// document scene and sends what needs more than the scene as main-action ids.
//
// Sources: TopEditTool.cpp (construction, tool buttons, language, the menus' ways into the
// window), TopEditToolGeometry.cpp (fields, enabling, fill/array, zoom), TopEditToolAccount.cpp
// (account display); the fields' ranges and colouring are GeometryFields, the main menu and the
// buttons' menus TopBarMenus.
#pragma once

#include "GeometryFields.h"
#include "TopBarMenus.h"
#include "foundation/CUiPropertyObj.h"

#include <QColor>
#include <QMenu>
#include <QRectF>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

class AccountDisplay;
class DocScene;
class QLineEdit;
class UiParam;

using DocSceneHandle = QSharedPointer<DocScene>;

namespace Ui {
class TopEditTool;
}

class TopEditTool : public QWidget, public CUiPropertyObj, private TopBarMenus::Host {
    Q_OBJECT
public:
    explicit TopEditTool(QWidget* parent = nullptr);
    ~TopEditTool() override;

    // The three entries of the main menu that open dialogs of the settings folders (see
    // TopBarMenus::setDialogRunner).
    using MenuDialog = TopBarMenus::Dialog;
    using DialogRunner = TopBarMenus::DialogRunner;
    static void setDialogRunner(MenuDialog dialog, DialogRunner runner);
    // The window the bar sits in, set by that window before it builds the bar: the receiver of
    // the menus' entries (its slot_othersAct() and slot_mainAct() read the entry's id; the
    // transform entry calls slot_signale_mainAct), the owner of the system settings entry
    // (action_systemSetting) and the dialogs' parent. Without one the entries do nothing.
    static void setWindow(QWidget* window);

    void createToolBt();
    void createMainMenu();
    void createOthersMenu();

    void updateObjGeometry();
    // Enables or disables the document-bound groups (false while no document is current).
    void setItemEnabled(bool on);
    void setStateStatus(const UiParam& settings);
    // The rectangle typed into the fields: (X - W/2, Y - H/2, W, H).
    QRectF fetchGeometry() const;
    void setPosition(QObject* sender);
    void setSize(QObject* sender, bool widthChanged);
    bool setAngle(double angle);
    // Range check of a numeric field: red text and the "danger" style class when the text is
    // not a number or lies outside the field's "minimum"/"maximum"; true when valid.
    bool verifyEditValueValid(QLineEdit& edit, QColor normal);
    void LoadUserDefineButton();

    DocSceneHandle docScene() const { return m_docScene; }
    // The main menu's entries are made now if it has not been dropped down yet.
    QMenu* mainMenu() const { return mainMenus().mainMenu(); }
    QMenu* alignMenu() const { return m_menus->alignMenu(); }
    QMenu* flipMenu() const { return m_menus->flipMenu(); }
    QMenu* combineMenu() const { return m_menus->combineMenu(); }
    QMenu* groupMenu() const { return m_menus->groupMenu(); }
    QMenu* arrayMenu() const { return m_menus->arrayMenu(); }
    QMenu* outlineMenu() const { return m_menus->outlineMenu(); }
    QAction* rulerAction() const { return mainMenus().rulerAction(); }
    QAction* gridAction() const { return mainMenus().gridAction(); }
    QAction* groupAction() const { return m_menus->groupAction(); }
    QAction* ungroupAction() const { return m_menus->ungroupAction(); }
    QAction* chineseAction() const { return mainMenus().chineseAction(); }
    QAction* englishAction() const { return mainMenus().englishAction(); }

    void notifyLanguage() override;

signals:
    void signal_mainAct(int act);
    void signal_zoomAct(float fScale);

public:
    // Connected by its owner: no child of that name, so it is no slot for connectSlotsByName.
    void on_currentDoc_changed(DocSceneHandle doc);
public:
    // Connected explicitly: no child and signal of these names, so no slots for connectSlotsByName.
    void on_view_scale(float scale);
    void on_Avatar_Click();
public slots:
    void on_docChanged(QString id);
    void updateObj();
    void on_doMainAct();
    void on_LockAct(bool checked);
    void on_FillAct(bool checked);
    void on_fillSetup(bool);
    void on_ArrayAct(bool checked);
    void on_arraySetup(bool);
    void on_ToCenterAct();
    void on_ObjZoomInAct();
    void on_ObjZoomOutAct();
    void on_ShowAccount(QString name, QString photo);
    void onNotifyLanguage();

private slots:
    void on_ledtWidth_editingFinished();
    void on_ledtHeight_editingFinished();
    void on_ledtRotate_editingFinished();
    void on_ledtX_editingFinished();
    void on_ledtY_editingFinished();
    void on_cbbScale_currentTextChanged(const QString& text);
    void on_btnRotate_clicked();
    void on_ledtRotate_textChanged(const QString&) {}
    void on_ledtRotate_textEdited(const QString&) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TopBarMenus& mainMenus() const
    {
        m_menus->fillMainMenu();
        return *m_menus;
    }
    void applyDeferredLayout();
    void setFieldToolTips();
    void applyEmSpacing();
    void setToolButtonWidths();
    void refreshEnabling();
    // What the menus reach of the window.
    void routeEntry(QAction* entry, TopBarMenus::Route route) override;
    QAction* systemSettingsAction() override;
    QWidget* dialogParent() override;

    bool m_hideUserLogin = false;
    // The five geometry fields' ranges and valid colours.
    GeometryFields m_fields;
    DocSceneHandle m_docScene;
    QMetaObject::Connection m_docChangedConnection;
    bool m_toolButtonsBound = false;
    // Fills the avatar and name labels and opens the personal centre on a click.
    AccountDisplay* m_account = nullptr;
    Ui::TopEditTool* ui = nullptr;
    // The main menu and the buttons' menus (made once the form is set up).
    std::unique_ptr<TopBarMenus> m_menus;
};

// Whether the text holds more than one '0' and is none of "100", "200", "300".
bool hasMultipleZeros(const QString& text);
