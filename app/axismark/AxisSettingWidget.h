// Page of one extension-axis record and the axis test settings, with a test move of the axis
// on a worker thread that the page waits for when it goes.
#pragma once

#include "AxisMoveTask.h"
#include "extMarkOperType.h"
#include "widgets/CWidget.h"

#include "param/axisParam.h"
#include "qovlink/qovTolmExtParam.h"

namespace Ui {
class AxisSettingWidget;
}

// Run state of the rotary marking dialogs and the axis page.

class AxisSettingWidget : public CWidget {
    Q_OBJECT
public:
    explicit AxisSettingWidget(QWidget* parent = nullptr);
    ~AxisSettingWidget() override;

    void setAxisParam(const ExtAxisPar& axis);
    ExtAxisPar getAxisParam() const { return m_axis; }
    void setQovAxisExtParam(const QovAxisExtParam& test);
    QovAxisExtParam getQovAxisExtParam() const { return m_test; }

    void present();
    void fetch(int unused = 0);
    // The Z-axis page: the axis selector offers the single entry 1.
    void setAxisId(int unused = 0);
    void updateUIControlStatus(int state);

    // Stops a running test move and waits for its worker.
    void finishMove();
    bool moveRunning() const { return m_task.running(); }

signals:
    void signal_updateUI(int state);

public slots:
    void slot_updateUI(int state);
    void on_btn_test_run_clicked();
    void on_btn_test_stop_clicked();
    void on_btn_test_cal_clicked();

private:
    Ui::AxisSettingWidget* ui;
    ExtAxisPar m_axis;
    QovAxisExtParam m_test;
    AxisMoveTask m_task;
};
