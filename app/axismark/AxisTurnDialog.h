// Manual jog of an extension axis: the move runs on a worker the dialog waits for, the dialog
// shows that the adjustment is in progress and closes when the move has returned; Close stops
// the move.
#pragma once

#include "AxisMoveTask.h"
#include "widgets/CDialog.h"

#include "param/axisParam.h"

#include <functional>

namespace Ui {
class AxisTurnDialog;
}

class AxisTurnDialog : public CDialog {
    Q_OBJECT
public:
    explicit AxisTurnDialog(QWidget* parent = nullptr);
    ~AxisTurnDialog() override;

    ExtAxisPar m_axisPar;
    bool m_useDiameter = false;
    bool m_reverse = false;
    float m_distance = 1.0f;

    void on_btn_test_zheng(float distance);
    void on_btn_test_fan(float distance);

    // Workpiece diameter of a jog along the surface; by default the marking settings panel's.
    static void setDiameterSource(std::function<float()> source);

    // Runs one jog the way the marking settings panel asks for it: the "Device not found" tip
    // without a device, else the dialog until the move has returned or Close is pressed.
    static void runJog(QWidget* parent, const ExtAxisPar& axis, bool circumference, double distance, bool forward);

signals:
    void signal_updateUI(int state);

public slots:
    int exec() override;
    void on_btn_test_stop_clicked();
    void on_btn_test_close_clicked();
    void slot_updateUI(int state);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void startJog(float distance, bool reverse);

    Ui::AxisTurnDialog* ui;
    AxisMoveTask m_task;
};
