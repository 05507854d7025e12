// Fires the laser of the current controller at the field origin for a set time with a set
// frequency, power and pulse width, to try the laser settings being edited. Changes no stored
// parameter: the values go only into the test pen.
#pragma once

#include "widgets/CDialog.h"

#include "qovlink/qovPenParam.h"
#include "qovlink/qovTolmParam.h"

#include <memory>

namespace Ui {
class LaserTestDlg;
}

class LaserTestDlg : public CDialog {
    Q_OBJECT
public:
    explicit LaserTestDlg(QWidget* parent = nullptr);
    ~LaserTestDlg() override;

    // Light 0 fires with light id 1, any other with 0; hides the rows the laser kind has no use for.
    void setTolmPara(QovTolmParam record, int light);
    void initialize();
    // true: editors to the test pen and the laser-on time; false: the start values to the editors.
    void updateData(bool read);
    void updateUI();

    const QovPenParam& testPen() const { return m_pen; }
    bool laserOn() const { return m_bLaserOn; }

private slots:
    void on_btnLaserOn_clicked();
    void on_btnOk_clicked();

private:
    static constexpr int kStartFreq = 20;
    static constexpr int kStartPower = 10;
    static constexpr int kStartPulseWidth = 10;
    static constexpr int kStartOnTime = 10;

    std::unique_ptr<Ui::LaserTestDlg> ui;
    QovTolmParam m_ctrlParam;
    QovPenParam m_pen;
    bool m_bLaserOn = false;
    int m_laserOnTime = kStartOnTime;
    int m_lightId = 0;
};
