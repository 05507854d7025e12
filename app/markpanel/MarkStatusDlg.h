// The small modal window that stays open while a job runs: the device's marking state as text,
// a loading animation while marking is in progress, and Stop (Escape does the same). It closes
// itself when the device reports that the job has ended.
#pragma once

#include "foundation/MesObject.h"
#include "widgets/CDialog.h"

#include <memory>

class QMovie;
namespace Ui {
class MarkStatusDlg;
}

class MarkStatusDlg : public CDialog {
    Q_OBJECT
public:
    explicit MarkStatusDlg(QWidget* parent = nullptr);
    ~MarkStatusDlg() override;

    // Focus mode: Stop only closes the window (the focusing job ends by itself).
    void setDoFocus(bool focus);
    // The job waits for the start switch; the window says so.
    void setSafeMark();

    // True from the construction of a progress window to its destruction.
    static bool m_isShowing;

    QMovie* movie() const { return m_movie; }

public slots:
    void slot_signal_devMarkState(DevPar devPar, MarkState curState, MarkState preState, QString str);
    void on_btn_stop_clicked();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void startAnimation();

    QMovie* m_movie = nullptr;
    bool m_bDoFocus = false;
    std::unique_ptr<Ui::MarkStatusDlg> ui;
};
