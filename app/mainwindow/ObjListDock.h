// The object list of the main window: one row per canvas object of the current document, in
// document order, with the type icon, a name taken from the content, the light source and the
// hide and lock toggles. Selection goes both ways between the rows and the editor; a context
// menu locks, unlocks, removes, reorders and renames; Delete removes the selection.
//
// The list follows the scene of the current document through the scene's change signals; every
// change keeps the row widgets of unchanged objects.
#pragma once

#include "widgets/CWidget.h"
#include "widgets/ShapeItemOwner.h"

#include <QModelIndex>
#include <QPoint>
#include <QSharedPointer>
#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <utility>
#include <vector>

class DocScene;
class DrawObject;
class InteractiveObject;
class QGraphicsDropShadowEffect;
class QListWidgetItem;
class ShapeItemWidget;
class UiParam;

using DocSceneHandle = QSharedPointer<DocScene>;

namespace Ui {
class ObjListDock;
}

// The commands of the list's context menu, carried in each entry's "objListMenu" property.
enum ObjListMenuCommand {
    ObjListRemove = 0,
    ObjListMoveUp = 1,
    ObjListMoveDown = 2,
    ObjListMoveTop = 3,
    ObjListMoveBottom = 4,
    ObjListRename = 5,
    ObjListLock = 6,
    ObjListUnlock = 7,
};

// The drawing-order moves as the scene reports them.
enum MouseRightMenu {
    MoveUpMenu = 12,
    MoveDownMenu = 13,
    MoveTopMenu = 14,
    MoveBottomMenu = 15,
};

// Reads an integer of the object's shape property bag; the default when the object has no
// shape or the bag no such integer.
bool readObjectExtParam(InteractiveObject* object, const char* key, int& value, int def);

class ObjListDock : public CWidget, public ShapeItemOwner {
    Q_OBJECT
public:
    explicit ObjListDock(CWidget* parent = nullptr);
    ~ObjListDock() override;

    void initialize();
    void setShadowEffect(QGraphicsDropShadowEffect* effect);
    void notifyLanguage() override;

    // Called after the scene of the current document changed.
    void OnDocumentOpened();
    void OnShapeAdded(bool scrollToSelection);
    void OnShapeRemoved();
    void OnShapeAddedOrRemoved();
    // Parts of rows by bit: 1 name, 2 hidden toggle, 4 lock toggle, 8 light source; 255 all.
    void OnShapeModified(int what, bool selectedOnly);
    void OnShapeSelected();
    void OnShapeReorder(int command);
    void OnObjectPropertyApply(DrawObject* object, void* data);

    // ShapeItemOwner
    void HiddenShapeItem(ShapeItemWidget* row, bool hide) override;
    void LockShapeItem(ShapeItemWidget* row, bool lock) override;

    int GetShapeItemCount() const;
    QListWidgetItem* FindListItem(InteractiveObject* object) const;
    QString& GetTypeString(ShapeItemWidget* row);
    QString GetShapeItemName(ShapeItemWidget* row);
    void UpdateListItem(QListWidgetItem* item, UiParam* param = nullptr);

    // The context menu's entries for the selected objects, in menu order: text and command.
    std::vector<std::pair<QString, int>> menuEntries() const;
    // Carries out a context-menu command on the current selection.
    void runMenuCommand(int command, const QString& entryText);

    // The one list; outside callers reach it here.
    static ObjListDock* m_pObjListDock;

public:
    // Connected by its owner: no child of that name, so it is no slot for connectSlotsByName.
    void on_currentDoc_changed(DocSceneHandle doc);
public:
    // Connected explicitly: no child and signal of these names, so no slots for connectSlotsByName.
    void on_list_objList_rightMousePressed(QPoint pos);
    void on_list_objList_leftMousePressed(QPoint pos);
    void on_list_objList_leftMouseReleased(QPoint pos);
    void on_list_objList_deleteKeyPressed();
    void on_combo_pageCount_currentValue_changed(QVariant val);
public slots:
    void on_docChanged(QString id);
    void on_list_objList_itemSelectionChanged();
    void on_LockClicked(QModelIndex index);
    void slot_updateParam();
    void onNotifyLanguage();

private:
    static constexpr int kTypeCount = 64;

    bool hasDocument() const;
    void loadFixedString();
    void makeShapeTypeIconFile();
    ShapeItemWidget* rowWidget(int row) const;
    int rowHeight() const;
    void connectScene();

    bool m_selectingFromList = false;
    std::unique_ptr<Ui::ObjListDock> ui;
    DocSceneHandle m_docScene;
    bool m_openingDoc = false;
    std::array<QString, kTypeCount> m_iconFiles;
    std::array<QString, kTypeCount> m_typeNames;
    std::vector<QMetaObject::Connection> m_sceneConnections;
};
