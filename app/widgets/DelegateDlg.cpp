// Modal dialog around a job.
#include "DelegateDlg.h"

#include "WorkerBase.h"

#include <QCloseEvent>

DelegateDlg::DelegateDlg(QWidget* parent, Qt::WindowFlags flags)
    : CDialog(parent, flags, QString())
{
}

DelegateDlg::~DelegateDlg()
{
    if (m_pWorker != nullptr)
        m_pWorker->wait();
}

void DelegateDlg::setWorker(WorkerBase* w)
{
    connect(this, &DelegateDlg::worker_finished, this, &DelegateDlg::onSlot_worker_finished,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    m_pWorker = w;
    w->bind(this);
}

int DelegateDlg::exec()
{
    // Kept apart: a dialog deleted on close is gone when exec() returns.
    WorkerBase* worker = m_pWorker;
    if (worker != nullptr) {
        m_bJobRunning = true;
        worker->start(QThread::InheritPriority);
    }
    const int result = CDialog::exec();
    // The job has reported its end; its thread may still be leaving run().
    if (worker != nullptr)
        worker->wait();
    return result;
}

void DelegateDlg::on_WorkerFinished()
{
    emit worker_finished();
}

void DelegateDlg::onSlot_worker_finished()
{
    m_bJobRunning = false;
    accept();
}

void DelegateDlg::done(int r)
{
    if (m_bJobRunning)
        return;
    CDialog::done(r);
}

void DelegateDlg::setVisible(bool visible)
{
    // Hiding would end exec() while the job still runs.
    if (!visible && m_bJobRunning)
        return;
    CDialog::setVisible(visible);
}

void DelegateDlg::closeEvent(QCloseEvent* event)
{
    if (m_bJobRunning) {
        event->ignore();
        return;
    }
    CDialog::closeEvent(event);
}
