/*
 * Lets the operator choose a pen from a table, edit it in a form and store the whole table with
 * one button. The constructor builds the window, and initialize must follow to fill it from
 * QovParamMgr. Editing works on copies: m_penTable holds all pens and m_curPen the one at
 * m_curPenIndex, and a change has to reach both before the table and the form are redrawn from
 * them. Pen edits stay in memory until on_pushButton_clicked stores them, while pen colours, the
 * default pens and the use-default switch are saved at once.
 */
#include "CPenMgrDock.h"

#include "ALLPenPara.h"
#include "ModifyPenName.h"
#include "PenParamLibrary.h"
#include "foundation/CApp.h"
#include "foundation/PtForPx.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/themeResources.h"
#include "penParamFile.h"
#include "penText.h"
#include "ui_CPenMgrDock.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"
#include "widgets/uiHelpers.h"
#include "widgets/FileDialogProxy.h"

#include "qovlink/qovParamMgr.h"

#include <QButtonGroup>
#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

constexpr int kColumns = 5;  // the sixth column only stretches
// Widths in points; initPenTable turns them into pixels with pxX.
constexpr int kColumnWidthPt[kColumns] = {40, 120, 80, 50, 40};
const char* const kConfigName = "CPenMgrDock";
const char* const kWidthKey = "PenTableColumnWidth";
const char* const kPenImages[8] = {"pen_black.png",  "pen_blue.png",   "pen_red.png",    "pen_green.png",
                                   "pen_yellow.png", "pen_orange.png", "pen_wathet.png", "pen_purple.png"};

// A resolution of zero or less is taken as not measured yet, so the first conversion triggers Init
// and callers need no set-up of their own.
int pxX(double pt)
{
    if (ternvale::PtForPx::dpiValX <= 0)
        ternvale::PtForPx::Init();
    return ternvale::PtForPx::GetPxValX(pt);
}

int pxY(double pt)
{
    if (ternvale::PtForPx::dpiValY <= 0)
        ternvale::PtForPx::Init();
    return ternvale::PtForPx::GetPxValY(pt);
}

// Takes the pen's position in the table, not its penId. A position outside the colour list gets
// colour index 0.
int colourIndexOfPen(int pen)
{
    const UiParam settings = UiParamMgr::instance()->get();
    return (pen >= 0 && size_t(pen) < settings.penColor.size()) ? settings.penColor[size_t(pen)] : 0;
}

// The new item belongs to nobody until it is passed to setItem, where the table takes ownership.
QTableWidgetItem* centred(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QPixmap swatch(int colourIndex)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(pentext::penColor(colourIndex));
    return pixmap;
}

// Compares the saved forms of both pens, so there is no list of fields to maintain here: whatever
// QovPenParam::save writes takes part, and a field it leaves out would not count as a change.
bool samePen(const QovPenParam& a, const QovPenParam& b)
{
    SeriObject x(utils::JsonSave{});
    SeriObject y(utils::JsonSave{});
    a.save(x);
    b.save(y);
    return x == y;
}

}  // namespace

CPenMgrDock::CPenMgrDock(QWidget* parent)
    : CDialog(parent, Qt::WindowCloseButtonHint, QString::fromLatin1(kConfigName)),
      ui(std::make_unique<Ui::CPenMgrDock>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setWindowFlags(Qt::WindowCloseButtonHint);
    // Hidden but kept, because setCurPenPara still sets chk_usrDefaultPara and the slots of these
    // controls still refer to them.
    ui->chk_usrDefaultPara->hide();
    ui->btn_selectpara->hide();
    ui->btn_setParaToDefault->hide();
    ui->widget_2->hide();
    // The pen table and the pen's fields are taller than a screen 768 pixels high: there they
    // scroll, so that the lower fields and buttons stay within reach.
    auto* content = new QScrollArea(this);
    content->setObjectName(QStringLiteral("scroll_penMgr"));
    content->setFrameShape(QFrame::NoFrame);
    content->setWidgetResizable(true);
    content->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // replaceWidget returns the layout item of the old widget and leaves it to the caller, so only
    // that item is deleted here. The widget_3 itself lives on and moves into the scroll area on
    // the next line.
    delete ui->verticalLayout->replaceWidget(ui->widget_3, content);
    content->setWidget(ui->widget_3);
    // Since the horizontal scroll bar is switched off, anything wider than the view could not be
    // reached; the minimum width therefore includes the room the vertical bar takes.
    content->setMinimumWidth(ui->widget_3->minimumSizeHint().width() + content->verticalScrollBar()->sizeHint().width());
    // As large as the table and the fields want, where the screen has the room; what a screen
    // keeps beside the window: its title bar, a task bar and the toolkit's placing margin.
    constexpr int kRoomAroundWindow = 128;
    const QMargins margins = ui->verticalLayout->contentsMargins();
    const QSize wanted = ui->widget_3->sizeHint() +
        QSize(margins.left() + margins.right() + content->verticalScrollBar()->sizeHint().width(),
              margins.top() + margins.bottom());
    // On a screen with 768 usable pixels the limit is 768 - 128 = 640: a wanted height of 900
    // becomes 640, and one of 500 stays as it is.
    int tallest = wanted.height();
    if (const QScreen* shown = screen())
        tallest = std::min(tallest, shown->availableGeometry().height() - kRoomAroundWindow);
    resize(std::max(width(), wanted.width()), tallest);

    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    m_defaultPens = set.defalutPenPars;
    m_penTable = set.penPars;
    // The cast makes a negative index a huge number, so this one comparison rejects both ends. The
    // same test guards the table throughout the class.
    if (size_t(m_curPenIndex) < m_penTable.size())
        m_curPen = m_penTable[size_t(m_curPenIndex)];
    m_tolmParam = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);

    m_penButtons = new QButtonGroup(this);
    QPushButton* buttons[8] = {ui->btn_0, ui->btn_1, ui->btn_2, ui->btn_3,
                               ui->btn_4, ui->btn_5, ui->btn_6, ui->btn_7};
    // The id given to a button is the position of its pen in m_penTable; slot_click_buttonGroup
    // and eventFilter pass it straight to makePenCurrent.
    for (int i = 0; i < 8; ++i) {
        m_penButtons->addButton(buttons[i], i);
        buttons[i]->installEventFilter(this);
    }
    setButtonColor(-1);
    connect(m_penButtons, QOverload<int>::of(&QButtonGroup::buttonClicked), this,
            &CPenMgrDock::slot_click_buttonGroup);
    connect(ui->chk_usrDefaultPara, &QCheckBox::stateChanged, this, &CPenMgrDock::slot_chk_usrDefaultPara);

    // Calling setValue does not send editingFinished, so setCurPenPara can refill these boxes from
    // within slot_eidtData without starting it again.
    for (QAbstractSpinBox* box : std::initializer_list<QAbstractSpinBox*>{
             ui->spinBox_markNum, ui->spinBox_speed, ui->spinBox_Axispeed, ui->spinBox_power, ui->spinBox_current,
             ui->doubleSpinBox_frequency, ui->spinBox_pulseWidth, ui->doubleSpinBox_QPulseWidth,
             ui->spinBox_openDelay, ui->spinBox_offDelay, ui->spinBox_endDelay, ui->spinBox_cornerDelay})
        connect(box, &QAbstractSpinBox::editingFinished, this, &CPenMgrDock::slot_eidtData);
    connect(ui->lineEdit_penName, &QLineEdit::editingFinished, this, &CPenMgrDock::slot_eidtData);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &CPenMgrDock::onNotifyLanguage);
}

CPenMgrDock::~CPenMgrDock() = default;

// Reads the stored parameters afresh, which drops pen edits not yet stored. The order matters: the
// speed range comes before setCurPenPara, and the remembered column widths come last because
// initPenTable sets the starting widths.
void CPenMgrDock::initialize()
{
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    m_defaultPens = set.defalutPenPars;
    m_penTable = set.penPars;
    // The stored table may be shorter than the one the index was chosen in; the first pen is then
    // selected.
    if (m_curPenIndex < 0 || size_t(m_curPenIndex) >= m_penTable.size())
        m_curPenIndex = 0;
    if (!m_penTable.empty())
        m_curPen = m_penTable[size_t(m_curPenIndex)];
    m_tolmParam = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);

    const QovMarkCtrlParam& limits = m_tolmParam.tolmExtParam.markCtrlPara;
    // A spin box cuts a value to its present range, so a speed of 8000 set while the maximum is
    // 5000 would show as 5000. The range must be right before the pen is filled in.
    ui->spinBox_speed->setRange(limits.galvMinSpeed, limits.galvMaxSpeed);
    ui->spinBox_Axispeed->setRange(1, 100);
    initColorBox(ui->comboBoxColor);
    initPenTable();
    setCurPenTableData();
    setButtonColor(-1);
    setCurPenPara();
    loadTableColumnWidth();
}

void CPenMgrDock::initColorBox(CComboBox* box)
{
    // Emptying and refilling can change the current entry, which would run
    // on_comboBoxColor_currentIndexChanged and save a colour nobody chose.
    const QSignalBlocker block(box);
    box->clear();
    for (int i = 0; i < 16; ++i)
        box->insert(QIcon(swatch(i)), i, QString());
}

void CPenMgrDock::initPenTable()
{
    QTableWidget* table = ui->tabWgt_penTable;
    table->setColumnCount(kColumns + 1);
    table->setHorizontalHeaderLabels({tr("PenId"), tr("Name"), tr("MCount"), tr("Power"), tr("光源"), QString()});
    for (int c = 0; c < kColumns; ++c)
        table->setColumnWidth(c, pxX(kColumnWidthPt[c]));
    fitColumnsToHeaders();
    QHeaderView* header = table->horizontalHeader();
    header->setCascadingSectionResizes(true);
    header->setStretchLastSection(true);
    header->setFixedHeight(pxY(24));
    table->verticalHeader()->hide();
    table->verticalHeader()->setDefaultSectionSize(18);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // initialize may run more than once; the menu is made the first time only, so its entries and
    // the connection are not doubled.
    if (m_menu == nullptr) {
        m_menu = new QMenu(table);
        m_menu->addAction(tr("Apply To Select Object"), this, &CPenMgrDock::slot_OnApplyToSelObj);
        m_menu->addAction(tr("Set As Default Pen"), this, &CPenMgrDock::slot_OnSetAsDocDefPen);
        connect(table, &QWidget::customContextMenuRequested, this,
                &CPenMgrDock::on_tableWidget_customContextMenuRequested, Qt::UniqueConnection);
    }
}

// Rebuilds all rows from m_penTable. Signals are blocked because removing and selecting rows would
// otherwise run the selection slot, which changes the current pen and the form in the middle of
// the rebuild. For the same reason the final selectRow only marks the row, and callers refresh the
// form themselves.
void CPenMgrDock::setCurPenTableData()
{
    QTableWidget* table = ui->tabWgt_penTable;
    const QSignalBlocker block(table);
    table->clearContents();
    table->setRowCount(0);
    for (size_t i = 0; i < m_penTable.size(); ++i) {
        const QovPenParam& p = m_penTable[i];
        const int row = int(i);
        table->insertRow(row);
        auto* id = centred(QString::number(p.penId));
        // Colour and name go by the row, while the text of this cell is the pen's own number; the
        // two can differ.
        id->setBackground(QBrush(pentext::penColor(colourIndexOfPen(row)), Qt::SolidPattern));
        table->setItem(row, 0, id);
        table->setItem(row, 1, centred(Translate::penNameString(row, pentext::name(p))));
        table->setItem(row, 2, centred(QString::number(p.markCount)));
        table->setItem(row, 3, centred(QString::number(p.laserPower)));
        table->setItem(row, 4, centred(p.penExt.LightId == 1 ? tr("红光") : tr("蓝光")));
    }
    fitColumnsToHeaders();
    table->selectRow(m_curPenIndex);
}

// Fills the form from m_curPen, except the name, which comes from the table entry. Callers
// therefore update the table entry first, or the old name would reappear. It also shows, hides and
// locks rows to suit the laser source.
void CPenMgrDock::setCurPenPara()
{
    const QovTolmExtParam& ext = m_tolmParam.tolmExtParam;
    {
        const QSignalBlocker block(ui->chk_usrDefaultPara);
        ui->chk_usrDefaultPara->setChecked(ext.bUseDefaultPen);
    }
    const QovPenParam& stored =
        size_t(m_curPenIndex) < m_penTable.size() ? m_penTable[size_t(m_curPenIndex)] : m_curPen;
    ui->lineEdit_penName->setText(pentext::name(stored));
    ui->lineEdit_penID->setText(QString::number(m_curPen.penId));

    const QovPenParam& p = m_curPen;
    ui->spinBox_markNum->setValue(p.markCount);
    ui->spinBox_speed->setValue(int(p.runSpeed));
    ui->spinBox_Axispeed->setValue(p.penExt.SpeedPer);
    ui->spinBox_power->setValue(p.laserPower);
    ui->spinBox_current->setValue(int(p.current));
    ui->doubleSpinBox_frequency->setValue(p.laserFreq);
    ui->spinBox_pulseWidth->setValue(p.mopaPulse);
    ui->doubleSpinBox_QPulseWidth->setValue(p.pulseWidth);
    ui->spinBox_openDelay->setValue(p.openDelay);
    ui->spinBox_offDelay->setValue(p.shutDelay);
    ui->spinBox_endDelay->setValue(p.endDelay);
    ui->spinBox_cornerDelay->setValue(p.cornerDelay);
    // Setting the buttons from code does not send clicked, so the two colour slots run only when
    // the operator presses one.
    ui->rb_blue->setChecked(p.penExt.LightId == 0);
    ui->rb_red->setChecked(p.penExt.LightId != 0);

    // Rows by laser source: which of current, Q pulse width, pulse width and power it has.
    struct Rows {
        bool current, qPulse, pulse, power;
    };
    auto show = [this](Rows r) {
        ui->label_current->setVisible(r.current);
        ui->spinBox_current->setVisible(r.current);
        ui->label_QPulseWidth->setVisible(r.qPulse);
        ui->doubleSpinBox_QPulseWidth->setVisible(r.qPulse);
        ui->label_pulseWidth->setVisible(r.pulse);
        ui->spinBox_pulseWidth->setVisible(r.pulse);
        ui->label_power->setVisible(r.power);
        ui->spinBox_power->setVisible(r.power);
    };
    const QovLaserExtParam& laser = ext.laserExtPara;
    // Visible and editable are separate choices: fibre shows the pulse width but locks it, CO2
    // shows it open, and MOPA lets the laser parameters decide. A type without a case leaves the
    // rows as they were.
    switch (int(m_tolmParam.laserParam.laserType)) {
    case kLaserCO2:
        show({false, false, true, true});
        ui->spinBox_pulseWidth->setEnabled(true);
        break;
    case kLaserYAG:
        show({true, true, false, false});
        ui->spinBox_current->setEnabled(true);
        ui->doubleSpinBox_QPulseWidth->setEnabled(laser.yag.bPulseWidthEnable);
        break;
    case kLaserFiber:
        show({false, false, true, true});
        ui->spinBox_pulseWidth->setEnabled(false);
        break;
    case kLaserMopa:
        show({false, false, true, true});
        ui->spinBox_pulseWidth->setEnabled(laser.mopa.bPulseWidthEnable);
        break;
    case kLaserUV:
        show({true, false, false, true});
        ui->spinBox_current->setEnabled(laser.uv.bPulseWidthEnable);
        break;
    default:
        break;
    }
    ui->gbox_penPara->setEnabled(!ext.bUseDefaultPen);
}

// The operator's choice of pen goes through here, from a table row or a button. A position without
// a pen is ignored, for example button 7 with a table of five pens. The table itself is not
// redrawn.
void CPenMgrDock::makePenCurrent(int index)
{
    if (index < 0 || size_t(index) >= m_penTable.size())
        return;
    m_curPenIndex = index;
    m_curPen = m_penTable[size_t(index)];
    setCurPenPara();
}

// The row is the pen's position; a pen number read from a pen file need not be.
void CPenMgrDock::on_tabWgt_penTable_itemSelectionChanged()
{
    QTableWidget* table = ui->tabWgt_penTable;
    const QList<QTableWidgetItem*> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    // The table selects whole single rows, so the first selected item is enough to tell the row.
    const int row = selected.first()->row();
    makePenCurrent(row);
    if (size_t(row) >= m_penTable.size())
        return;
    const QovPenParam& p = m_penTable[size_t(row)];
    // Replacing the cells must not send the table's signals while its own selection slot is still
    // running.
    const QSignalBlocker block(table);
    int colour = colourIndexOfPen(row);
    auto* id = centred(QString::number(p.penId));
    id->setBackground(QBrush(pentext::penColor(colour), Qt::SolidPattern));
    table->setItem(row, 0, id);
    table->setItem(row, 1, centred(Translate::penNameString(row, pentext::name(p))));
    table->setItem(row, 2, centred(QString::number(p.markCount)));
    table->setItem(row, 3, centred(QString::number(p.laserPower)));
    if (colour < 0 || colour >= 32)
        colour = 0;
    // Showing the pen's colour is not a choice by the operator; without the block the colour slot
    // would save the settings at each change of row.
    const QSignalBlocker blockColour(ui->comboBoxColor);
    // With 16 entries in the box, colour 5 selects entry 5 and colour 20 selects nothing. Colour
    // 40 was already turned into 0 above and selects the first entry.
    ui->comboBoxColor->setCurrentIndex(colour < ui->comboBoxColor->count() ? colour : -1);
}

void CPenMgrDock::on_tabWgt_penTable_cellDoubleClicked(int, int) {}

// Takes over the whole form after any edit: fields into m_curPen, m_curPen into its table entry,
// then both views again. Nothing is stored in QovParamMgr yet.
void CPenMgrDock::slot_eidtData()
{
    QovPenParam& p = m_curPen;
    p.markCount = ui->spinBox_markNum->value();
    p.runSpeed = float(ui->spinBox_speed->value());
    p.penExt.SpeedPer = ui->spinBox_Axispeed->value();
    p.laserPower = ui->spinBox_power->value();
    p.current = float(ui->spinBox_current->value());
    p.laserFreq = float(ui->doubleSpinBox_frequency->value());
    p.mopaPulse = ui->spinBox_pulseWidth->value();
    p.pulseWidth = float(ui->doubleSpinBox_QPulseWidth->value());
    p.openDelay = ui->spinBox_openDelay->value();
    p.shutDelay = ui->spinBox_offDelay->value();
    p.endDelay = ui->spinBox_endDelay->value();
    p.cornerDelay = ui->spinBox_cornerDelay->value();
    const QString name = ui->lineEdit_penName->text();
    // A name that is empty or longer than 30 characters is not taken; setCurPenPara below then
    // puts the previous name back into the field.
    if (name.size() >= 1 && name.size() <= 30)
        pentext::setName(p, name);
    p.penExt.LightId = ui->rb_red->isChecked() ? 1 : 0;
    if (size_t(m_curPenIndex) < m_penTable.size())
        m_penTable[size_t(m_curPenIndex)] = p;
    setCurPenTableData();
    setCurPenPara();
}

void CPenMgrDock::on_rb_blue_clicked() { slot_eidtData(); }

void CPenMgrDock::on_rb_red_clicked() { slot_eidtData(); }

// Common way to write the parameters: a failure is shown to the operator, and the result tells the
// caller whether to go on.
bool CPenMgrDock::storeSet(const QovParam& set)
{
    const SdkError e = QovParamMgr::instance()->setQovParam(set, 0);
    if (e == 0)
        return true;
    CMessageBox::showMes(this, Translate::qovErrorString(int(e)), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    return false;
}

// Only the pen table is written; the default pens and controller records stay as stored.
void CPenMgrDock::on_pushButton_clicked()
{
    // Picks up a field that has not yet reported the end of its editing.
    slot_eidtData();
    // Starts from the set as it is stored now, so that replacing the pens does not bring back
    // older values of the other parameters.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    std::vector<int> changed;
    // Must run before set.penPars is replaced, as it needs the old pens to compare with. With
    // three pens stored and four in the table, an edit of row 1 gives the list 1 and 3, since a
    // new row counts as changed.
    for (size_t i = 0; i < m_penTable.size(); ++i)
        if (i >= set.penPars.size() || !samePen(set.penPars[i], m_penTable[i]))
            changed.push_back(int(i));
    set.penPars = m_penTable;
    if (!storeSet(set))
        return;
    // Reached only after a successful store and set before the signal, so a receiver that looks at
    // the list finds the rows of this save. After a failure the window stays open with its edits.
    m_savedPens = std::move(changed);
    emit signal_pen_changed();
    close();
}

void CPenMgrDock::on_btn_modifyPenName_clicked()
{
    if (size_t(m_curPenIndex) >= m_penTable.size())
        return;
    ModifyPenName dialog(this, pentext::name(m_penTable[size_t(m_curPenIndex)]));
    if (dialog.exec() != QDialog::Accepted)
        return;
    pentext::setName(m_curPen, dialog.m_penName);
    QovPenParam& entry = m_penTable[size_t(m_curPenIndex)];
    pentext::setName(entry, dialog.m_penName);
    ui->lineEdit_penName->setText(pentext::name(entry));
    // The name is already in both copies; assigning the whole pen makes the table entry and
    // m_curPen equal again.
    entry = m_curPen;
    setCurPenTableData();
    setCurPenPara();
}

void CPenMgrDock::on_btn_advancedSetting_clicked()
{
    // The editor writes into the record it is given as soon as a field is left, so it works on a
    // copy; cancelling simply drops that copy.
    QovPenParam copy = m_curPen;
    ALLPenPara editor(this, &copy, DocSceneHandle());
    editor.setCurPenList(m_penTable);
    editor.setDefaultTolmPara(m_tolmParam);
    if (editor.exec() != QDialog::Accepted)
        return;
    m_curPen = copy;
    if (size_t(m_curPenIndex) < m_penTable.size())
        m_penTable[size_t(m_curPenIndex)] = m_curPen;
    setCurPenTableData();
    setCurPenPara();
}

// The colour is a UI setting; it is saved at once so that it survives whatever follows.
void CPenMgrDock::on_comboBoxColor_currentIndexChanged(int index)
{
    UiParam settings = UiParamMgr::instance()->get();
    // The index is -1 when the box shows no entry, and a pen beyond the colour list has no place
    // to keep a colour.
    if (m_curPenIndex < 0 || size_t(m_curPenIndex) >= settings.penColor.size() || index < 0)
        return;
    settings.penColor[size_t(m_curPenIndex)] = index;
    UiParamMgr::instance()->set(settings);
    const SdkError e = UiParamMgr::instance()->save();
    if (e != 0)
        CMessageBox::showMes(this, Translate::qovErrorString(int(e)), CMessageBox::MSG_STRING_TIP(),
                             CMessageBox::Ok);
    // The cell is null when the table has no such row, for instance before it is filled.
    QTableWidgetItem* cell = ui->tabWgt_penTable->item(m_curPenIndex, 0);
    if (cell != nullptr)
        cell->setBackground(QBrush(swatch(index)));
}

void CPenMgrDock::slot_chk_usrDefaultPara(int state)
{
    // A half-checked state is neither yes nor no and changes nothing.
    if (state != Qt::Checked && state != Qt::Unchecked)
        return;
    m_tolmParam.tolmExtParam.bUseDefaultPen = state == Qt::Checked;
    ui->gbox_penPara->setEnabled(state != Qt::Checked);
    // Stored at once, on a freshly read set, so pen edits still waiting in m_penTable are not
    // written along with the switch.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    set.tolmPars.setParam(m_tolmParam);
    storeSet(set);
    setCurPenTableData();
    setCurPenPara();
}

void CPenMgrDock::on_btn_selectpara_clicked()
{
    PenParamLibrary library(this);
    library.m_curParam = m_curPen;
    library.initialize();
    if (library.exec() != QDialog::Accepted)
        return;
    // The library's pen replaces everything, its number included. The old number is put back, so
    // pen 3 stays pen 3 whichever entry was chosen.
    const int id = m_curPen.penId;
    m_curPen = library.m_curParam;
    m_curPen.penId = id;
    if (size_t(m_curPenIndex) < m_penTable.size())
        m_penTable[size_t(m_curPenIndex)] = m_curPen;
    setCurPenTableData();
    setCurPenPara();
}

// Copies the current pen's values to the first default pen and to the first pen of the table, each
// keeping its own number and name. Only the default pens are stored here; the table waits for
// on_pushButton_clicked.
void CPenMgrDock::on_btn_setParaToDefault_clicked()
{
    const int answer = CMessageBox::showMes(
        this, tr("Are you sure to apply the current pen number parameter as the default pen number parameter?"),
        CMessageBox::MSG_STRING_ASK(), CMessageBox::Yes | CMessageBox::No);
    if (answer != CMessageBox::Yes || m_defaultPens.empty() || m_penTable.empty())
        return;
    QovPenParam def = m_curPen;
    def.penId = m_defaultPens[0].penId;
    std::memcpy(def.penName, m_defaultPens[0].penName, PenParam::kNameSize);
    m_defaultPens[0] = def;
    QovPenParam first = m_curPen;
    first.penId = m_penTable[0].penId;
    std::memcpy(first.penName, m_penTable[0].penName, PenParam::kNameSize);
    m_penTable[0] = first;
    if (size_t(m_curPenIndex) < m_penTable.size())
        m_penTable[size_t(m_curPenIndex)] = m_curPen;
    saveDefaultPenData();
}

void CPenMgrDock::saveDefaultPenData()
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    set.defalutPenPars = m_defaultPens;
    storeSet(set);
}

void CPenMgrDock::slot_click_buttonGroup(int id)
{
    makePenCurrent(id);
    setCurPenTableData();
}

// A left double click on a pen button selects its pen and goes no further. The event type is
// tested before the cast, since only mouse events may be read as QMouseEvent, and an object
// outside the button group has id -1 and falls through to the base class.
bool CPenMgrDock::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        const int id = m_penButtons->id(qobject_cast<QAbstractButton*>(watched));
        if (id >= 0) {
            makePenCurrent(id);
            setCurPenTableData();
            return true;
        }
    }
    return CDialog::eventFilter(watched, event);
}

// Gives the buttons their pen images: -1 does all eight, while an id from 0 to 7 does that button
// alone.
void CPenMgrDock::setButtonColor(int id)
{
    for (int i = 0; i < 8; ++i) {
        if (id >= 0 && i != id)
            continue;
        QAbstractButton* button = m_penButtons->button(i);
        if (button == nullptr)
            continue;
        button->setStyleSheet(
            QStringLiteral("QPushButton{border-style:double;border: 1px solid rgba(0,120,215, 1);"
                           "border-radius:0px;padding: 1px;max-width: 20px;min-width: 20px;max-height: 16px;"
                           "min-height: 16px;") +
            QStringLiteral("image: url(%1);}").arg(ternvale::Theme_ImageFilePath(QString::fromLatin1(kPenImages[i]))));
    }
}

void CPenMgrDock::slot_OnApplyToSelObj() {}
void CPenMgrDock::slot_OnSelColumn() {}
void CPenMgrDock::slot_OnSetAsDocDefPen() {}

void CPenMgrDock::on_tableWidget_customContextMenuRequested(const QPoint&)
{
    if (m_menu != nullptr)
        m_menu->popup(QCursor::pos());
}

void CPenMgrDock::saveUiConfig()
{
    CDialog::saveUiConfig();
    QStringList widths;
    // Writes five pixel widths as one text, such as "60,180,120,75,60"; the stretching sixth
    // column has no width worth keeping.
    for (int c = 0; c < kColumns; ++c)
        widths << QString::number(ui->tabWgt_penTable->columnWidth(c));
    ternvale::UiCache_Set(QString::fromLatin1(kConfigName), QString::fromLatin1(kWidthKey), widths.join(','));
}

void CPenMgrDock::loadUiConfig()
{
    CDialog::loadUiConfig();
    loadTableColumnWidth();
}

void CPenMgrDock::loadTableColumnWidth()
{
    const QString text =
        ternvale::UiCache_Get(QString::fromLatin1(kConfigName), QString::fromLatin1(kWidthKey), QString());
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(',');
    // A shorter saved list sets just the columns it has: "60,180" changes the first two and leaves
    // the rest.
    for (int c = 0; c < kColumns && c < parts.size(); ++c)
        ui->tabWgt_penTable->setColumnWidth(c, parts[c].toInt());
    fitColumnsToHeaders();
}

void CPenMgrDock::fitColumnsToHeaders()
{
    QTableWidget* table = ui->tabWgt_penTable;
    fitSectionsToTitles(table->horizontalHeader());
    // The material names are read whole as well: their column is never narrower than the
    // longest one (English names are longer than the widths the table starts with).
    const int before = table->columnWidth(1);
    // This call can also shrink the column, so the wider of the two widths wins: from 120,
    // contents of 150 give 150, while contents of 90 go back to 120.
    table->resizeColumnToContents(1);
    if (table->columnWidth(1) < before)
        table->setColumnWidth(1, before);
}

void CPenMgrDock::notifyLanguage()
{
    ui->retranslateUi(this);
    // The table's context menu, made once, names its entries again.
    if (m_menu != nullptr && m_menu->actions().size() == 2) {
        // The positions follow the order in which initPenTable adds the entries. Another entry
        // there needs a line here and a new count in the test above.
        m_menu->actions().at(0)->setText(tr("Apply To Select Object"));
        m_menu->actions().at(1)->setText(tr("Set As Default Pen"));
    }
    // The table's headers, pen names and light sources are texts of the language too.
    if (ui->tabWgt_penTable->columnCount() == 0)
        return;  // not filled yet
    // Must stay in step with the titles and their order in initPenTable.
    ui->tabWgt_penTable->setHorizontalHeaderLabels(
        {tr("PenId"), tr("Name"), tr("MCount"), tr("Power"), tr("光源"), QString()});
    fitColumnsToHeaders();
    setCurPenTableData();
}

void CPenMgrDock::onNotifyLanguage() { notifyLanguage(); }

void CPenMgrDock::on_pushButton_export_clicked()
{
    const QString path = FileDialogProxy::getSaveFileName(nullptr, QObject::tr("Save File"), QDir::homePath(),
                                                          QObject::tr("Json Files (*.json)"));
    if (path.isEmpty())
        return;
    // Exports the table as it is being edited, including changes that have not been stored.
    const int result = penParamExport(m_penTable, path);
    CMessageBox::showMes(this, result > 0 ? tr("导出材质参数成功") : tr("导出材质参数失败"),
                         CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
}

void CPenMgrDock::on_pushButton_import_clicked()
{
    const QString path = FileDialogProxy::getOpenFileName(nullptr, QObject::tr("Open File"), QDir::homePath(),
                                                          QObject::tr("Json Files (*.json)"));
    if (path.isEmpty())
        return;
    // The limits come from the controller parameters read by initialize. A result of zero or less
    // counts as failure and leaves the table view and the form as they are.
    const int result = penParamImport(m_penTable, path, PenValueLimits::of(m_tolmParam));
    if (result <= 0) {
        CMessageBox::showMes(this, tr("导入材质参数失败"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    CMessageBox::showMes(this, tr("导入材质参数成功"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    // The import changes the table behind m_curPen. Without this copy the next edit would write
    // the old pen back over the imported one.
    if (size_t(m_curPenIndex) < m_penTable.size())
        m_curPen = m_penTable[size_t(m_curPenIndex)];
    setCurPenTableData();
    setButtonColor(-1);
    setCurPenPara();
}
