/*
 * Holds a list of the valid devices and the last reported words of the inputs, outputs and laser
 * lines, and redraws them through updateUI. Signals drive it: a link change rereads the devices,
 * while a port or laser change replaces one stored word if it comes from the device at m_curIndex.
 * m_devList and m_devTable are filled in the same order, so one index serves both. The devices
 * must be read before initialize, which draws them. The laser request is raised in the constructor
 * and withdrawn in the destructor.
 */
#include "IOStateDlg.h"

#include "devicestore/firmwareVersion.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "foundation/themeResources.h"
#include "ui_IOStateDlg.h"
#include "widgets/CImageButton.h"

#include "mark/markControl.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QHeaderView>

namespace {

// The position is the board sub-type code: 0 is "V7-STD", 8 is "V5-STD" and 14 is "V5-OEM".
// Inserting a name in the middle would rename the boards after it.
constexpr const char* kBoardNames[] = {"V7-STD", "V7-LITE", "V7-PRO",  "V7-NET", "V7-FLY", "V7-3D",   "V7-MOPA", "V7-CO2",
                                       "V5-STD", "V5-LITE", "V5-PRO", "V5-NET", "V5-FLY", "V5-3D", "V5-OEM"};

// Gives 0 or 1, the two values the lamps know. For word 5, bit 2 gives 1 and bit 1 gives 0; bit
// must lie within 0 to 63.
int bitOf(uint64_t word, int bit) { return int((word >> bit) & 1u); }

}  // namespace

IOStateDlg::IOStateDlg(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::IOStateDlg>())
{
    ui->setupUi(this);
    setupStyleSheet();
    requestLaserState(true);
    readDevices();
    if (CApp::instance() && CApp::instance()->m_mesObject) {
        MesObject* events = CApp::instance()->m_mesObject;
        connect(events, &MesObject::signal_devLink, this, &IOStateDlg::on_devLink);
        connect(events, &MesObject::signal_gpio_changed, this, &IOStateDlg::on_gpio_changed);
        connect(events, &MesObject::signal_laserio_changed, this, &IOStateDlg::on_laserio_changed);
    }
    initialize();
}

IOStateDlg::~IOStateDlg() { requestLaserState(false); }

// The SDK reads the flag from the device's controller entry on its next supervision pass.
void IOStateDlg::requestLaserState(bool on)
{
    // The set and its entry are both copies, so the flag takes effect only after the entry is put
    // back into the set and the set back into the manager.
    QovParamMgr* params = QovParamMgr::instance();
    QovParam set = params->getQovParam(0);
    QovTolmParam entry = set.tolmPars.getParam("default");
    entry.tolmExtParam.bLaserState = on;
    set.tolmPars.setParam(entry);
    params->setQovParam(set, 0);
    params->save(0);
}

QString IOStateDlg::boardName(int32_t code)
{
    if (code == -1)
        return QStringLiteral("BTS_UNKNOW");
    if (code >= 0 && code < int32_t(std::size(kBoardNames)))
        return QString::fromLatin1(kBoardNames[code]);
    return QString();
}

void IOStateDlg::readDevices()
{
    m_devTable.clear();
    // The shared pointers keep these devices alive until the next reading, even if the manager
    // drops one meanwhile.
    m_devList = QovDevMgr::instance()->getValidDevList();
    for (const auto& dev : m_devList) {
        DeviceRecord record;
        // A device without a controller still gets a record, with empty texts and sub-type -1.
        // Skipping it would shift the later rows against m_devList.
        if (const auto ctrl = dev ? dev->getMarkCtrl() : nullptr) {
            const DevInfo info = ctrl->getDevInfo();
            record.id = QString::fromStdString(info.devId);
            record.version = ternvale::firmwareVersionText(info);
            record.boardSubType = int32_t(info.boardSubType);
        }
        m_devTable.push_back(record);
    }
    // A shorter list must not leave the index past its end.
    if (m_curIndex < 0 || m_curIndex >= int32_t(m_devTable.size()))
        m_curIndex = 0;
}

void IOStateDlg::initialize()
{
    ui->edit_curDev->setReadOnly(true);
    const QString high = ternvale::Theme_ImageFilePath(QStringLiteral("iostateHigh.bmp"));
    const QString low = ternvale::Theme_ImageFilePath(QStringLiteral("iostateLow.bmp"));
    // The search covers the whole dialog, so any CImageButton added to the form becomes a lamp
    // too: value 1 shows the high picture, 0 the low one.
    for (CImageButton* lamp : findChildren<CImageButton*>())
        setImageButton(lamp, high, 1, low, 0);
    initDevTable();
    updateUI();
}

void IOStateDlg::setImageButton(CImageButton* lamp, const QString& first, int firstValue, const QString& second, int secondValue)
{
    lamp->insert(first, firstValue, QString());
    lamp->insert(second, secondValue, QString());
    lamp->setToggleable(false);
}

void IOStateDlg::initDevTable()
{
    QTableWidget* table = ui->tabWgt_devList;
    table->setColumnCount(5);
    // The fifth column has no title or cells; it stretches to fill the rest of the width, which is
    // why only four widths follow.
    table->setHorizontalHeaderLabels({tr("No"), tr("Dev ID"), tr("Dev Ver"), tr("Board Type"), QString()});
    const int widths[] = {40, 150, 80, 100};
    for (int i = 0; i < 4; ++i)
        table->setColumnWidth(i, CUiPropertyObj::scaledScreenWidth(widths[i]));
    table->horizontalHeader()->setStretchLastSection(true);
    table->horizontalHeader()->setFixedHeight(CUiPropertyObj::scaledScreenHeight(20));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(18);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void IOStateDlg::setCurDevTableData()
{
    QTableWidget* table = ui->tabWgt_devList;
    // Refilling and reselecting rows could otherwise run the selection slot, which would overwrite
    // m_curIndex halfway through. The blocker lasts until the method returns.
    const QSignalBlocker blocker(table);
    table->clearContents();
    table->setRowCount(0);
    for (const DeviceRecord& record : m_devTable) {
        const int row = table->rowCount();
        table->insertRow(row);
        // Column 0 counts from 1, and the selection slot reads this number back to find the
        // device.
        const QString cells[] = {QStringLiteral("%1").arg(row + 1), record.id, record.version, boardName(record.boardSubType)};
        for (int column = 0; column < 4; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes it when the rows are cleared.
            table->setItem(row, column, item);
        }
    }
    // A column is never narrower than its longest cell (board names are longer than the
    // widths the table starts with); the last one takes what is left.
    for (int column = 0; column < 4; ++column) {
        // Fitting to the contents may also shrink a column, so the earlier width is restored: from
        // 100, contents of 70 leave 100 and contents of 130 give 130. Widths therefore only grow
        // from one refill to the next.
        const int before = table->columnWidth(column);
        table->resizeColumnToContents(column);
        if (table->columnWidth(column) < before)
            table->setColumnWidth(column, before);
    }
    // With no devices the index is 0 and so is the row count, so nothing is selected.
    if (m_curIndex < table->rowCount())
        table->selectRow(m_curIndex);
}

void IOStateDlg::updateUI()
{
    setCurDevTableData();
    // readDevices and the selection slot keep the index within a filled table; only the empty
    // table needs its own case.
    ui->edit_curDev->setText(m_devTable.empty() ? QString() : m_devTable[size_t(m_curIndex)].id);
    // The array position is the bit number: an input word of 9 lights inputs 0 and 3.
    CImageButton* inputs[] = {ui->label_Input0, ui->label_Input1, ui->label_Input2, ui->label_Input3, ui->label_Input4};
    for (int i = 0; i < 5; ++i)
        inputs[i]->setCurrentValue(bitOf(m_inputs, i));
    CImageButton* outputs[] = {ui->label_Output0, ui->label_Output1, ui->label_Output2};
    for (int i = 0; i < 3; ++i)
        outputs[i]->setCurrentValue(bitOf(m_outputs, i));
    // The laser lamps aren't in numerical order: bits 0 to 3 belong to Laser16, Laser21, Laser11
    // and Laser12, so a word of 4 lights Laser11 alone.
    CImageButton* laser[] = {ui->label_Laser16, ui->label_Laser21, ui->label_Laser11, ui->label_Laser12};
    for (int i = 0; i < 4; ++i)
        laser[i]->setCurrentValue(bitOf(m_laser, i));
}

// Linking and unlinking are handled alike, by reading the whole list again, so neither argument is
// needed.
void IOStateDlg::on_devLink(DevPar, bool)
{
    readDevices();
    updateUI();
}

// Compares the address record the controller reports now with the event's. An empty list, a
// missing device or a missing controller counts as no match, and the event is dropped.
bool IOStateDlg::fromCurrentDevice(const DevPar& devPar) const
{
    if (m_devList.empty() || m_curIndex < 0 || m_curIndex >= int32_t(m_devList.size()))
        return false;
    const auto& dev = m_devList[size_t(m_curIndex)];
    const auto ctrl = dev ? dev->getMarkCtrl() : nullptr;
    return ctrl && ctrl->getDevInfo().devPar.isSame(devPar);
}

// Type 0 replaces the input word, any other type the output word. The value is the full state of
// the port, not a change to it.
void IOStateDlg::on_gpio_changed(DevPar devPar, int type, uint64_t value)
{
    if (!fromCurrentDevice(devPar))
        return;
    (type == 0 ? m_inputs : m_outputs) = value;
    updateUI();
}

void IOStateDlg::on_laserio_changed(DevPar devPar, uint64_t value)
{
    if (!fromCurrentDevice(devPar))
        return;
    m_laser = value;
    updateUI();
}

void IOStateDlg::on_tabWgt_devList_itemSelectionChanged()
{
    const QList<QTableWidgetItem*> selected = ui->tabWgt_devList->selectedItems();
    if (selected.isEmpty())
        return;
    // A row showing "3" gives index 2. Text that isn't a number converts to 0 and so to -1, which
    // the range check rejects.
    const int index = ui->tabWgt_devList->item(selected.first()->row(), 0)->text().toInt() - 1;
    if (index >= 0 && index < int(m_devTable.size()))
        m_curIndex = index;
}
