// The object list: rows kept in step with the current scene, selection both ways, the toggles,
// the context menu and the row names.
#include "ObjListDock.h"

#include "canvas/BarCodeObject.h"
#include "canvas/DrawObject.h"
#include "canvas/GroupObject.h"
#include "canvas/PictureObject.h"
#include "canvas/QrCodeObject.h"
#include "canvas/TextObject.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "foundation/CApp.h"
#include "foundation/MSecsElapse.h"
#include "foundation/UiParam.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "pen/MarkSet.h"
#include "ui_ObjListDock.h"
#include "widgets/CInputDialog.h"
#include "widgets/CMenu.h"
#include "widgets/QObjectBlockSignal.h"
#include "widgets/ShapeItemWidget.h"

#include "shape/groupEntity.h"
#include "shape/imageEntity.h"
#include "shape/readableEntity.h"
#include "shape/textEntity.h"

#include <QApplication>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>

#include <algorithm>

// Shows the current scene's objects as list rows and carries what the user does on the rows back
// to the scene. on_currentDoc_changed stores the scene handle, connects the scene's change signals
// to the OnShape slots and fills the list; after that the signals keep the rows up to date. List
// edits made on the scene's behalf run with the list's signals blocked, so they do not return as
// user selections, and m_selectingFromList marks changes that began in the list. Rows must keep
// the order of the scene's objList, because OnShapeAdded walks both side by side. This static
// pointer lets the plain hook function reach the dock.
ObjListDock* ObjListDock::m_pObjListDock = nullptr;

namespace {

// 0 blue light, 1 red light; translated again on every language change.
QString s_lightSourceNames[2];

// The part of a path after its last separator.
QString fileNameOfPath(const QString& path)
{
    // Both separators count on every platform. lastIndexOf gives -1 when there is none, so the
    // larger result is the last separator: "a/b\c.png" gives 1 and 3, and the name starts at 4.
    const int cut = std::max(path.lastIndexOf('/'), path.lastIndexOf('\\'));
    return cut < 0 ? path : path.mid(cut + 1);
}

// A code of the tables: the low byte of the shape's type, 0 beyond the tables.
int typeCodeOf(const ShapeEntity& shape)
{
    // Callers index the name and icon tables with the result directly, so it must stay within 0 to
    // 63. A type of 0x107 gives 7; a low byte of 70 gives 0.
    const int code = int(shape.type) & 0xff;
    return code < 64 ? code : 0;
}

// A shape that is not a ReadableEntity counts as not reading from data sources. When this is true,
// GetShapeItemName passes over the text and code branches and does not show the object's content.
bool readsFromDataSources(const ShapeEntity& shape)
{
    const auto* readable = dynamic_cast<const ReadableEntity*>(&shape);
    return readable != nullptr && readable->dsEnabled();
}

// The hook is a plain function without an object of its own, so it finds the dock through the
// static pointer and does nothing while there is none.
void reportPropertyApply(DrawObject* object, void* data)
{
    if (ObjListDock::m_pObjListDock != nullptr)
        ObjListDock::m_pObjListDock->OnObjectPropertyApply(object, data);
}

// Updates off and signals blocked for the span of one list operation.
class ListQuiet {
public:
    explicit ListQuiet(QListWidget* list) : m_list(list), m_block(list) { m_list->setUpdatesEnabled(false); }
    ~ListQuiet()
    {
        // The destructor body runs before m_block is destroyed, so updates come back on while the
        // list's signals are still blocked.
        m_list->setUpdatesEnabled(true);
        m_list->viewport()->update();
    }

private:
    QListWidget* m_list;
    QObjectBlockSignal m_block;
};

}  // namespace

bool readObjectExtParam(InteractiveObject* object, const char* key, int& value, int def)
{
    // Without an object or a shape the caller still gets a defined value, the default, along with
    // false.
    if (object == nullptr || !object->sdk_shape()) {
        value = def;
        return false;
    }
    return object->getShapeProp(key, value, def);
}

ObjListDock::ObjListDock(CWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::ObjListDock>())
{
    ui->setupUi(this);
    m_pObjListDock = this;
    ShapeItemOwner::setInstance(this);
    // From here an applied property reaches OnObjectPropertyApply, which renews the names of the
    // selected rows.
    DrawObject::setPropertyApplyHook(&reportPropertyApply);
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ObjListDock::onNotifyLanguage);
    ui->tree_objList->hide();
    ui->widget_2->hide();
    loadFixedString();
    makeShapeTypeIconFile();
    setupStyleSheet();
}

ObjListDock::~ObjListDock()
{
    // The ui member is destroyed before the QObject base would drop its connections, so they are
    // cut here first; no scene signal can then reach a slot whose list is gone.
    for (const auto& c : m_sceneConnections)
        disconnect(c);
    // The global pointers are cleared only while they still name this dock. If another dock has
    // registered since, its pointer and hook stay in place.
    if (m_pObjListDock == this) {
        m_pObjListDock = nullptr;
        DrawObject::setPropertyApplyHook(nullptr);
    }
    if (ShapeItemOwner::instance() == this)
        ShapeItemOwner::setInstance(nullptr);
}

// Call this once: connect adds a new connection each time, so a second call would run each handler
// twice per event.
void ObjListDock::initialize()
{
    CListWidget* list = ui->list_objList;
    connect(list, &CListWidget::signal_rightMousePressed, this, &ObjListDock::on_list_objList_rightMousePressed);
    connect(list, &CListWidget::signal_leftMousePressed, this, &ObjListDock::on_list_objList_leftMousePressed);
    connect(list, &CListWidget::signal_leftMouseReleased, this, &ObjListDock::on_list_objList_leftMouseReleased);
    connect(list, &CListWidget::signal_deleteKey_pressed, this, &ObjListDock::on_list_objList_deleteKeyPressed);
}

void ObjListDock::setShadowEffect(QGraphicsDropShadowEffect* effect)
{
    if (effect == nullptr)
        return;
    // A graphics effect can belong to one widget only, so the given one is copied by colour,
    // offset and blur radius. The list takes ownership of the copy and deletes the effect it had
    // before.
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(effect->color());
    shadow->setOffset(effect->offset());
    shadow->setBlurRadius(effect->blurRadius());
    ui->list_objList->setGraphicsEffect(shadow);
}

void ObjListDock::loadFixedString()
{
    s_lightSourceNames[0] = tr("blue light");
    s_lightSourceNames[1] = tr("red light");
    // Codes without an entry below, such as 0, keep an empty name. The numbers are the codes that
    // typeCodeOf returns, so names and icons must use the same ones.
    m_typeNames.fill(QString());
    m_typeNames[1] = tr("圆");
    m_typeNames[2] = tr("贝塞尔");
    m_typeNames[3] = tr("椭圆");
    m_typeNames[4] = tr("多段线");
    m_typeNames[5] = tr("矩形");
    m_typeNames[6] = tr("多边形");
    m_typeNames[7] = tr("文本");
    m_typeNames[8] = tr("条形码");
    m_typeNames[9] = tr("二维码");
    m_typeNames[10] = tr("双纽线");
    m_typeNames[11] = tr("位图");
    m_typeNames[12] = tr("输入端口");
    m_typeNames[13] = tr("输出端口");
    m_typeNames[14] = tr("定时器");
    m_typeNames[15] = tr("扩展轴");
    m_typeNames[16] = tr("螺旋线");
    m_typeNames[17] = tr("正弦线");
    m_typeNames[18] = tr("基数样条曲线");
    m_typeNames[19] = tr("NURBS曲线");
    m_typeNames[20] = tr("点");
    m_typeNames[21] = tr("自绘");
    m_typeNames[22] = tr("编组");
    m_typeNames[23] = tr("曲线");
}

void ObjListDock::makeShapeTypeIconFile()
{
    // Every code first gets the general picture, then the listed ones replace it: code 10 keeps
    // GRAPHIC_shape.png, while code 11 gets GRAPHIC_Image.png.
    m_iconFiles.fill(ternvale::Theme_ImageFilePath("GRAPHIC_shape.png"));
    const std::pair<int, const char*> own[] = {
        {1, "GRAPHIC_Circle.png"},   {2, "GRAPHIC_Bezier_Curve.png"}, {3, "GRAPHIC_Ellipse.png"},
        {4, "GRAPHIC_Polyline.png"}, {5, "GRAPHIC_Rectangle.png"},    {6, "GRAPHIC_Polygon.png"},
        {7, "GRAPHIC_Text.png"},     {8, "GRAPHIC_Barcode.png"},      {9, "GRAPHIC_QR_Code.png"},
        {11, "GRAPHIC_Image.png"},   {20, "GRAPHIC_Point.png"},       {22, "GRAPHIC_Vector_File.png"},
    };
    for (const auto& entry : own)
        m_iconFiles[size_t(entry.first)] = ternvale::Theme_ImageFilePath(entry.second);
}

bool ObjListDock::hasDocument() const
{
    // The handle alone is not enough: the scene must also have its document. The slots that read
    // the scene test this first and leave the list untouched otherwise.
    return m_docScene && m_docScene->m_doc;
}

ShapeItemWidget* ObjListDock::rowWidget(int row) const
{
    // Gives null for an item without a widget or with a widget of another class, so callers test
    // the result before use.
    return qobject_cast<ShapeItemWidget*>(ui->list_objList->itemWidget(ui->list_objList->item(row)));
}

int ObjListDock::rowHeight() const
{
    // The fraction is cut off: an em size of 15 gives 22, not 22.5.
    return int(ternvale::CalcOneEmSize() * 1.5);
}

int ObjListDock::GetShapeItemCount() const
{
    return ui->list_objList->count();
}

QListWidgetItem* ObjListDock::FindListItem(InteractiveObject* object) const
{
    // Rows are matched by object identity in a linear search. OnShapeRemoved calls this once per
    // scene object, so its cost grows with objects times rows.
    for (int i = 0; i < ui->list_objList->count(); ++i) {
        ShapeItemWidget* row = rowWidget(i);
        if (row != nullptr && row->object().data() == object)
            return ui->list_objList->item(i);
    }
    return nullptr;
}

QString& ObjListDock::GetTypeString(ShapeItemWidget* row)
{
    int light = 1;
    readObjectExtParam(row->object().data(), "LightId", light, 1);
    // Any value other than 1 counts as blue, and a missing shape or property falls back to 1, red.
    // The reference points into the shared static table, whose text changes with the language.
    return s_lightSourceNames[light == 1 ? 1 : 0];
}

// Tries the kinds in order: text, QR code, bar code, group, picture, then the plain type name. It
// also sets the row's font name on the way, so calling it changes the row.
QString ObjListDock::GetShapeItemName(ShapeItemWidget* row)
{
    InteractiveObject* object = row->object().data();
    const std::shared_ptr<ShapeEntity> shape = object ? object->sdk_shape() : nullptr;
    if (!shape)
        return QString();
    const QString name = QString::fromStdString(shape->name);

    // The shape's own name wins over its content here. A text that reads from data sources skips
    // this branch and ends at the last line with its name or its type name.
    if (auto* text = dynamic_cast<TextObject*>(object); text != nullptr && !readsFromDataSources(*shape)) {
        const auto entity = std::dynamic_pointer_cast<TextEntity>(shape);
        if (entity && entity->font() && !entity->font()->name().empty())
            row->setFontName(QString::fromStdString(entity->font()->name()));
        return name.isEmpty() ? text->getText() : name;
    }
    row->setFontName(QString());
    if (auto* qr = dynamic_cast<QrCodeObject*>(object); qr != nullptr && !readsFromDataSources(*shape))
        return name.isEmpty() ? m_typeNames[9] + ": " + qr->getText() : name;
    if (auto* bar = dynamic_cast<BarCodeObject*>(object); bar != nullptr && !readsFromDataSources(*shape))
        return name.isEmpty() ? m_typeNames[8] + ": " + bar->getText() : name;
    if (dynamic_cast<GroupObject*>(object) != nullptr) {
        if (!name.isEmpty())
            return name;
        const auto group = std::dynamic_pointer_cast<GroupEntity>(shape);
        const ShapeList members = group ? group->getShapes() : ShapeList();
        const size_t n = members.size();
        QString out = m_typeNames[22] + "(" + QString::number(n) + "): ";
        size_t shown = 0;
        for (const auto& member : members) {
            if (shown == 4)
                break;
            out += member ? m_typeNames[size_t(typeCodeOf(*member))] : QString();
            ++shown;
            // The comma is added only when more members follow. Two members named A and B give
            // "(2): A,B" after the group's type name; six named A give "(6): A,A,A,A,...", because
            // the loop stops after four and the dots are added below.
            if (shown < n)
                out += ",";
        }
        if (n > 4)
            out += "...";
        return out;
    }
    if (dynamic_cast<PictureObject*>(object) != nullptr) {
        const auto image = std::dynamic_pointer_cast<ImageEntity>(shape);
        // For a picture the file name comes before the shape's own name; without a path it falls
        // through to the name or the type name.
        if (image && !image->filePath().empty())
            return fileNameOfPath(QString::fromStdString(image->filePath()));
    }
    return name.isEmpty() ? m_typeNames[size_t(typeCodeOf(*shape))] : name;
}

void ObjListDock::UpdateListItem(QListWidgetItem* item, UiParam*)
{
    // The widget is looked up through the item, so it must already be attached with setItemWidget;
    // otherwise nothing is updated.
    auto* row = qobject_cast<ShapeItemWidget*>(ui->list_objList->itemWidget(item));
    if (row == nullptr || !row->object())
        return;
    const std::shared_ptr<ShapeEntity> shape = row->object()->sdk_shape();
    if (!shape)
        return;
    row->setNameLabel(GetShapeItemName(row));
    row->setIconUrl(m_iconFiles[size_t(typeCodeOf(*shape))]);
    row->setTypeString(GetTypeString(row));
    // Changing the item's selection would emit itemSelectionChanged, so callers hold a ListQuiet.
    // The row widget is told its state separately below, as it does not take it from the item.
    item->setSelected(shape->isSelected());
    row->setHidden(!row->object()->isItemVisible());
    row->setLock(row->object()->isLock());
    row->isSelected(shape->isSelected());
}

void ObjListDock::OnDocumentOpened()
{
    {
        // Clearing drops the list's selection. With signals blocked, that cannot run the selection
        // slot against the newly set scene.
        QObjectBlockSignal quiet(ui->list_objList);
        ui->list_objList->clear();
    }
    // While this is set, OnShapeAdded leaves the names stored in the shapes alone. Without a
    // document the call below returns at once and the list stays empty.
    m_openingDoc = true;
    OnShapeAdded(true);
    m_openingDoc = false;
}

// Merges the scene's objects into the rows with one cursor and makes widgets only for objects
// without a row at that place. With rows A, C and objects A, B, C, A is kept, B waits, and meeting
// C inserts B before it. Rows of removed objects must be gone already: with rows X, A and only A
// in the scene, X never matches and A would be inserted a second time.
void ObjListDock::OnShapeAdded(bool scrollToSelection)
{
    if (!hasDocument())
        return;
    ternvale::MSecsElapse timer("OnShapeAdded");
    CListWidget* list = ui->list_objList;
    ListQuiet quiet(list);

    int cursor = 0;
    QStringList pendingNames;
    std::vector<ShapeItemWidget*> pendingRows;
    QListWidgetItem* firstSelected = nullptr;

    // Inserts the waiting rows in one block at the cursor, then moves the cursor past them.
    // Collecting neighbours first saves one insertItems call per object.
    auto flush = [&]() {
        if (pendingRows.empty())
            return;
        list->insertItems(cursor, pendingNames);
        for (size_t k = 0; k < pendingRows.size(); ++k) {
            QListWidgetItem* item = list->item(cursor + int(k));
            ShapeItemWidget* row = pendingRows[k];
            row->setFixedHeight(rowHeight());
            // An item does not take its size from the widget set on it, so the row height is
            // handed over as the size hint.
            item->setData(Qt::SizeHintRole, QSize(0, row->height()));
            item->setData(Qt::StatusTipRole, cursor + int(k));
            // The widget must be attached before UpdateListItem, which finds it through the item.
            list->setItemWidget(item, row);
            UpdateListItem(item);
            if (firstSelected == nullptr && row->object()->sdk_shape()->isSelected())
                firstSelected = item;
        }
        cursor += int(pendingRows.size());
        pendingNames.clear();
        pendingRows.clear();
    };

    for (const auto& object : m_docScene->objList()) {
        const std::shared_ptr<ShapeEntity> shape = object->sdk_shape();
        if (!shape)
            continue;
        ShapeItemWidget* existing = cursor < list->count() ? rowWidget(cursor) : nullptr;
        if (existing != nullptr && existing->object() == object) {
            // The waiting rows belong before this one. The flush shifts this row down and the
            // cursor by the same number, so the cursor points at this row again afterwards.
            flush();
            QListWidgetItem* item = list->item(cursor);
            item->setSelected(shape->isSelected());
            existing->isSelected(shape->isSelected());
            if (firstSelected == nullptr && shape->isSelected())
                firstSelected = item;
            ++cursor;
            continue;
        }
        // A new text, code, picture or group takes its row name from its content.
        const int code = typeCodeOf(*shape);
        // This clears the name in the shape itself, not just in the row. Other kinds, such as a
        // circle with code 1, keep the name they came with, and so does everything while a
        // document is being opened.
        if (!m_openingDoc && (code == 7 || code == 8 || code == 9 || code == 11 || code == 22))
            shape->name.clear();
        pendingNames << QString();
        pendingRows.push_back(new ShapeItemWidget(object, nullptr));
    }
    // Objects behind the last matched row are still waiting here; for an empty list that is all of
    // them.
    flush();
    if (scrollToSelection && firstSelected != nullptr)
        list->scrollToItem(firstSelected, QAbstractItemView::PositionAtCenter);
}

// Works by mark and sweep: all marks go to 0, rows whose object is still in the scene get 1, and
// the rest are removed.
void ObjListDock::OnShapeRemoved()
{
    if (!hasDocument())
        return;
    ternvale::MSecsElapse timer("OnShapeRemoved");
    CListWidget* list = ui->list_objList;
    ListQuiet quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        if (ShapeItemWidget* row = rowWidget(i))
            row->m_listMark = 0;
    }
    for (const auto& object : m_docScene->objList()) {
        if (!object->sdk_shape())
            continue;
        if (QListWidgetItem* item = FindListItem(object.data()))
            qobject_cast<ShapeItemWidget*>(list->itemWidget(item))->m_listMark = 1;
    }
    // Going from the end keeps the indexes of the rows still to be visited valid after a removal.
    for (int i = list->count() - 1; i >= 0; --i) {
        ShapeItemWidget* row = rowWidget(i);
        if (row != nullptr && row->m_listMark == 1) {
            // OnShapeReorder uses the same mark for row indexes, so it is put back to 0 here.
            row->m_listMark = 0;
            continue;
        }
        QListWidgetItem* item = list->item(i);
        list->setItemWidget(item, nullptr);
        // takeItem only takes the item out of the list and leaves its ownership to the caller,
        // hence the delete.
        delete list->takeItem(i);
    }
}

void ObjListDock::OnShapeAddedOrRemoved()
{
    if (!hasDocument())
        return;
    // Removal comes first because OnShapeAdded can match rows only when no stale row stands in
    // between.
    OnShapeRemoved();
    OnShapeAdded(false);
}

// The bits of what choose the parts to renew: 1 the name, 2 visibility, 4 the lock, 8 the light
// name. They can be added up, so 9 renews name and light; 255 renews the whole row, with icon and
// selection.
void ObjListDock::OnShapeModified(int what, bool selectedOnly)
{
    if (!hasDocument())
        return;
    ternvale::MSecsElapse timer("OnShapeModified");
    CListWidget* list = ui->list_objList;
    ListQuiet quiet(list);
    for (int i = 0; i < list->count(); ++i) {
        ShapeItemWidget* row = rowWidget(i);
        if (row == nullptr || !row->object() || !row->object()->sdk_shape())
            continue;
        if (selectedOnly && !row->object()->sdk_shape()->isSelected())
            continue;
        if (what == 255) {
            UpdateListItem(list->item(i));
            continue;
        }
        if (what & 1)
            row->setNameLabel(GetShapeItemName(row));
        if (what & 2)
            row->setHidden(!row->object()->isItemVisible());
        if (what & 4)
            row->setLock(row->object()->isLock());
        if (what & 8)
            row->setTypeString(GetTypeString(row));
    }
}

void ObjListDock::OnShapeSelected()
{
    if (!hasDocument())
        return;
    ternvale::MSecsElapse timer("OnShapeSelected");
    CListWidget* list = ui->list_objList;
    QListWidgetItem* firstNew = nullptr;
    {
        ListQuiet quiet(list);
        for (int i = 0; i < list->count(); ++i) {
            ShapeItemWidget* row = rowWidget(i);
            if (row == nullptr || !row->object() || !row->object()->sdk_shape())
                continue;
            const bool selected = row->object()->sdk_shape()->isSelected();
            QListWidgetItem* item = list->item(i);
            // Rows already in the right state are skipped, so firstNew is the first row that has
            // just become selected, not merely the first selected one.
            if (item->isSelected() == selected)
                continue;
            item->setSelected(selected);
            row->isSelected(selected);
            if (selected && firstNew == nullptr)
                firstNew = item;
        }
    }
    // When the selection was made in the list itself, scrolling would move the rows under the
    // user's cursor.
    if (!m_selectingFromList && firstNew != nullptr)
        list->scrollToItem(firstNew, QAbstractItemView::PositionAtCenter);
}

// Repeats the move on a copy of the row order and compares the result with the old indexes kept in
// m_listMark, so that only rows at changed places are rebuilt. The result has to agree with the
// scene's own new order.
void ObjListDock::OnShapeReorder(int command)
{
    if (!hasDocument())
        return;
    ternvale::MSecsElapse timer("OnShapeReorder");
    CListWidget* list = ui->list_objList;
    ListQuiet quiet(list);

    std::vector<ShapeItemWidget*> rows;
    for (int i = 0; i < list->count(); ++i) {
        ShapeItemWidget* row = rowWidget(i);
        if (row == nullptr)
            return;  // a row without its widget: nothing to move safely
        row->m_listMark = i;
        rows.push_back(row);
    }
    auto selected = [](ShapeItemWidget* row) {
        return row->object() && row->object()->sdk_shape() && row->object()->sdk_shape()->isSelected();
    };
    const int count = int(rows.size());
    int target = 0;
    switch (command) {
    case MoveUpMenu:
        // Going down from row 1 lets neighbouring selected rows move up together: with B and C
        // selected, A B C becomes B A C and then B C A. Row 0 has no place above it, so the loop
        // does not start there.
        for (int j = 1; j < count; ++j) {
            if (selected(rows[size_t(j)])) {
                std::swap(rows[size_t(j)], rows[size_t(j - 1)]);
                target = j - 1;
            }
        }
        break;
    case MoveDownMenu:
        // The mirror case goes from the bottom up: with A and B selected, A B C becomes A C B and
        // then C A B. A selected last row stays and only sets the scroll target.
        for (int j = count - 1; j >= 0; --j) {
            if (selected(rows[size_t(j)]) && j + 1 < count) {
                std::swap(rows[size_t(j)], rows[size_t(j + 1)]);
                target = j + 1;
            } else if (selected(rows[size_t(j)])) {
                target = j + 1 < count ? j + 1 : count - 1;
            }
        }
        break;
    case MoveTopMenu:
    case MoveBottomMenu: {
        std::vector<ShapeItemWidget*> moved;
        std::vector<ShapeItemWidget*> rest;
        // Both parts keep their inner order. With B and D selected, A B C D becomes B D A C for
        // the top, and A C B D for the bottom, where the target is 4 - 2 = 2.
        for (ShapeItemWidget* row : rows)
            (selected(row) ? moved : rest).push_back(row);
        if (command == MoveTopMenu) {
            rows = moved;
            rows.insert(rows.end(), rest.begin(), rest.end());
            target = 0;
        } else {
            rows = rest;
            rows.insert(rows.end(), moved.begin(), moved.end());
            target = count - int(moved.size());
        }
        break;
    }
    default:
        break;
    }

    // Rows whose object changed get a new widget; the others keep theirs.
    std::vector<QSharedPointer<InteractiveObject>> objects(static_cast<size_t>(count));
    // The object handles are collected before any widget is removed, because the view deletes a
    // row widget that is taken off its item. New widgets are then made from these handles.
    for (int i = 0; i < count; ++i) {
        if (rows[size_t(i)]->m_listMark != i)
            objects[size_t(i)] = rows[size_t(i)]->object();
    }
    for (int i = 0; i < count; ++i) {
        if (rows[size_t(i)]->m_listMark != i)
            list->removeItemWidget(list->item(i));
    }
    for (int i = 0; i < count; ++i) {
        if (!objects[size_t(i)])
            continue;
        auto* row = new ShapeItemWidget(objects[size_t(i)], nullptr);
        row->setFixedHeight(rowHeight());
        list->setItemWidget(list->item(i), row);
        UpdateListItem(list->item(i));
    }
    for (int i = 0; i < list->count(); ++i) {
        if (ShapeItemWidget* row = rowWidget(i))
            row->m_listMark = 0;
    }
    if (count > 0)
        list->scrollToItem(list->item(std::clamp(target, 0, count - 1)), QAbstractItemView::EnsureVisible);
}

void ObjListDock::OnObjectPropertyApply(DrawObject*, void*)
{
    // Both arguments are ignored: the names of all selected rows are renewed, whichever object was
    // reported.
    OnShapeModified(1, true);
}

void ObjListDock::HiddenShapeItem(ShapeItemWidget* row, bool hide)
{
    if (!m_docScene || row == nullptr || !row->object())
        return;
    m_selectingFromList = true;
    const std::shared_ptr<ShapeEntity> shape = row->object()->sdk_shape();
    // The scene call below works on its whole selection, so an unselected row is selected first.
    // On a row that is already selected, the toggle acts on all selected objects.
    if (!shape || !shape->isSelected())
        m_docScene->setItemsSelected({row->object()}, true);
    m_docScene->setSelectedObjsVisible(!hide);
    m_selectingFromList = false;
}

void ObjListDock::LockShapeItem(ShapeItemWidget* row, bool lock)
{
    if (!m_docScene || row == nullptr || !row->object())
        return;
    m_selectingFromList = true;
    const std::shared_ptr<ShapeEntity> shape = row->object()->sdk_shape();
    if (!shape || !shape->isSelected())
        m_docScene->setItemsSelected({row->object()}, true);
    // The list is read after the selection step above, so it takes in the clicked row's object as
    // well as others selected with it.
    const InteractiveObjectList objects = m_docScene->selectedObjList(true);
    if (lock)
        m_docScene->lockObjs(objects);
    else
        m_docScene->unlockObjs(objects);
    m_selectingFromList = false;
}

void ObjListDock::connectScene()
{
    // The old scene is let go first, so its signals can no longer change rows that now belong to
    // another document. With a null handle no new connections follow.
    for (const auto& c : m_sceneConnections)
        disconnect(c);
    m_sceneConnections.clear();
    if (!m_docScene)
        return;
    DocScene* scene = m_docScene.data();
    m_sceneConnections = {
        connect(scene, &DocScene::signal_shapeAdded, this, &ObjListDock::OnShapeAdded),
        connect(scene, &DocScene::signal_shapeRemoved, this, &ObjListDock::OnShapeRemoved),
        connect(scene, &DocScene::signal_shapeAddedOrRemoved, this, &ObjListDock::OnShapeAddedOrRemoved),
        connect(scene, &DocScene::signal_shapeModified, this, &ObjListDock::OnShapeModified),
        connect(scene, &DocScene::signal_shapeSelected, this, &ObjListDock::OnShapeSelected),
        connect(scene, &Scene::signal_shapeReorder, this, &ObjListDock::OnShapeReorder),
    };
}

// The rows belong to the scene held here: the list follows the scene's change signals and is
// rebuilt for the new document at once.
void ObjListDock::on_currentDoc_changed(DocSceneHandle doc)
{
    // The handle must be set first, since both calls below read m_docScene.
    m_docScene = doc;
    connectScene();
    OnDocumentOpened();
}

void ObjListDock::on_docChanged(QString)
{
}

// The slot's name follows the on_object_signal pattern that Qt connects by name when setupUi runs,
// so renaming the slot or the list widget can break the connection.
void ObjListDock::on_list_objList_itemSelectionChanged()
{
    if (!hasDocument())
        return;
    m_selectingFromList = true;
    CListWidget* list = ui->list_objList;
    InteractiveObjectList objects;
    for (int i = 0; i < list->count(); ++i) {
        ShapeItemWidget* row = rowWidget(i);
        if (row == nullptr)
            continue;
        const bool selected = list->item(i)->isSelected();
        row->isSelected(selected);
        if (selected)
            objects.push_back(row->object());
    }
    {
        // The scene answers with its own selection signal; blocking the list keeps that answer
        // from starting this slot again.
        QObjectBlockSignal quiet(list);
        m_docScene->setItemsSelected(objects, true);
    }
    // Keyboard focus goes to the document view, so keys pressed after picking a row act there.
    if (m_docScene->view() != nullptr)
        m_docScene->view()->setFocus(Qt::OtherFocusReason);
    m_selectingFromList = false;
}

std::vector<std::pair<QString, int>> ObjListDock::menuEntries() const
{
    std::vector<std::pair<QString, int>> entries;
    if (!hasDocument())
        return entries;
    const InteractiveObjectList objects = m_docScene->selectedObjList(true);
    if (objects.empty())
        return entries;
    // A mixed selection sets both flags and gets both Lock and Unlock; a uniform one gets just the
    // entry that changes something.
    const bool anyUnlocked = std::any_of(objects.begin(), objects.end(), [](const auto& o) { return !o->isLock(); });
    const bool anyLocked = std::any_of(objects.begin(), objects.end(), [](const auto& o) { return o->isLock(); });
    if (anyUnlocked)
        entries.emplace_back(tr("Lock"), ObjListLock);
    if (anyLocked)
        entries.emplace_back(tr("Unlock"), ObjListUnlock);
    entries.emplace_back(tr("Remove"), ObjListRemove);
    entries.emplace_back(tr("Move up"), ObjListMoveUp);
    entries.emplace_back(tr("Move top"), ObjListMoveTop);
    entries.emplace_back(tr("Move down"), ObjListMoveDown);
    entries.emplace_back(tr("Move bottom"), ObjListMoveBottom);
    // The rename dialog edits a single name, so the entry is offered for one selected object only.
    if (objects.size() == 1)
        entries.emplace_back(tr("Rename"), ObjListRename);
    return entries;
}

void ObjListDock::runMenuCommand(int command, const QString& entryText)
{
    if (!hasDocument())
        return;
    DocScene* scene = m_docScene.data();
    const InteractiveObjectList objects = scene->selectedObjList(true);
    switch (command) {
    case ObjListLock:
        scene->lockObjs(objects);
        break;
    case ObjListUnlock:
        scene->unlockObjs(objects);
        break;
    case ObjListRemove:
        scene->removeSelectedObj();
        break;
    case ObjListMoveUp:
        scene->moveSelectedObjsUp();
        break;
    case ObjListMoveTop:
        scene->moveSelectedObjsTop();
        break;
    case ObjListMoveDown:
        scene->moveSelectedObjsDown();
        break;
    case ObjListMoveBottom:
        scene->moveSelectedObjsBottom();
        break;
    case ObjListRename: {
        CInputDialog::InputSet set;
        set.title = entryText;
        QString text = scene->getSelectedObjName();
        // Any other dialog result leaves the name as it was. The scene takes the new name first,
        // and the selected row then reads it back.
        if (CInputDialog::showInput(set, text, nullptr) == CInputDialog::Positive) {
            scene->setSelectedObjName(text);
            OnShapeModified(1, true);
        }
        break;
    }
    default:
        break;
    }
}

void ObjListDock::on_list_objList_rightMousePressed(QPoint pos)
{
    if (!hasDocument())
        return;
    // The list does not pass right presses on: the row under the cursor is selected as a left
    // press would select it.
    QWidget* viewport = ui->list_objList->viewport();
    const QPoint local = viewport->mapFromGlobal(pos);
    QMouseEvent press(QEvent::MouseButtonPress, local, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent handles the press before it returns, so the menu entries below are built from the
    // new selection. It does not take ownership, which is why the event can live on the stack.
    QApplication::sendEvent(viewport, &press);

    const auto entries = menuEntries();
    if (entries.empty())
        return;
    CMenu menu(nullptr);
    setupStyle(&menu);
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(entry.first);
        // The command number travels with the action, so the choice does not depend on the
        // translated text; that text only serves as the rename dialog's title.
        action->setProperty("objListMenu", entry.second);
    }
    QAction* chosen = menu.exec(pos);
    if (chosen == nullptr)
        return;
    runMenuCommand(chosen->property("objListMenu").toInt(), chosen->text());
}

void ObjListDock::on_list_objList_leftMousePressed(QPoint)
{
    // Press and release form a pair: false here, true again in the release handler. MarkSet may
    // not exist, hence the test.
    if (MarkSet::m_pMarkSet != nullptr)
        MarkSet::m_pMarkSet->setEnableShowParamSet(false, true);
}

void ObjListDock::on_list_objList_leftMouseReleased(QPoint)
{
    if (MarkSet::m_pMarkSet != nullptr)
        MarkSet::m_pMarkSet->setEnableShowParamSet(true, true);
}

void ObjListDock::on_list_objList_deleteKeyPressed()
{
    // Only the scene is changed here; the row goes when the scene's signal reaches OnShapeRemoved
    // or OnShapeAddedOrRemoved.
    if (hasDocument())
        m_docScene->removeSelectedObj();
}

void ObjListDock::on_combo_pageCount_currentValue_changed(QVariant)
{
}

void ObjListDock::on_LockClicked(QModelIndex)
{
}

void ObjListDock::slot_updateParam()
{
    // Bit 8 renews just the light name, and only on the selected rows.
    OnShapeModified(8, true);
}

void ObjListDock::notifyLanguage()
{
    // The tables must be translated before the rows are renewed, because type and light names are
    // read from them. 9 is 1 + 8, name and light, here for all rows and not just the selected
    // ones.
    loadFixedString();
    OnShapeModified(9, false);
    ui->retranslateUi(this);
}

void ObjListDock::onNotifyLanguage()
{
    notifyLanguage();
}
