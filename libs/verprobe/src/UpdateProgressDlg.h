// Runs one update on UpdateProgressThread, shows its comments and progress, and at the end
// offers the step that follows: close, restart, run the installer, or hand a downloaded patch
// over to the runner.
#pragma once

#include "UpdateProgressThread.h"

#include <QDialog>

namespace Ui {
class UpdateProgressDlg;
}

class UpdateProgressDlg : public QDialog {
    Q_OBJECT
public:
    explicit UpdateProgressDlg(QWidget* parent);
    ~UpdateProgressDlg() override;

    // Filled by the opener before InitDialog.
    UPDATEPARAM& GetUpdateParam() { return m_param; }
    // A zip package (any letter case) is a patch; anything else an installer.
    bool IsUpdatePatch() const;
    // Starts the run (kRunDownload, kRunInstall or both) and shows the dialog.
    bool InitDialog(unsigned runMode);

public slots:
    void OnNotifyComment(const QString& strComment);
    void OnNotifyProgress(int nTotal, int nCur);
    void OnNotifyState(int newState);
    void on_btnCancel_clicked();

private:
    void handOverPatch();

    UPDATEPARAM m_param;
    UpdateProgressThread* m_thread = nullptr;
    int m_state = UPDATE_RUNNING;
    unsigned m_runMode = 0;
    bool m_restartNeeded = false;
    bool m_exitNeeded = false;
    bool m_widthFixed = false;
    Ui::UpdateProgressDlg* ui;
};
