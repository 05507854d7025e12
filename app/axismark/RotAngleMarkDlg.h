// Rotary angle marking: the job repeated at several angular positions of the workpiece, every
// interval angle or a number of times per turn. Mark first checks that every shape to mark lies
// inside the work area.
#pragma once

#include "RotaryMarkDialog.h"

#include "qovlink/qovParam.h"

class QButtonGroup;

namespace Ui {
class RotAngleMarkDlg;
}

// Supplies the base class with access to one record, m_ctrl; the overrides below are mostly the
// hooks through which the shared code reads, shows and stores it.
class RotAngleMarkDlg : public RotaryMarkDialog {
    Q_OBJECT
public:
    explicit RotAngleMarkDlg(QWidget* parent = nullptr);
    ~RotAngleMarkDlg() override;

    void setExtAxiToZeroVisible(bool visible);
    const QovRotAngleCtrlData& ctrl() const { return m_ctrl; }

public slots:
    void slot_selectRotType(int id);
    // The on_<object>_<signal> names matter: Qt connects these slots by name in setupUi(), so
    // renaming a widget or slot silently breaks its button.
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
    // Returns the record itself, not a copy, so what updateData(true) writes through this
    // reference lands in m_ctrl.
    QovMarkRunSettings& runSettings() override { return m_ctrl; }
    float& moveStep() override { return m_ctrl.moveStep; }
    int& axisId() override { return m_ctrl.axisId; }
    int& mainDir() override { return m_ctrl.mainDir; }
    const ExtParam& record() const override { return m_ctrl; }
    void loadRecord(const QovParam& set) override { m_ctrl = set.extMarkerPar.rotAnglePar; }
    void storeRecord(QovParam& set) const override { set.extMarkerPar.rotAnglePar = m_ctrl; }
    // Reads the set passed in rather than m_ctrl; saveParam() compares the two to see whether the
    // trigger input has changed.
    int storedTriggerIndex(const QovParam& set) const override
    {
        return set.extMarkerPar.rotAnglePar.markGpi.index;
    }
    void readOwnControls() override;
    void showOwnControls() override;
    void connectOwnEditors() override;
    void afterLoad() override;
    // Stopping a red light here leaves m_bBusy alone, and Mark does not clear it either.
    bool busyOnRedLightStop() const override { return false; }
    bool markDocument(std::shared_ptr<QovDoc>& doc) override;

private:
    Ui::RotAngleMarkDlg* ui;
    QButtonGroup* m_rotTypes = nullptr;
    QovRotAngleCtrlData m_ctrl;
};
