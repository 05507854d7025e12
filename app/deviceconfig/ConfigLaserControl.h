// Controller parameter page of the laser source: its kind, and per kind the PWM and analog
// output, first-pulse suppression, light-leakage handling, the MO lead time, feedback checking
// and the power and current mapping tables; the laser test is opened from here.
#pragma once

#include "ParaBase.h"

#include "param/laserParam.h"

#include <functional>
#include <memory>

class QButtonGroup;

namespace Ui {
class ConfigLaserControl;
}

class ConfigLaserControl : public ParaBase {
    Q_OBJECT
public:
    explicit ConfigLaserControl(QWidget* parent = nullptr);
    ~ConfigLaserControl() override;

    // The whole laser part of the record and the whole laser extension block.
    void getParam(QovTolmParam& out) override;
    void present() override;
    void fetch() override;
    void updateData(bool fromWidgets);
    void initialize();
    void initMOPAPage();

    // The laser test dialog, given the page's record and light source.
    using LaserTestDialog = std::function<void(QWidget* parent, const QovTolmParam& record, int light)>;
    static void setLaserTestDialog(LaserTestDialog dialog);

private slots:
    void slot_selectLaserType(int id);
    void slot_chkTickle_CO2(int state);
    void slot_chkFPK_CO2(int state);
    void slot_chkPowerAngLogOut_CO2(int state);
    void slot_chkVioletFPK_YAG(int state);
    void slot_chkCurrentAngLogOut_YAG(int state);
    void slot_cmbFiberType_Fiber(int index);
    void slot_chkVioletFPK_UV(int state);
    void slot_chkCurrentAngLogOut_UV(int state);

    void on_btnLaserTest_clicked();
    void on_btnPWMPowerMap_CO2_clicked();
    void on_btnPowerMap_CO2_clicked();
    void on_btnCurrentMap_YAG_clicked();
    void on_btnPWMPowerMap_Fiber_clicked();
    void on_btnPWMPowerMap_MOPA_clicked();
    void on_btnCurrentMap_UV_clicked();

private:
    template <class Dialog>
    void editMap(PowerMap& buffer);

    QButtonGroup* m_typeGroup;
    // The tables being edited; they reach the record at the next fetch.
    PowerMap m_co2PowerMap = kIdentityPowerMap;
    PowerMap m_co2AnalogMap = kIdentityPowerMap;
    PowerMap m_yagCurrentMap = kIdentityPowerMap;
    PowerMap m_fiberPowerMap = kIdentityPowerMap;
    PowerMap m_mopaPowerMap = kIdentityPowerMap;
    PowerMap m_uvCurrentMap = kIdentityPowerMap;
    std::unique_ptr<Ui::ConfigLaserControl> ui;
};
