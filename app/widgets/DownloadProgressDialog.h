// Shows one running download: percentage, speed, Pause/Resume and Cancel. The owner feeds it from
// its download thread and stops, holds or resumes the download on the dialog's signals.
#pragma once

#include "CDialog.h"

#include <memory>

namespace Ui {
class DownloadProgressDialog;
}

class DownloadProgressDialog : public CDialog {
    Q_OBJECT
public:
    explicit DownloadProgressDialog(QWidget* parent = nullptr);
    ~DownloadProgressDialog() override;

    // Back to the running state with an empty bar; owners call it before each download.
    void init();
    // Both may be called from any thread: they only emit, and the display follows on the GUI
    // thread. The bar shows the percentage truncated; the speed label value / 100 * 0.125 MB/s.
    void DownloadProgress_valueChanged(float percent);
    void updateDownloadSpeed_valueChanged(float value);
    // Leaves only the label and the bar.
    void hideAllButton();

    bool isPaused() const { return m_paused; }

signals:
    void signal_DownloadProgress_valueChanged(float value);
    void signal_updateDownloadSpeed_valueChanged(float value);
    void signal_PauseButton_clicked();
    void signal_ResumeButton_clicked();
    // Every close, whichever way, emits this once; owners take it as a request to stop.
    void singal_CloseDownloadProgressDialog();

public slots:
    // Turns the bar into the moving busy indicator.
    void on_watingStatus();

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_DownloadProgress_valueChanged(float value);
    void on_updateDownloadSpeed_valueChanged(float value);
    void on_PauseButton_clicked();
    void on_CancelButton_clicked();

private:
    std::unique_ptr<Ui::DownloadProgressDialog> ui;
    bool m_paused = false;
};
