/*
 * Edits the laser settings of five source kinds, each on its own stacked page. updateData does the
 * copying both ways: false loads m_pageParam into the widgets, true stores the widgets back, and
 * present and fetch wrap these two directions. Power and current maps wait in member buffers that
 * loading fills, the map buttons edit and storing writes out. getParam hands out the record
 * without reading the widgets, so fetch has to come first. The check-box slots only enable or
 * disable dependent widgets and do not touch the record.
 */
#include "ConfigLaserControl.h"

#include "CurrentMapDlg.h"
#include "PowerMapDlg.h"
#include "ui_ConfigLaserControl.h"

#include <QButtonGroup>

namespace {

constexpr int kLaserKinds = 5;  // CO2, YAG, fibre, MOPA, UV: button id = stacked page

// One hook for all pages, made on first use; while it is unset the test button does nothing more
// than fetch.
ConfigLaserControl::LaserTestDialog& laserTestDialog()
{
    static ConfigLaserControl::LaserTestDialog dialog;
    return dialog;
}

// Dependent widgets follow their box: unticked disables, ticked enables, partial is ignored.
void follow(int state, std::initializer_list<QWidget*> widgets)
{
    if (state != Qt::Unchecked && state != Qt::Checked)
        return;
    for (QWidget* widget : widgets)
        widget->setEnabled(state == Qt::Checked);
}

// Does only the disabling half. When a box is already unticked, setChecked(false) sends no signal
// and follow does not run, so loading has to disable the widgets here; when a box becomes ticked,
// its slot enables them again.
void disableUnless(bool on, std::initializer_list<QWidget*> widgets)
{
    if (on)
        return;
    for (QWidget* widget : widgets)
        widget->setEnabled(false);
}

// Only 0 and 1 are produced; loading ticks the box for exactly 1, so a stored leak type of any
// other value comes back as 0.
int32_t leakOf(const QCheckBox* box) { return box->isChecked() ? 1 : 0; }

}  // namespace

ConfigLaserControl::ConfigLaserControl(QWidget* parent)
    : ParaBase(parent), m_typeGroup(new QButtonGroup(this)), ui(std::make_unique<Ui::ConfigLaserControl>())
{
    ui->setupUi(this);
    ui->stackedWidget->setCurrentIndex(kLaserFiber);
    setupStyleSheet();

    ui->gBox_CurrentAnalogOut_UV->hide();
    // The whole group is hidden first and the boxes still wanted are shown again below; in the
    // other order this sweep would hide them too. findChildren also reaches nested boxes.
    for (QCheckBox* box : ui->gBox_Switch_UV->findChildren<QCheckBox*>())
        box->hide();
    ui->chkFirstPulseReverse_UV->show();
    ui->chkLeak_UV->show();
    ui->lblUs_UV->hide();
    ui->leFirstPulseKiller_UV->hide();
    for (QWidget* widget : ui->gBox_PWM_Fiber->findChildren<QWidget*>())
        widget->hide();
    ui->btnPWMPowerMap_Fiber->show();
    ui->gbFiber->hide();
    ui->chkLasmSig_Fiber->hide();

    // Runs before the connects, so this first load fires none of the slots connected below, and
    // disabling dependent widgets is left to disableUnless alone.
    initialize();

    connect(m_typeGroup, QOverload<int>::of(&QButtonGroup::buttonClicked), this, &ConfigLaserControl::slot_selectLaserType);
    connect(ui->chkTickle_CO2, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkTickle_CO2);
    connect(ui->chkFPK_CO2, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkFPK_CO2);
    connect(ui->chkPowerAngLogOut_CO2, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkPowerAngLogOut_CO2);
    connect(ui->chkVioletFPK_YAG, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkVioletFPK_YAG);
    connect(ui->chkCurrentAngLogOut_YAG, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkCurrentAngLogOut_YAG);
    connect(ui->cmbFiberType_Fiber, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ConfigLaserControl::slot_cmbFiberType_Fiber);
    connect(ui->chkVioletFPK_UV, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkVioletFPK_UV);
    connect(ui->chkCurrentAngLogOut_UV, &QCheckBox::stateChanged, this, &ConfigLaserControl::slot_chkCurrentAngLogOut_UV);

    // Only the button is hidden; it stays in m_typeGroup, so a stored YAG kind is still shown and
    // stored back.
    ui->radioBtn_YAG->hide();
    ui->chkLasmSig_CO2->hide();
    ui->widget_2->hide();
}

ConfigLaserControl::~ConfigLaserControl() = default;

void ConfigLaserControl::setLaserTestDialog(LaserTestDialog dialog) { laserTestDialog() = std::move(dialog); }

void ConfigLaserControl::initialize()
{
    m_typeGroup->setExclusive(true);
    // A kind's id serves as button id, stored laserType and page index alike, so a new kind needs
    // a button here, a page at the same position and a higher kLaserKinds.
    m_typeGroup->addButton(ui->radioBtn_CO2, kLaserCO2);
    m_typeGroup->addButton(ui->radioBtn_YAG, kLaserYAG);
    m_typeGroup->addButton(ui->radioBtn_Fiber, kLaserFiber);
    m_typeGroup->addButton(ui->radioBtn_MOPA, kLaserMopa);
    m_typeGroup->addButton(ui->radioBtn_UV, kLaserUV);

    ui->lePulseWidth_CO2->setRange(1, 1000);
    ui->lePusleFre_CO2->setRange(1, 1000, 3);
    ui->leStartPower_CO2->setRange(0, 100, 3);
    ui->leIncPower_CO2->setRange(1, 100, 3);
    ui->leFirstPulseKiller_YAG->setRange(0, 1000);
    ui->leMODelay_Fiber->setRange(0, 9999);
    ui->leMaxPWM_Fiber->setRange(200, 1000, 3);
    ui->leMinPWM_Fiber->setRange(20, 1000, 3);
    ui->leFirstPulseKiller_UV->setRange(0, 1000);
    initMOPAPage();
    // Ranges and group ids have to be in place before the first load sets values and looks up a
    // button.
    updateData(false);
}

void ConfigLaserControl::initMOPAPage()
{
    ui->leMaxPWM_MOPA->setRange(200, 1000, 3);
    ui->leMinPWM_MOPA->setRange(20, 1000, 3);
    ui->leMODelay_MOPA->setRange(0, 9999);
    // These hidden widgets still take part in updateData and carry the MOPA frequency limits and
    // feedback flag.
    for (QWidget* hidden : std::initializer_list<QWidget*>{ui->lblPWMMax_2, ui->leMaxPWM_MOPA, ui->lblKHz_2, ui->lblPWMMin_2,
                                                           ui->leMinPWM_MOPA, ui->lblKHz1_2, ui->chkLasmSig_MOPA})
        hidden->hide();
}

void ConfigLaserControl::getParam(QovTolmParam& out)
{
    // Only the two laser parts are written; the rest of out keeps what the caller had.
    out.laserParam = m_pageParam.laserParam;
    out.tolmExtParam.laserExtPara = m_pageParam.tolmExtParam.laserExtPara;
}

void ConfigLaserControl::present() { updateData(false); }

void ConfigLaserControl::fetch() { updateData(true); }

void ConfigLaserControl::updateData(bool fromWidgets)
{
    LaserParam& laser = m_pageParam.laserParam;
    QovLaserExtParam& ext = m_pageParam.tolmExtParam.laserExtPara;
    LaserParamCO2& co2 = laser.co2Par;
    LaserParamYAG& yag = laser.yagPar;
    LaserParamFiber& fiber = laser.fiberPar;
    LaserParamMopa& mopa = laser.mopaPar;
    LaserParamUV& uv = laser.uvPar;

    if (!fromWidgets) {
        // button returns null for an unknown kind; CO2 is then checked, and the next store writes
        // CO2.
        QAbstractButton* kind = m_typeGroup->button(int(laser.laserType));
        (kind ? kind : ui->radioBtn_CO2)->setChecked(true);
        if (laser.laserType >= 0 && laser.laserType < kLaserKinds)
            ui->stackedWidget->setCurrentIndex(int(laser.laserType));

        disableUnless(co2.preionEnable, {ui->lePulseWidth_CO2, ui->lePusleFre_CO2});
        disableUnless(co2.fpsEnable, {ui->leStartPower_CO2, ui->leIncPower_CO2});
        disableUnless(co2.daEnable, {ui->btnPowerMap_CO2});
        ui->gBox_PWM_CO2->setChecked(co2.pwmEnable);
        ui->chkTickle_CO2->setChecked(co2.preionEnable);
        ui->chkFPK_CO2->setChecked(co2.fpsEnable);
        ui->chkPowerAngLogOut_CO2->setChecked(co2.daEnable);
        // Inverted: a ticked box means the feedback signal is not checked. Loading and storing
        // both negate, for all five kinds, so the flag survives a round trip.
        ui->chkLasmSig_CO2->setChecked(!ext.co2.bIsCheckLaserFeedbackSignal);
        ui->lePulseWidth_CO2->setValue(co2.preionPw);
        ui->lePusleFre_CO2->setValue(double(co2.preionFreq));
        ui->leStartPower_CO2->setValue(double(co2.fpsStartPower));
        ui->leIncPower_CO2->setValue(double(co2.fpsPowerStep));
        ui->chkLeak_CO2->setChecked(co2.leakType == 1);
        // Loading overwrites the map buffers, so map edits not yet stored are dropped.
        m_co2PowerMap = co2.powerMap;
        m_co2AnalogMap = co2.daPowerMap;

        disableUnless(yag.fpsEnable, {ui->leFirstPulseKiller_YAG});
        disableUnless(yag.daEnable, {ui->btnCurrentMap_YAG});
        ui->chkVioletFPK_YAG->setChecked(yag.fpsEnable);
        ui->leFirstPulseKiller_YAG->setValue(yag.fpsTime);
        ui->chkQSWitchOpenFPK_YAG->setChecked(yag.fpsEndOpenPwm);
        ui->chkFirstPulseReverse_YAG->setChecked(yag.pwmPulseInverse);
        ui->chkEnasetPulse_YAG->setChecked(ext.yag.bPulseWidthEnable);
        ui->chkCurrentAngLogOut_YAG->setChecked(yag.daEnable);
        ui->chkLasmSig_YAG->setChecked(!ext.yag.bIsCheckLaserFeedbackSignal);
        m_yagCurrentMap = yag.daCurrentMap;

        ui->chkEnasetPulse_Fiber->hide();
        ui->leMaxPWM_Fiber->setValue(double(ext.fiber.fMaxPWMFreq));
        ui->leMinPWM_Fiber->setValue(double(ext.fiber.fMinPWMFreq));
        {
            // Keeps loading from running slot_cmbFiberType_Fiber; the braces end the blocking
            // right after the index is set.
            const QSignalBlocker blocker(ui->cmbFiberType_Fiber);
            ui->cmbFiberType_Fiber->setCurrentIndex(ext.fiber.laserType);
        }
        ui->chkEnasetPulse_Fiber->setChecked(ext.fiber.bPulseWidthEnable);
        ui->chkLasmSig_Fiber->setChecked(!ext.fiber.bIsCheckLaserFeedbackSignal);
        ui->chkLeak_Fiber->setChecked(fiber.leakType == 1);
        // Shown divided by 1000 and multiplied again on storing: 3000 appears as 3 and goes back
        // as 3000.
        ui->leMODelay_Fiber->setValue(fiber.moOnTime / 1000);
        m_fiberPowerMap = fiber.powerMap;

        ui->leMaxPWM_MOPA->setValue(double(ext.mopa.fMaxPWMFreq));
        ui->leMinPWM_MOPA->setValue(double(ext.mopa.fMinPWMFreq));
        ui->chkEnasetPulse_MOPA->setChecked(ext.mopa.bPulseWidthEnable);
        ui->chkLasmSig_MOPA->setChecked(!ext.mopa.bIsCheckLaserFeedbackSignal);
        ui->chkLeak_MOPA->setChecked(mopa.leakType == 1);
        ui->leMODelay_MOPA->setValue(mopa.moOnTime / 1000);
        m_mopaPowerMap = mopa.powerMap;

        disableUnless(uv.fpsEnable, {ui->leFirstPulseKiller_UV});
        disableUnless(uv.daEnable, {ui->btnCurrentMap_UV});
        ui->chkVioletFPK_UV->setChecked(uv.fpsEnable);
        ui->chkQSWitchOpenFPK_UV->setChecked(uv.fpsEndOpenPwm);
        ui->chkFirstPulseReverse_UV->setChecked(uv.pwmPulseInverse);
        ui->chkEnasetPulse_UV->setChecked(ext.uv.bPulseWidthEnable);
        ui->chkCurrentAngLogOut_UV->setChecked(uv.daEnable);
        ui->chkLasmSig_UV->setChecked(!ext.uv.bIsCheckLaserFeedbackSignal);
        ui->chkLeak_UV->setChecked(uv.leakType == 1);
        m_uvCurrentMap = uv.daCurrentMap;
        return;
    }

    const int kind = m_typeGroup->checkedId();
    laser.laserType = LaserType(kind < 0 ? kLaserCO2 : kind);

    co2.pwmEnable = ui->gBox_PWM_CO2->isChecked();
    co2.preionEnable = ui->chkTickle_CO2->isChecked();
    co2.fpsEnable = ui->chkFPK_CO2->isChecked();
    co2.daEnable = ui->chkPowerAngLogOut_CO2->isChecked();
    ext.co2.bIsCheckLaserFeedbackSignal = !ui->chkLasmSig_CO2->isChecked();
    co2.preionPw = ui->lePulseWidth_CO2->value();
    co2.preionFreq = float(ui->lePusleFre_CO2->value());
    co2.fpsStartPower = float(ui->leStartPower_CO2->value());
    co2.fpsPowerStep = float(ui->leIncPower_CO2->value());
    co2.leakType = LeakType(leakOf(ui->chkLeak_CO2));
    // Zeroed on every store, whatever was loaded. Fibre and MOPA differ: their on time comes from
    // an edit and their off time is left as loaded.
    co2.moOnTime = co2.moOffTime = 0;
    co2.powerMap = m_co2PowerMap;
    co2.daPowerMap = m_co2AnalogMap;

    yag.fpsEnable = ui->chkVioletFPK_YAG->isChecked();
    yag.fpsTime = ui->leFirstPulseKiller_YAG->value();
    yag.fpsEndOpenPwm = ui->chkQSWitchOpenFPK_YAG->isChecked();
    yag.pwmPulseInverse = ui->chkFirstPulseReverse_YAG->isChecked();
    ext.yag.bPulseWidthEnable = ui->chkEnasetPulse_YAG->isChecked();
    yag.daEnable = ui->chkCurrentAngLogOut_YAG->isChecked();
    ext.yag.bIsCheckLaserFeedbackSignal = !ui->chkLasmSig_YAG->isChecked();
    // Fixed for YAG whatever the record held: PWM on, no leak type and both times zero.
    yag.pwmEnable = true;
    yag.leakType = kNoneLeak;
    yag.moOnTime = yag.moOffTime = 0;
    yag.daCurrentMap = m_yagCurrentMap;

    ext.fiber.fMaxPWMFreq = float(ui->leMaxPWM_Fiber->value());
    ext.fiber.fMinPWMFreq = float(ui->leMinPWM_Fiber->value());
    ext.fiber.laserType = ui->cmbFiberType_Fiber->currentIndex();
    ext.fiber.bPulseWidthEnable = ui->chkEnasetPulse_Fiber->isChecked();
    ext.fiber.bIsCheckLaserFeedbackSignal = !ui->chkLasmSig_Fiber->isChecked();
    fiber.leakType = LeakType(leakOf(ui->chkLeak_Fiber));
    fiber.moOnTime = ui->leMODelay_Fiber->value() * 1000;
    fiber.powerMap = m_fiberPowerMap;

    ext.mopa.fMaxPWMFreq = float(ui->leMaxPWM_MOPA->value());
    ext.mopa.fMinPWMFreq = float(ui->leMinPWM_MOPA->value());
    ext.mopa.bPulseWidthEnable = ui->chkEnasetPulse_MOPA->isChecked();
    ext.mopa.bIsCheckLaserFeedbackSignal = !ui->chkLasmSig_MOPA->isChecked();
    mopa.leakType = LeakType(leakOf(ui->chkLeak_MOPA));
    mopa.moOnTime = ui->leMODelay_MOPA->value() * 1000;
    mopa.powerMap = m_mopaPowerMap;

    uv.fpsEndOpenPwm = ui->chkQSWitchOpenFPK_UV->isChecked();
    uv.pwmPulseInverse = ui->chkFirstPulseReverse_UV->isChecked();
    ext.uv.bPulseWidthEnable = ui->chkEnasetPulse_UV->isChecked();
    uv.daEnable = ui->chkCurrentAngLogOut_UV->isChecked();
    ext.uv.bIsCheckLaserFeedbackSignal = !ui->chkLasmSig_UV->isChecked();
    uv.leakType = LeakType(leakOf(ui->chkLeak_UV));
    // Fixed values for UV: PWM is stored as on and fpsEnable as off, whatever the box was set to
    // on loading.
    uv.pwmEnable = true;
    uv.fpsEnable = false;
    uv.moOnTime = uv.moOffTime = 0;
    uv.daCurrentMap = m_uvCurrentMap;
}

void ConfigLaserControl::slot_selectLaserType(int id)
{
    // An id outside 0 to 4 leaves the current page; the record's laser type changes only on
    // storing.
    if (id >= 0 && id < kLaserKinds)
        ui->stackedWidget->setCurrentIndex(id);
}

// stateChanged also fires when loading changes a box, so these slots serve both user clicks and
// updateData(false), doing the enabling that disableUnless leaves out.
void ConfigLaserControl::slot_chkTickle_CO2(int state) { follow(state, {ui->lePulseWidth_CO2, ui->lePusleFre_CO2}); }
void ConfigLaserControl::slot_chkFPK_CO2(int state) { follow(state, {ui->leStartPower_CO2, ui->leIncPower_CO2}); }
void ConfigLaserControl::slot_chkPowerAngLogOut_CO2(int state) { follow(state, {ui->btnPowerMap_CO2}); }
void ConfigLaserControl::slot_chkVioletFPK_YAG(int state) { follow(state, {ui->leFirstPulseKiller_YAG}); }
void ConfigLaserControl::slot_chkCurrentAngLogOut_YAG(int state) { follow(state, {ui->btnCurrentMap_YAG}); }
void ConfigLaserControl::slot_cmbFiberType_Fiber(int) { ui->chkEnasetPulse_Fiber->hide(); }
void ConfigLaserControl::slot_chkVioletFPK_UV(int state) { follow(state, {ui->leFirstPulseKiller_UV}); }
void ConfigLaserControl::slot_chkCurrentAngLogOut_UV(int state) { follow(state, {ui->btnCurrentMap_UV}); }

// Gives the dialog the buffer's values and takes the result back only when it is accepted. The
// result goes into a fresh, zeroed map before it replaces the buffer, so an entry the dialog left
// unwritten would be 0 rather than stale. The record changes later, when fetch copies the buffer.
template <class Dialog>
void ConfigLaserControl::editMap(PowerMap& buffer)
{
    Dialog dialog(this);
    dialog.setMapData(buffer.data(), int(buffer.size()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    PowerMap edited{};
    dialog.getMapData(edited.data(), int(edited.size()));
    buffer = edited;
}

// CO2 has two maps: the PWM button edits the buffer stored as powerMap, the other button the one
// stored as daPowerMap.
void ConfigLaserControl::on_btnPWMPowerMap_CO2_clicked() { editMap<PowerMapDlg>(m_co2PowerMap); }
void ConfigLaserControl::on_btnPowerMap_CO2_clicked() { editMap<PowerMapDlg>(m_co2AnalogMap); }
void ConfigLaserControl::on_btnCurrentMap_YAG_clicked() { editMap<CurrentMapDlg>(m_yagCurrentMap); }
void ConfigLaserControl::on_btnPWMPowerMap_Fiber_clicked() { editMap<PowerMapDlg>(m_fiberPowerMap); }
void ConfigLaserControl::on_btnPWMPowerMap_MOPA_clicked() { editMap<PowerMapDlg>(m_mopaPowerMap); }
void ConfigLaserControl::on_btnCurrentMap_UV_clicked() { editMap<CurrentMapDlg>(m_uvCurrentMap); }

void ConfigLaserControl::on_btnLaserTest_clicked()
{
    // Gives the test the values on screen, not those last stored. The record is updated too, so
    // the edits stay in m_pageParam after the test.
    fetch();
    if (laserTestDialog())
        laserTestDialog()(this, m_pageParam, m_light);
}
