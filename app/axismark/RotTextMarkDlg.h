// Rotary text marking: the document's content marked around a cylindrical workpiece of the
// given diameter turning on the rotary axis.
#pragma once

#include "RotaryMarkDialog.h"

#include "qovlink/qovParam.h"

namespace Ui {
class RotTextMarkDlg;
}

// Keeps its values in m_ctrl and lends them to the base class through the overrides; afterLoad()
// and markDocument() are not overridden.
class RotTextMarkDlg : public RotaryMarkDialog {
    Q_OBJECT
public:
    explicit RotTextMarkDlg(QWidget* parent = nullptr);
    ~RotTextMarkDlg() override;

    void setExtAxiToZeroVisible(bool visible);
    const QovRotTextCtrlData& ctrl() const { return m_ctrl; }

public slots:
    // Connected by name through setupUi(), so each slot must match its widget's object name. The
    // actions themselves are in the base class.
    void on_btn_redLight_clicked() { onRedLight(); }
    void on_btn_mark_clicked() { onMark(); }
    void on_btn_param_clicked() { onParameters(); }
    void on_btn_reset_clicked() { onResetCounters(); }
    void on_btn_left_clicked() { onMoveLeft(); }
    void on_btn_right_clicked() { onMoveRight(); }
    void on_btn_extAxiToZero_clicked() { onHome(); }
    void on_btn_emergencyStop_clicked() { onEmergencyStop(); }
    void on_chk_inportMark_stateChanged(int state);

protected:
    // These references point into m_ctrl, so the shared code edits the record in place.
    QovMarkRunSettings& runSettings() override { return m_ctrl; }
    float& moveStep() override { return m_ctrl.moveStep; }
    int& axisId() override { return m_ctrl.axisId; }
    int& mainDir() override { return m_ctrl.mainDir; }
    const ExtParam& record() const override { return m_ctrl; }
    void loadRecord(const QovParam& set) override { m_ctrl = set.extMarkerPar.rotTextPar; }
    // Changes only the set it is given; saveParam() then passes that set to the parameter manager.
    void storeRecord(QovParam& set) const override { set.extMarkerPar.rotTextPar = m_ctrl; }
    int storedTriggerIndex(const QovParam& set) const override { return set.extMarkerPar.rotTextPar.markGpi.index; }
    void readOwnControls() override;
    void showOwnControls() override;
    void connectOwnEditors() override;

private:
    // Owned by the dialog and deleted in its destructor, after the move worker has ended.
    Ui::RotTextMarkDlg* ui;
    QovRotTextCtrlData m_ctrl;
};
