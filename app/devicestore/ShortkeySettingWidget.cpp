/*
 * Merges a fixed list of functions with the keys in ShortKeyMgr and lays the result out as a
 * table. initializeMap builds m_keyMap from fallbackTable and the store, and present draws
 * m_keyMap without looking at the store. A change in the store therefore shows only after both
 * have run, in that order, as the constructor and the reset slot do.
 */
#include "ShortkeySettingWidget.h"

#include "foundation/Translate.h"
#include "ui_ShortkeySettingWidget.h"
#include "widgets/CMessageBox.h"
#include "widgets/ShortKeyMgr.h"

#include <QLabel>

ShortkeySettingWidget::ShortkeySettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::ShortkeySettingWidget>())
{
    ui->setupUi(this);
    ui->tableWidget->setColumnCount(3);
    ui->tableWidget->setHorizontalHeaderLabels({tr("Function"), tr("Short key"), tr("Edit-disabled")});
    initializeMap();
    present();
    // Hiding it once is enough: present refills this column and sets its width, but does not show
    // it again.
    ui->tableWidget->setColumnHidden(2, true);
    ui->btn_reset->hide();
    ui->tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui->tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    ui->tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

ShortkeySettingWidget::~ShortkeySettingWidget() = default;

// The ids in this list decide which functions get a row. A function added here appears with the
// key given here until the store has an entry for it.
std::vector<ShortKeyProperty> ShortkeySettingWidget::fallbackTable()
{
    // Plain numbers, so that ctrl | shift gives one value for an entry's modifier.
    const unsigned ctrl = Qt::ControlModifier;
    const unsigned shift = Qt::ShiftModifier;
    return {
        {SK_MARK, Qt::Key_F2, 0, true, false},
        {SK_PREVIEW, Qt::Key_F1, 0, true, false},
        {SK_FILE_NEW, Qt::Key_N, ctrl, true, false},
        {SK_FILE_OPEN, Qt::Key_O, ctrl, true, false},
        {SK_FILE_SAVE, Qt::Key_S, ctrl, true, false},
        {SK_FILE_SAVEAS, Qt::Key_S, ctrl | shift, true, false},
        {SK_MOVE_UP, Qt::Key_Up, 0, true, true},
        {SK_MOVE_DOWN, Qt::Key_Down, 0, true, true},
        {SK_MOVE_LEFT, Qt::Key_Left, 0, true, true},
        {SK_MOVE_RIGHT, Qt::Key_Right, 0, true, true},
        {SK_MOVE_UP_LARGE, Qt::Key_Up, shift, true, true},
        {SK_MOVE_DOWN_LARGE, Qt::Key_Down, shift, true, true},
        {SK_MOVE_LEFT_LARGE, Qt::Key_Left, shift, true, true},
        {SK_MOVE_RIGHT_LARGE, Qt::Key_Right, shift, true, true},
        {SK_MOVE_CENTER, Qt::Key_C, 0, true, true},
        {SK_EDIT_GROUP, Qt::Key_G, ctrl, true, true},
        {SK_EDIT_UNGROUP, Qt::Key_U, ctrl, true, true},
        {SK_EDIT_FILL, Qt::Key_H, ctrl, true, true},
        {SK_EDIT_TRANSFORM, Qt::Key_T, ctrl, true, true},
        {SK_SEL_ALL, Qt::Key_A, ctrl, true, true},
        {SK_SEL_REVERSE, Qt::Key_I, ctrl, true, true},
        {SK_EDIT_COPY, Qt::Key_C, ctrl, true, true},
        {SK_EDIT_CUT, Qt::Key_X, ctrl, true, true},
        {SK_EDIT_PASTE, Qt::Key_V, ctrl, true, true},
        {SK_EDIT_UNDO, Qt::Key_Z, ctrl, true, true},
        {SK_EDIT_REDO, Qt::Key_Y, ctrl, true, true},
        {SK_SHAPE_ZOOMIN, Qt::Key_PageUp, shift, true, true},
        {SK_SHAPE_ZOOMOUT, Qt::Key_PageDown, shift, true, false},
    };
}

void ShortkeySettingWidget::initializeMap()
{
    m_keyMap.clear();
    const std::map<ShortKeyId, ShortKeyProperty> stored = dataListToMap(ShortKeyMgr::instance()->keyDataList());
    // The fallback entries go in first and fix the set of ids; the loop after this one only
    // replaces values. If SK_MARK is stored with F5, its row shows F5 and not F2, while a stored
    // id that is not in the list gets no row.
    for (const ShortKeyProperty& entry : fallbackTable())
        m_keyMap[entry.id] = entry;
    for (auto& [id, entry] : m_keyMap) {
        const auto found = stored.find(id);
        if (found != stored.end())
            entry = found->second;
    }
}

QString ShortkeySettingWidget::keyText(const ShortKeyProperty& entry)
{
    // The portable form on every platform; only the names of the arrow keys go through the
    // catalogue, so that a language may show them as arrows.
    QStringList parts = entry.toKeySeq().toString(QKeySequence::PortableText).split(QLatin1Char('+'));
    // Shift+Up splits into Shift and Up, and only Up is looked up. A key that is itself a plus
    // survives: Ctrl++ splits into Ctrl and two empty parts, which the join turns back into
    // Ctrl++.
    for (QString& part : parts) {
        if (part == QLatin1String("Up") || part == QLatin1String("Down") || part == QLatin1String("Left") ||
            part == QLatin1String("Right"))
            part = tr(part.toLatin1().constData());
    }
    return parts.join(QLatin1Char('+'));
}

void ShortkeySettingWidget::present()
{
    QTableWidget* table = ui->tableWidget;
    table->clearContents();
    table->setRowCount(static_cast<int>(m_keyMap.size()));
    table->setColumnWidth(0, 260);
    table->setColumnWidth(1, 260);
    table->setColumnWidth(2, 150);
    auto cell = [](const QString& text) {
        // The label has no parent here; setCellWidget passes it to the table, which then owns it.
        auto* label = new QLabel(text);
        label->setAlignment(Qt::AlignCenter);
        return label;
    };
    int row = 0;
    // The map iterates in ascending id order, so the rows stay sorted by id whatever the order of
    // fallbackTable.
    for (const auto& [id, entry] : m_keyMap) {
        table->setCellWidget(row, 0, cell(Translate::shortkeyString(id)));
        QLabel* key = cell(keyText(entry));
        key->setProperty("KEYID", int(id));
        table->setCellWidget(row, 1, key);
        table->setCellWidget(row, 2, cell(entry.disabledFocusInEdit ? tr("Yes") : tr("No")));
        ++row;
    }
}

void ShortkeySettingWidget::on_btn_reset_clicked()
{
    if (CMessageBox::showMes(this, tr("Sure to reset shork key?"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Yes | CMessageBox::No) !=
        CMessageBox::Yes)
        return;
    ShortKeyMgr::instance()->reset();
    // m_keyMap is a copy of the stored keys, so it has to be built again after the reset and
    // before drawing.
    initializeMap();
    present();
}

void ShortkeySettingWidget::on_tableWidget_cellDoubleClicked(int, int) {}
