// Job thread.
#include "WorkerBase.h"

#include "DelegateDlg.h"

// Runs the job and then reports to the bound dialog, if there is one, so a result stored by
// doWork() is complete by then.
WorkerBase::WorkerBase() : QThread(nullptr) {}

void WorkerBase::run()
{
    doWork();
    finish();
}

void WorkerBase::finish()
{
    if (m_pDelegate != nullptr)
        m_pDelegate->on_WorkerFinished();
}
