/*
 * Edits the galvo part and four marking values of the record in m_pageParam. present copies the
 * record into the widgets, fetch copies the widgets back, and getParam hands out the record as it
 * stands, so fetch has to run before getParam for edits to count. Two buttons call dialogs
 * installed through static setters: recommended ratios go into the edits only, while a corrected
 * record replaces m_pageParam and is presented again. The scale buttons work on the edits alone
 * and reach the record at the next fetch.
 */
#include "ConfigField.h"

#include "CalSpectDlg.h"
#include "foundation/CApp.h"
#include "foundation/UiParamMgr.h"
#include "foundation/themeResources.h"
#include "ui_ConfigField.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"

#include <QButtonGroup>
#include <QFileInfo>
#include <QSignalBlocker>

namespace {

// One hook shared by all pages and created on first use. Until the setter runs it is empty, and
// calling an empty std::function throws, so the button handler tests it first.
ConfigField::RecommendationDialog& recommendationDialog()
{
    static ConfigField::RecommendationDialog dialog;
    return dialog;
}

ConfigField::CorrectionDialog& correctionDialog()
{
    static ConfigField::CorrectionDialog dialog;
    return dialog;
}

// "Scope:40 - 150": the range with both bounds in their shortest form.
QString scopeText(double low, double high)
{
    return ConfigField::tr("Scope") + QStringLiteral(":%1 - %2").arg(QString::number(low), QString::number(high));
}

void setUpEdit(CNumberDoubleEdit* edit, double low, double high, int decimals)
{
    edit->setRange(low, high, decimals);
    edit->setToolTip(scopeText(low, high));
}

}  // namespace

ConfigField::ConfigField(QWidget* parent)
    : ParaBase(parent), m_afterModeGroup(new QButtonGroup(this)), ui(std::make_unique<Ui::ConfigField>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupStyle(this);
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &ConfigField::onNotifyLanguage);

    // Hidden but still in use: present and fetch carry the correction-file box and path through
    // these widgets, so a stored setting is kept and the existence test in fetch still applies.
    ui->btn_MultiPoint->hide();
    ui->chkCorfile->hide();
    ui->leCorFile->hide();
    ui->btnCorFile->hide();
    const QIcon forward(ternvale::Theme_ImageFilePath("right_forward.png"));
    ui->btnCorFile->setIcon(forward);

    setUpEdit(ui->leFiledAreSize, kMinFieldSize, kMaxFieldSize, 2);
    setUpEdit(ui->leLinelen, 0, 9999, 3);
    setUpEdit(ui->leMaxCloseDist, 0, 9999, 3);
    setUpEdit(ui->leOffsetX, -1000, 1000, 3);
    setUpEdit(ui->leOffsetY, -1000, 1000, 3);
    setUpEdit(ui->leAngle, 0, 360, 3);
    setUpEdit(ui->leScale1, 10, 1000, 3);
    setUpEdit(ui->leScale2, 10, 1000, 3);
    for (CNumberDoubleEdit* ratio : {ui->leDistor1, ui->leDistor2, ui->leHorver1, ui->leHorver2, ui->leTrapeDistor1,
                                     ui->leTrapeDistor2})
        setUpEdit(ratio, 0.8, 1.2, 3);
    setUpEdit(ui->lePosX, UiParamMgr::minXAxis, UiParamMgr::maxXAxis, 3);
    setUpEdit(ui->lePosY, UiParamMgr::minYAxis, UiParamMgr::maxYAxis, 3);

    // Each button's id is its AMPosMode value, which lets setAfterMode and getAfterMode cast
    // between the two; a wrong id here would store the wrong mode.
    const std::pair<QAbstractButton*, AMPosMode> modes[] = {
        {ui->rbNoMove, kAmNoMove},         {ui->rbMoveToCenter, AMPosMode(1)}, {ui->rbMoveLeftTop, AMPosMode(2)},
        {ui->rbMoveRightTop, AMPosMode(3)}, {ui->rbMoveRightBT, AMPosMode(4)},  {ui->rbMoveLeftBT, AMPosMode(5)},
        {ui->rbMoveSep, kAmSpecified}};
    m_afterModeGroup->setExclusive(true);
    for (const auto& mode : modes)
        m_afterModeGroup->addButton(mode.first, int(mode.second));

    ui->btnScale1->setIcon(forward);
    ui->btnScale2->setIcon(forward);
    const QPixmap barrel(ternvale::Theme_ImageFilePath("plain/barrel_distortion.bmp"));
    const QPixmap parallelogram(ternvale::Theme_ImageFilePath("plain/parallelogram_distortion.bmp"));
    const QPixmap trapezoid(ternvale::Theme_ImageFilePath("plain/trapezoida_distortion.bmp"));
    ui->lblDistor1->setPixmap(barrel);
    ui->label_11->setPixmap(barrel);
    ui->lblHorver1->setPixmap(parallelogram);
    ui->label_12->setPixmap(parallelogram);
    ui->lblTrapeDistor1_2->setPixmap(trapezoid);
    ui->lblTrapeDistor1->setPixmap(trapezoid);

    connect(ui->chkCorfile, &QCheckBox::stateChanged, this, &ConfigField::slot_chkCorfile);
    connect(m_afterModeGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
            &ConfigField::on_btn_group_clicked);
}

// Defined where Ui::ConfigField is complete, as unique_ptr needs the full type to delete it.
ConfigField::~ConfigField() = default;

void ConfigField::setRecommendationDialog(RecommendationDialog dialog) { recommendationDialog() = std::move(dialog); }

void ConfigField::setCorrectionDialog(CorrectionDialog dialog) { correctionDialog() = std::move(dialog); }

void ConfigField::onNotifyLanguage() { notifyLanguage(); }

// Copies from the record, not from the widgets. Marking fields not named here keep the value rec
// came with.
void ConfigField::getParam(QovTolmParam& rec)
{
    rec.galvoParam = m_pageParam.galvoParam;
    const MarkParam& mark = m_pageParam.markParam;
    rec.markParam.markLineMaxLen = mark.markLineMaxLen;
    rec.markParam.jumpNoCloseLaserDist = mark.jumpNoCloseLaserDist;
    rec.markParam.afterMarkPosMode = mark.afterMarkPosMode;
    rec.markParam.afterMarkPos = mark.afterMarkPos;
}

// A stored field size outside what the page accepts is shown at the nearest limit and would be
// stored so: the field says it instead of changing the value silently.
void ConfigField::showFieldSize(double mm)
{
    // The edit is set first because the tip quotes its text as the value that would be stored: a
    // stored 200 mm is held at 150, and the tip names both.
    ui->leFiledAreSize->setValue(mm);
    // Built afresh each time, so an in-range size clears an earlier warning.
    QString tip = scopeText(kMinFieldSize, kMaxFieldSize);
    if (mm < kMinFieldSize || mm > kMaxFieldSize)
        tip += QLatin1Char('\n') + tr("The stored field size %1 mm lies outside this range; confirming stores %2 mm.")
                                       .arg(QString::number(mm), ui->leFiledAreSize->text());
    ui->leFiledAreSize->setToolTip(tip);
}

void ConfigField::present()
{
    // Keeps setChecked from running slot_chkCorfile. The enabled states are set by hand below,
    // which also covers a box whose state does not change and would send no signal.
    const QSignalBlocker blocker(ui->chkCorfile);
    const GalvoParam& galvo = m_pageParam.galvoParam;
    const MarkParam& mark = m_pageParam.markParam;
    showFieldSize(galvo.galvoSize);
    ui->leLinelen->setValue(double(mark.markLineMaxLen));
    ui->leMaxCloseDist->setValue(double(mark.jumpNoCloseLaserDist));
    ui->leOffsetX->setValue(galvo.offset.x);
    ui->leOffsetY->setValue(galvo.offset.y);
    ui->leAngle->setValue(double(galvo.rotateAngle));
    ui->chkCorfile->setChecked(galvo.bUseCorFile);
    ui->gbox_ManualCal->setEnabled(!galvo.bUseCorFile);
    ui->leCorFile->setEnabled(galvo.bUseCorFile);
    ui->btnCorFile->setEnabled(galvo.bUseCorFile);
    setAfterMode(mark.afterMarkPosMode);
    // Needs setAfterMode to have run. setChecked sends no buttonClicked, so on_btn_group_clicked
    // does not set the position edits here.
    const bool specified = m_afterModeGroup->checkedButton() == ui->rbMoveSep;
    ui->lePosX->setEnabled(specified);
    ui->lePosY->setEnabled(specified);
    ui->leCorFile->setText(QString::fromStdString(galvo.szCorFile));
    ui->chkXYFlip->setChecked(galvo.bXYFlip);
    ui->chkReverseX->setChecked(galvo.bXInvert);
    ui->chkReverseY->setChecked(galvo.bYInvert);
    ui->lePosX->setValue(mark.afterMarkPos.x);
    ui->lePosY->setValue(mark.afterMarkPos.y);
    ui->leScale1->setValue(galvo.boxCorPar.scaleX);
    ui->leScale2->setValue(galvo.boxCorPar.scaleY);
    ui->leDistor1->setValue(galvo.boxCorPar.bucketX);
    ui->leDistor2->setValue(galvo.boxCorPar.bucketY);
    ui->leHorver1->setValue(galvo.boxCorPar.prrlX);
    ui->leHorver2->setValue(galvo.boxCorPar.prrlY);
    ui->leTrapeDistor1->setValue(galvo.boxCorPar.trapeX);
    ui->leTrapeDistor2->setValue(galvo.boxCorPar.trapeY);
}

void ConfigField::fetch()
{
    GalvoParam& galvo = m_pageParam.galvoParam;
    MarkParam& mark = m_pageParam.markParam;
    galvo.bUseCorFile = ui->chkCorfile->isChecked();
    galvo.szCorFile = ui->leCorFile->text().toStdString();
    // Only the record is switched off when the path is empty or the file is missing; the path is
    // kept and the box stays ticked until the next present. The recommendation and multi-point
    // buttons also fetch, so the warning can appear there too.
    if (galvo.bUseCorFile && (galvo.szCorFile.empty() || !QFileInfo::exists(QString::fromStdString(galvo.szCorFile)))) {
        CMessageBox::showMes(this, tr("Correction file does not exist!"), CMessageBox::MSG_STRING_WARN(), 1);
        galvo.bUseCorFile = false;
    }
    galvo.galvoSize = ui->leFiledAreSize->value();
    mark.markLineMaxLen = float(ui->leLinelen->value());
    mark.jumpNoCloseLaserDist = float(ui->leMaxCloseDist->value());
    galvo.offset = {ui->leOffsetX->value(), ui->leOffsetY->value()};
    galvo.rotateAngle = float(ui->leAngle->value());
    // A partially ticked box counts as on, here and for the two reversals.
    galvo.bXYFlip = ui->chkXYFlip->checkState() != Qt::Unchecked;
    galvo.bXInvert = ui->chkReverseX->checkState() != Qt::Unchecked;
    galvo.bYInvert = ui->chkReverseY->checkState() != Qt::Unchecked;
    mark.afterMarkPosMode = getAfterMode();
    mark.afterMarkPos = {ui->lePosX->value(), ui->lePosY->value()};
    galvo.boxCorPar.scaleX = ui->leScale1->value();
    galvo.boxCorPar.scaleY = ui->leScale2->value();
    galvo.boxCorPar.bucketX = ui->leDistor1->value();
    galvo.boxCorPar.bucketY = ui->leDistor2->value();
    galvo.boxCorPar.prrlX = ui->leHorver1->value();
    galvo.boxCorPar.prrlY = ui->leHorver2->value();
    galvo.boxCorPar.trapeX = ui->leTrapeDistor1->value();
    galvo.boxCorPar.trapeY = ui->leTrapeDistor2->value();
}

void ConfigField::setAfterMode(AMPosMode mode)
{
    // button returns null for an id no button has; such a mode shows as no move, and the next
    // fetch stores it that way.
    QAbstractButton* button = m_afterModeGroup->button(int(mode));
    (button ? button : m_afterModeGroup->button(int(kAmNoMove)))->setChecked(true);
}

AMPosMode ConfigField::getAfterMode() const
{
    // checkedId is -1 when nothing is checked, which becomes mode 0.
    const int id = m_afterModeGroup->checkedId();
    return AMPosMode(id < 0 ? 0 : id);
}

void ConfigField::slot_chkCorfile(int state)
{
    ui->gbox_ManualCal->setEnabled(state == 0);
    ui->leCorFile->setEnabled(state != 0);
    ui->btnCorFile->setEnabled(state != 0);
}

void ConfigField::on_btn_group_clicked(QAbstractButton* btn)
{
    ui->lePosX->setEnabled(btn == ui->rbMoveSep);
    ui->lePosY->setEnabled(btn == ui->rbMoveSep);
}

void ConfigField::on_btnCorFile_clicked()
{
    const QString path =
        FileDialogProxy::getOpenFileName(this, QStringLiteral("Cali files"), QString(), QStringLiteral("Cali files(*.cor)"));
    if (path.isEmpty()) {
        CMessageBox::showMes(this, tr("Please select the file to open"), CMessageBox::MSG_STRING_TIP(), 1);
        return;
    }
    ui->leCorFile->setText(path);
}

void ConfigField::on_btnRecommDan_clicked()
{
    // Brings the record up to date with the edits, as the dialog's input is taken from the record.
    fetch();
    if (!recommendationDialog())
        return;
    const GalvoBox& box = m_pageParam.galvoParam.boxCorPar;
    const Box values{box.scaleX, box.scaleY, box.bucketX, box.bucketY, box.prrlX,
                     box.prrlY,  box.trapeX, box.trapeY,  m_pageParam.galvoParam.galvoSize};
    const auto recommended = recommendationDialog()(this, values);
    if (!recommended)
        return;
    // Same order as the first eight entries of values, since the answer is matched by index: entry
    // 2 is the X barrel ratio and goes to leDistor1. The record gets the new ratios at the next
    // fetch.
    CNumberDoubleEdit* edits[8] = {ui->leScale1, ui->leScale2, ui->leDistor1,      ui->leDistor2,
                                   ui->leHorver1, ui->leHorver2, ui->leTrapeDistor1, ui->leTrapeDistor2};
    for (size_t i = 0; i < 8; ++i)
        edits[i]->setValue((*recommended)[i]);
}

void ConfigField::on_btn_MultiPoint_clicked()
{
    fetch();
    if (!correctionDialog())
        return;
    if (const auto corrected = correctionDialog()(this, m_pageParam)) {
        // The whole record is replaced, including parts this page does not show, so present has to
        // refresh the widgets.
        m_pageParam = *corrected;
        present();
    }
}

// The new scale is the shown one times wanted / measured, in single precision as the
// calculator gives its sizes.
void ConfigField::rescale(CNumberDoubleEdit* edit)
{
    // Starts from the sizes last accepted, which both scale buttons share; the first time, 100 and
    // 100 give a factor of 1.
    CalSpectDlg calculator(m_wantSize, m_realSize, this);
    if (calculator.exec() != QDialog::Accepted)
        return;
    calculator.getSizeData(m_wantSize, m_realSize);
    // A shown 100 with 50 wanted and 40 measured gives 100 * 50 / 40 = 125. The calculator's range
    // starts at 1, so the divisor is not zero.
    const float scaled = float(edit->value()) * m_wantSize / m_realSize;
    edit->setValue(double(scaled));
}

void ConfigField::on_btnScale1_clicked() { rescale(ui->leScale1); }

void ConfigField::on_btnScale2_clicked() { rescale(ui->leScale2); }
