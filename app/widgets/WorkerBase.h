// A job that runs on its own thread and, when it has ended, tells the dialog it is bound to.
#pragma once

#include <QThread>

class DelegateDlg;

class WorkerBase : public QThread {
public:
    WorkerBase();

    void bind(DelegateDlg* dlg) { m_pDelegate = dlg; }

protected:
    // The thread: the job, then the report to the dialog.
    void run() override;
    // Tells the bound dialog, on the worker thread, that the job has ended.
    virtual void finish();
    // The job itself; it touches no widget (questions go through CMessageBox::showMes).
    virtual void doWork() = 0;

private:
    DelegateDlg* m_pDelegate = nullptr;
};
