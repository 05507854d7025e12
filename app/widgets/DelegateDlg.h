// A modal dialog that starts its job when executed and closes itself when the job has ended:
// exec() returns only after the job's thread has finished, while the GUI thread keeps
// painting. While the job runs the dialog cannot be closed (Escape, the close control, reject
// or hide) nor destroyed, because the job reports to it until its last step.
#pragma once

#include "CDialog.h"

class WorkerBase;

class DelegateDlg : public CDialog {
    Q_OBJECT
public:
    explicit DelegateDlg(QWidget* parent = nullptr,
                         Qt::WindowFlags flags = CDialog::defaultWindowFlags());
    // Waits for a job still running, so that it never reports to a destroyed dialog.
    ~DelegateDlg() override;

    // Starts the job's thread, runs the dialog until the job has ended and its thread has
    // finished, and returns the dialog's result: Accepted (1) when the job ended it.
    int exec() override;
    // Binds the job; it is not owned and must outlive the dialog's run.
    virtual void setWorker(WorkerBase* w);
    // Called by the job on its own thread when it has ended.
    virtual void on_WorkerFinished();

    bool isJobRunning() const { return m_bJobRunning; }

    void done(int r) override;
    void setVisible(bool visible) override;

signals:
    void worker_finished();

protected slots:
    // On the dialog's thread, through the queued worker_finished().
    virtual void onSlot_worker_finished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WorkerBase* m_pWorker = nullptr;
    // From exec() starting the job until the job's end reached the dialog's thread.
    bool m_bJobRunning = false;
};
