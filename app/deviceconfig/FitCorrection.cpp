/*
 * Calibrates the marking field: it marks a grid of known points, takes their measured positions in
 * a table and saves both to a correction file. The data lives in the form, in m_calPoints and in
 * the record m_tolmParam. updateData(true) carries the form into the other two; updateData(false)
 * reloads the record from its file and shows it. Edited points enter the record only through
 * on_btnSaveFile_clicked. Finer grids need a 3x3 calibration first, and marking-state signals lock
 * and release the controls.
 */
#include "FitCorrection.h"

#include "calibrationFigures.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "foundation/Translate.h"
#include "measuredValueImport.h"
#include "ui_FitCorrection.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/uiHelpers.h"

#include "executor/calibFunc.h"
#include "mark/markState.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Indexed by the point-count list, so the order must match its entries. The counts are odd, which
// puts the middle point of each grid on 0,0.
constexpr int kGridCounts[] = {3, 5, 9, 17, 25, 33, 65};
constexpr double kMinArea = 20.0;
constexpr int kCalRowHeight = 25;
constexpr int kCalibrationMarkType = 2;  // points mapped without the distortion correction

// An index outside the list, such as -1 for no selection, gives 3.
int gridCountOfIndex(int index)
{
    return index >= 0 && index < int(std::size(kGridCounts)) ? kGridCounts[index] : kGridCounts[0];
}

// QString::number writes a decimal point in any language, the form cellNumber reads back. Points
// that pass through the table are rounded, for example 33.33333 to 33.3333.
QString pointText(float value) { return QString::number(double(value), 'f', 4); }

// Text that is no number counts as 0.
float cellNumber(const QTableWidgetItem* item)
{
    // QTableWidget returns null for a cell that was never filled.
    if (item == nullptr)
        return 0.f;
    bool ok = false;
    const double value = QLocale::c().toDouble(item->text().trimmed(), &ok);
    return ok ? float(value) : 0.f;
}

std::shared_ptr<QovClientProcess> appClient() { return CApp::instance() ? CApp::instance()->m_client : nullptr; }

QString localPath(const std::string& utf8) { return QString::fromUtf8(utf8.c_str()); }

QString docFolder() { return QString::fromStdString(QovDirMgr::docPath().getPathA()); }

}  // namespace

// Prepares the form only; ranges, table columns and the first display come from initialize, which
// has to be called separately. The controller is picked here once, so a later change of the
// current controller does not redirect the jobs.
FitCorrection::FitCorrection(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::FitCorrection>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // The side column keeps its width unless its texts need more in the language shown.
    ui->gbox_mark->setMaximumWidth(std::max(ui->gbox_mark->maximumWidth(), ui->gbox_mark->minimumSizeHint().width()));
    ui->tabWCalPoint->setStyleSheet(QStringLiteral("background-color:#FFFEE1"));
    ui->tabWCalPoint->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section{background-color:#F0F0F0}"));
    m_gridCount = 3;
    m_bNinePoint = true;
    m_dev = QovDevMgr::instance()->getCurrentDev();
    ui->btnMarkNineRect->setEnabled(true);
    ui->btnMarkCalPoint->setEnabled(false);
    // markFigure does not lock the controls itself; that happens only through this signal.
    if (CApp::instance() && CApp::instance()->m_mesObject)
        connect(CApp::instance()->m_mesObject, &MesObject::signal_devMarkState, this, &FitCorrection::slot_signal_devMarkState);
}

// Asks the client to stop, so that a job started here does not run on once its stop button is
// gone.
FitCorrection::~FitCorrection()
{
    if (auto client = appClient())
        client->stopMark(nullptr);
}

// Ranges and columns come before updateData, because QTableWidget ignores items placed in a column
// it does not have.
void FitCorrection::initialize()
{
    ui->leWorkSize->setReadOnly(true);
    ui->leFileName->setReadOnly(true);
    ui->leTagSize->setRange(1, 99, 0);
    ui->leCalibSize->setRange(0, 999);
    buildTableHeader();
    updateData(false);
}

void FitCorrection::buildTableHeader()
{
    QTableWidget* table = ui->tabWCalPoint;
    table->setColumnCount(5);
    table->setHorizontalHeaderLabels({tr("SN"), tr("X set value"), tr("Y set value"), tr("X real value"), tr("Y real value")});
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultSectionSize(80);
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setFixedHeight(CUiPropertyObj::scaledScreenHeight(kCalRowHeight));
    table->verticalHeader()->setDefaultSectionSize(CUiPropertyObj::scaledScreenHeight(kCalRowHeight));
    table->verticalHeader()->hide();
    table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    fitTableToTitles(table);
}

// Carries the form to the record when fetch is true, and the record to the form otherwise. A fetch
// also refills m_calPoints from the table, so code that builds new points must clear the list
// after it.
void FitCorrection::updateData(bool fetch)
{
    GalvoParam& galvo = m_tolmParam.galvoParam;
    if (fetch) {
        galvo.szCorFile = ui->leFileName->text().toStdString();
        galvo.galvoSize = ui->leWorkSize->value();
        galvo.workSize.x = galvo.workSize.y = ui->leCalibSize->value();
        // The flags are changed on a copy, and setCorrection is called only if they differ, so a
        // plain fetch leaves the correction data alone.
        GalvoCorData data = galvo.correction();
        data.terms.fileXYFlip = ui->chkXYExchg->isChecked() ? 1 : 0;
        data.terms.fileXInvert = ui->chkReverseX->isChecked() ? 1 : 0;
        data.terms.fileYInvert = ui->chkReverseY->isChecked() ? 1 : 0;
        if (data != galvo.correction())
            galvo.setCorrection(std::move(data));
        m_tolmParam.tolmExtParam.calTagSize = ui->leTagSize->value();
        updateCurCalTableData(false);
        return;
    }
    // A file that does not load leaves the record as it was, silently.
    if (!galvo.szCorFile.empty() && QFileInfo::exists(localPath(galvo.szCorFile)))
        CalibFunc::loadUcf(galvo.szCorFile.c_str(), galvo);
    // Comes after loading, so that the fields show what the file brought into the record.
    ui->leFileName->setText(localPath(galvo.szCorFile));
    ui->leWorkSize->setValue(galvo.galvoSize);
    // The conversion drops a fraction: 110.5 shows as 110, and the next fetch stores what the
    // field holds.
    ui->leCalibSize->setValue(int(galvo.workSize.x));
    ui->chkXYExchg->setChecked(galvo.corTerms().fileXYFlip != 0);
    ui->chkReverseX->setChecked(galvo.corTerms().fileXInvert != 0);
    ui->chkReverseY->setChecked(galvo.corTerms().fileYInvert != 0);
    ui->cmbPointCount->setCurrentIndex(0);
    // Called directly because setCurrentIndex sends no signal when item 0 is already selected,
    // while grid count, buttons and table must return to 3x3 in either case.
    on_cmbPointCount_currentIndexChanged(0);
    ui->leTagSize->setValue(m_tolmParam.tolmExtParam.calTagSize);
    updateCurCalTableData(true);
    disPlayTabWCalPoint();
}

// The first 3x3 point is the top left corner, at minus half the area width. The smallest accepted
// area, 20, puts it at -10, so a set value within 1 of zero is taken as no nine-point data.
bool FitCorrection::hasNinePointData() const
{
    return std::fabs(m_tolmParam.galvoParam.corTerms().cal3[0].xSet) > 1.0f;
}

// Refills m_calPoints for the current grid count from the record or the table. If the record has
// nothing for that count the list stays empty, and the table then shows no rows.
void FitCorrection::updateCurCalTableData(bool fromRecord)
{
    m_calPoints.clear();
    if (!fromRecord) {
        const QTableWidget* table = ui->tabWCalPoint;
        for (int row = 0; row < table->rowCount(); ++row) {
            m_calPoints.push_back({cellNumber(table->item(row, 1)), cellNumber(table->item(row, 2)),
                                   cellNumber(table->item(row, 3)), cellNumber(table->item(row, 4))});
        }
        return;
    }
    const GalvoParam& galvo = m_tolmParam.galvoParam;
    // The 3x3 points have their own fixed array, cal3; finer grids are entries in the stack list.
    if (m_gridCount == 3) {
        if (hasNinePointData())
            m_calPoints.assign(std::begin(galvo.corTerms().cal3), std::end(galvo.corTerms().cal3));
        return;
    }
    for (const StackData& stack : galvo.corStacks()) {
        // The loop runs to the end on purpose of order: among enabled stacks of one size the last
        // wins, and saving appends, so that is the newest.
        if (stack.bEnable != 0 && stack.nSize == m_gridCount)
            m_calPoints = stack.points;
    }
}

void FitCorrection::disPlayTabWCalPoint()
{
    QTableWidget* table = ui->tabWCalPoint;
    table->clearContents();
    table->setRowCount(int(m_calPoints.size()));
    for (int row = 0; row < int(m_calPoints.size()); ++row) {
        const CalData& p = m_calPoints[size_t(row)];
        auto* number = new QTableWidgetItem(QString::number(row + 1));
        // The row position ties a measurement to its grid point, so the number is not open to
        // editing.
        number->setFlags(number->flags() & ~Qt::ItemIsEditable);
        number->setBackground(QColor(240, 240, 240));
        table->setItem(row, 0, number);
        table->setItem(row, 1, new QTableWidgetItem(pointText(p.xSet)));
        table->setItem(row, 2, new QTableWidgetItem(pointText(p.ySet)));
        table->setItem(row, 3, new QTableWidgetItem(pointText(p.xReal)));
        table->setItem(row, 4, new QTableWidgetItem(pointText(p.yReal)));
    }
}

// Replaces the points with an ideal grid, row by row from the top left, with real values equal to
// set values. For an area of 100 and 5 points a side the step is 25: the first point is (-50, 50),
// the second (-25, 50), the thirteenth (0, 0). The points in the record stay until a save.
void FitCorrection::resetGridData()
{
    // Needed for the area size now in the field; the table points it also reads are dropped below.
    updateData(true);
    const int n = m_gridCount;
    const double W = m_tolmParam.galvoParam.workSize.x;
    const double s = W / (n - 1);
    m_calPoints.clear();
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const float x = float(c * s - s * (n / 2));
            const float y = float(s * (n / 2) - r * s);
            m_calPoints.push_back({x, y, x, y});
        }
    }
    disPlayTabWCalPoint();
}

// Points are read again from the record for the new count, so table edits that were not saved are
// lost. One of the two grid buttons is enabled at a time.
void FitCorrection::on_cmbPointCount_currentIndexChanged(int index)
{
    m_gridCount = gridCountOfIndex(index);
    m_bNinePoint = m_gridCount == 3;
    ui->btnMarkNineRect->setEnabled(m_bNinePoint);
    ui->btnMarkCalPoint->setEnabled(!m_bNinePoint);
    updateCurCalTableData(true);
    disPlayTabWCalPoint();
}

// Fetches the form first, so after a true result the record matches the fields and can be used at
// once. Both limits are allowed: in a field of 110, areas of 20 and 110 pass, 19 and 111 do not.
bool FitCorrection::chkCalSize()
{
    updateData(true);
    const GalvoParam& galvo = m_tolmParam.galvoParam;
    if (galvo.workSize.x < kMinArea || galvo.workSize.x > galvo.galvoSize) {
        CMessageBox::showMes(this,
                             tr("The appraisal area value is out of range,please enter a value between 20 and ") +
                                 QString::number(galvo.galvoSize, 'g', 6),
                             CMessageBox::MSG_STRING_FAIL(), CMessageBox::Ok);
        ui->leCalibSize->setFocus();
        return false;
    }
    return true;
}

void FitCorrection::on_btnNewFile_clicked()
{
    const QString path = FileDialogProxy::getSaveFileName(this, tr("New File"), docFolder(), QStringLiteral("cor File(*.cor)"));
    if (path.isEmpty())
        return;
    updateData(true);
    // Must follow the fetch, which would overwrite the path with the name still in the field. If
    // no file exists there yet, updateData(false) loads nothing and the record keeps its
    // calibration data.
    m_tolmParam.galvoParam.szCorFile = path.toStdString();
    updateData(false);
}

void FitCorrection::on_btnReadFile_clicked()
{
    const QString path = FileDialogProxy::getOpenFileName(this, tr("Open File"), docFolder(), QStringLiteral("cor File (*.cor)"));
    if (path.isEmpty())
        return;
    updateData(true);
    // Set after the fetch for the same reason as in on_btnNewFile_clicked; the next call loads the
    // file.
    m_tolmParam.galvoParam.szCorFile = path.toStdString();
    updateData(false);
}

// Puts the table's points into the record and writes the file. A 3x3 grid overwrites cal3 and
// drops the finer grids, which build on it. Another grid is appended as an enabled stack: a full
// 5x5 table adds one with nSize 5 and 25 points.
void FitCorrection::on_btnSaveFile_clicked()
{
    updateData(true);
    GalvoParam& galvo = m_tolmParam.galvoParam;
    GalvoCorData data = galvo.correction();
    if (m_gridCount == 3 || m_calPoints.empty()) {
        // An empty table is refused for every grid count, before the record's points are touched.
        if (m_calPoints.empty()) {
            CMessageBox::showMes(this, tr("The Data Is Invalid, Please Check And Correct!"), CMessageBox::MSG_STRING_INVALID(),
                                 CMessageBox::Ok);
            return;
        }
        if (!data.stacks.empty()) {
            const int answer =
                CMessageBox::showMes(this, tr("Modifying the 9 point data will cause all original data to become invalid. Continue?"),
                                     CMessageBox::MSG_STRING_ASK(), CMessageBox::Yes | CMessageBox::No);
            if (answer != CMessageBox::Yes)
                return;
            data.stacks.clear();
        }
        for (size_t i = 0; i < kCorCalPoints && i < m_calPoints.size(); ++i)
            data.terms.cal3[i] = m_calPoints[i];
    } else {
        StackData stack;
        stack.nSize = m_gridCount;
        stack.bEnable = 1;
        stack.points = m_calPoints;
        data.stacks.push_back(std::move(stack));
    }
    // The record has to take the points first, because saveUcf writes from it.
    galvo.setCorrection(std::move(data));
    if (!CalibFunc::saveUcf(galvo.szCorFile.c_str(), galvo))
        CMessageBox::showMes(this, tr("Failed to save calibration file"), CMessageBox::MSG_STRING_FAIL(), CMessageBox::Ok);
}

void FitCorrection::on_btnReset_clicked()
{
    if (!chkCalSize())
        return;
    if (CMessageBox::showMes(this, tr("Reset Will Clear The Original Calibration Data. Are You Sure?"), CMessageBox::MSG_STRING_ASK(),
                             CMessageBox::Yes | CMessageBox::No) == CMessageBox::Yes)
        resetGridData();
}

// Sizes come from the record, so the form must be fetched before; the marking buttons do this
// through chkCalSize. A result of 0 or less means there is nothing to mark.
int FitCorrection::getMarkPaths(int kind, MarkData& data)
{
    calibration::FigureSize size;
    size.fieldSize = m_tolmParam.galvoParam.galvoSize;
    size.areaSize = m_tolmParam.galvoParam.workSize.x;
    size.tagSize = m_tolmParam.tolmExtParam.calTagSize;
    size.gridCount = m_gridCount;
    return calibration::buildFigure(kind, size, data);
}

void FitCorrection::markFigure(int kind, bool useCorFile)
{
    MarkData data;
    if (getMarkPaths(kind, data) <= 0)
        return;
    // Only the job sees the switched setting; the operator's choice in the record stays.
    QovTolmParam record = m_tolmParam;
    // A false argument does not switch the correction off; the record's own setting then applies.
    if (useCorFile)
        record.galvoParam.bUseCorFile = true;
    // This is a local copy of set 0 that goes only to the job. It is not written back, so the
    // calibration mark type does not reach later jobs.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    set.ctrlData.markType = kCalibrationMarkType;
    set.tolmPars.setParam(record);
    auto client = appClient();
    const int result = client ? int(client->doMark(m_dev, set, data)) : int(0x10000021);
    if (result != 0)
        CMessageBox::showMes(this, Translate::qovErrorString(result), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
}

void FitCorrection::on_btnMarkNineRect_clicked()
{
    if (!chkCalSize())
        return;
    GalvoParam& galvo = m_tolmParam.galvoParam;
    if (hasNinePointData() || !galvo.corStacks().empty()) {
        const int answer = CMessageBox::showMes(this, tr("Start calibration from 3x3 and clear all existing calibration"),
                                                CMessageBox::MSG_STRING_ASK(), CMessageBox::Yes | CMessageBox::No);
        // Only an explicit Yes clears what was calibrated before.
        if (answer == CMessageBox::No)
            return;
        if (answer == CMessageBox::Yes) {
            GalvoCorData data = galvo.correction();
            // Removes the finer grids from the record only; the file on disk changes with the next
            // save.
            data.stacks.clear();
            galvo.setCorrection(std::move(data));
        }
    }
    // The table returns to the ideal grid of the current area, ready for the measurements of the
    // figure marked next.
    resetGridData();
    markFigure(calibration::kNinePointRect, false);
}

void FitCorrection::on_btnMarkCalPoint_clicked()
{
    if (!chkCalSize())
        return;
    // The finer grid is marked with the correction switched on, so it has to rest on a nine-point
    // calibration.
    if (!hasNinePointData()) {
        CMessageBox::showMes(this, tr("Please perform a nine point correction first"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    resetGridData();
    markFigure(calibration::kCalibrationPoints, true);
}

void FitCorrection::on_btnMarkMaxRect_clicked()
{
    if (!chkCalSize())
        return;
    // Unlike the grid buttons, this leaves the table as it is. The correction is forced on, so the
    // marked figure shows its effect.
    markFigure(calibration::kLargestFigure, true);
}

void FitCorrection::on_btnMarkTestShape_clicked()
{
    if (!chkCalSize())
        return;
    markFigure(calibration::kTestFigure, true);
}

void FitCorrection::on_btnStopMark_clicked()
{
    auto client = appClient();
    const int result = client ? int(client->stopMark(nullptr)) : 0;
    if (result != 0)
        CMessageBox::showMes(this,
                             QStringLiteral("%1,res=0x%2").arg(tr("Stop mark error:")).arg(uint(result), 8, 16, QLatin1Char('0')),
                             CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
    // Runs after a failed stop too, so the controls do not stay locked if no further state signal
    // comes. An error of 0x21 is shown as res=0x00000021.
    updateUI(true);
}

void FitCorrection::on_btnLoadMeasuredValue_clicked()
{
    if (ui->tabWCalPoint->rowCount() == 0 || ui->tabWCalPoint->columnCount() == 0)
        return;
    const QString path = FileDialogProxy::getOpenFileName(this, tr("Open File"), docFolder(), QStringLiteral("TXT Files (*.txt)"));
    if (!path.isEmpty())
        importMeasuredValues(path);
}

void FitCorrection::importMeasuredValues(const QString& path)
{
    QTableWidget* table = ui->tabWCalPoint;
    if (table->rowCount() == 0 || table->columnCount() == 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        CMessageBox::showMes(this, QStringLiteral("File opening failed"), CMessageBox::MSG_STRING_FAIL(), CMessageBox::Ok);
        return;
    }
    // Set values are taken from the table and not from m_calPoints, so edits that were not fetched
    // yet count.
    std::vector<calibration::NominalRow> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* x = table->item(row, 1);
        const QTableWidgetItem* y = table->item(row, 2);
        rows.push_back({x ? x->text() : QString(), y ? y->text() : QString()});
    }
    const calibration::MeasuredImport result = calibration::readMeasuredValues(file.readAll(), m_gridCount, rows);
    // A wrong line count ends the import before the table is changed.
    if (result.outcome == calibration::MeasuredImport::kBadLineCount) {
        CMessageBox::showMes(this, tr("Incorrect number of file lines"), CMessageBox::MSG_STRING_FAIL(), CMessageBox::Ok);
        return;
    }
    // Written before the column check, so cells returned together with a column error stay in the
    // table. m_calPoints gets the new values at the next fetch.
    for (const calibration::MeasuredCell& cell : result.cells) {
        table->setItem(cell.row, 3, new QTableWidgetItem(cell.realX));
        table->setItem(cell.row, 4, new QTableWidgetItem(cell.realY));
    }
    if (result.outcome == calibration::MeasuredImport::kBadColumnCount) {
        CMessageBox::showMes(this, tr("Incorrect number of file columns"), CMessageBox::MSG_STRING_FAIL(), CMessageBox::Ok);
        return;
    }
    table->viewport()->update();
    CMessageBox::showMes(this, tr("Import Succeeded"), CMessageBox::MSG_STRING_SUCCESS(), CMessageBox::Ok);
}

void FitCorrection::on_btnOK_clicked()
{
    // Brings the fields into the record, but the table's points only into m_calPoints; they need a
    // save to enter the record.
    updateData(true);
    accept();
}

void FitCorrection::on_btnCancel_clicked() { reject(); }

// Of the two grid buttons only the one for the current count is switched, so releasing the
// controls cannot enable the 3x3 figure while a 5x5 grid is selected.
void FitCorrection::updateUI(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{ui->gbxFile, ui->gbxCal, ui->gbx_direction, ui->gbxStaMCal, ui->btnMarkMaxRect,
                                                      ui->btnLoadMeasuredValue, ui->btnMarkTestShape})
        w->setEnabled(enable);
    (m_bNinePoint ? ui->btnMarkNineRect : ui->btnMarkCalPoint)->setEnabled(enable);
}

// State 0 releases the controls and 1 to 6 lock them; any other value leaves them as they are.
void FitCorrection::slot_signal_devMarkState(DevPar, MarkState curState, MarkState, QString)
{
    const int state = int(curState);
    if (state == 0)
        updateUI(true);
    else if (state >= 1 && state <= 6)
        updateUI(false);
}
