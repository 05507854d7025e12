// Controller parameter page of the digital inputs and outputs: which input starts marking or is
// the safety door, which outputs signal marking, marking end, the light source, the red light,
// focusing and the buzzer, and (built but not shown) the laser alarm inputs, eight stop inputs
// with their messages, the pause input and the laser-ready and laser-power ports. One input, or
// one output, never serves two functions.
#pragma once

#include "ParaBase.h"

#include <memory>
#include <vector>

class CComboBox;
class CImageButton;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace Ui {
class ConfigPort;
}

class ConfigPort : public ParaBase {
    Q_OBJECT
public:
    explicit ConfigPort(QWidget* parent = nullptr);
    ~ConfigPort() override;

    // The laser alarm check, the basic ports and the extended ports of the record.
    void getParam(QovTolmParam& out) override;
    void present() override;
    void fetch() override;
    void updateData(bool toRecord);

    void initialize();
    void appendToStopMarkBox(QLabel* number, QCheckBox* check, QLineEdit* message);
    void appendToCmbInputGroup(CComboBox* box, int index);
    void appendToCmbOutputGroup(CComboBox* box, int index);
    static void setImageButton(CImageButton* button, const QString& firstImage, int firstValue,
                               const QString& secondImage, int secondValue);

private slots:
    void slot_chkStopPorts(int state);
    void slot_cmbInputGroupCurIndexChanged(int);
    void slot_cmbOutputGroupCurIndexChanged(int);
    void on_chkMarkSuspend_stateChanged(int state);
    void on_gbChkLaserAlarm_clicked();

private:
    struct StopMarkBox {
        QLabel* number;
        QCheckBox* check;
        QLineEdit* message;
    };
    static constexpr int kStopRows = 8;

    void applyStopRowRule(int row);
    void ignoreStopRow(const StopMarkBox& row);
    void warn(const QString& text);

    std::unique_ptr<Ui::ConfigPort> ui;
    std::vector<StopMarkBox> m_stopMarkBoxes;
    std::vector<CComboBox*> m_cmbInputGroup;
    std::vector<CComboBox*> m_cmbOutputGroup;
};
