// Frameless splash window: a picture with one line of status text over its lower part while a
// background job runs. It closes itself when the job has finished, but never before a minimum
// show time (1 s) has passed since construction. The job may change the status line from its
// own thread.
#pragma once

#include "DelegateDlg.h"

#include <QMutex>

#include <functional>
#include <memory>

namespace Ui {
class SplashScreenDlg;
}

class SplashScreenDlg : public DelegateDlg {
    Q_OBJECT
public:
    // Starts the minimum-time timer: calls `fire` on the dialog's thread `ms` milliseconds later
    // unless the dialog is gone. Tests pass their own clock.
    using StartTimer = std::function<void(int ms, QObject* context, std::function<void()> fire)>;

    explicit SplashScreenDlg(QWidget* parent = nullptr, StartTimer startTimer = StartTimer());
    ~SplashScreenDlg() override;

    // Shows the picture, and fixes the window at 800 x 600 points.
    void setSplashImage(QString path);
    // Any thread; the label changes on the dialog's thread. Texts sent after the close request
    // are dropped.
    void SetText(QString text);
    // Takes effect at the end of the job: 0 or less lets the job's end close the dialog at
    // once; the running timer keeps its interval. Once the minimum time is over, a positive
    // value no longer holds the dialog open.
    void SetMinShowTime(int seconds);
    // A null job: the dialog closes when the minimum time is over.
    void setWorker(WorkerBase* job) override;
    // Requests the close now, whatever the job and the timer are doing; exec() still returns
    // only once the job's thread has finished.
    void dismissDialog();
    // Job's thread.
    void on_WorkerFinished() override;

signals:
    void setSplashScreenText(QString text);
    void finishWork();

protected:
    void showEvent(QShowEvent* event) override;

protected slots:
    void onSlot_setText(QString text);
    void onSlot_timer_timeout();
    void onSlot_signal_exit();

private:
    void requestClose();

    std::unique_ptr<Ui::SplashScreenDlg> ui;
    // Both threads test and change these; the lock makes exactly one of the timer and the
    // job's end request the close when they meet.
    QMutex m_stateMutex;
    int m_minShowTime = 1000;  // remaining minimum show time in milliseconds; 0 once it is over
    bool m_bWorkDone = true;   // the job has finished, or there is none
    bool m_timeOver = false;   // the minimum-time timer has fired
};
