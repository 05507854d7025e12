// Small frameless window that asks the user not to switch the power off while the application
// updates itself from an archive, by default the one on the first USB disk.
#pragma once

#include "CDialog.h"
#include "foundation/AppUpgrade.h"

#include <memory>

class CUpdateThread;
namespace Ui {
class UpdateVersionDlg;
}

class UpdateVersionDlg : public CDialog {
    Q_OBJECT
public:
    explicit UpdateVersionDlg(QWidget* parent = nullptr, const AppUpgrade::Options& options = AppUpgrade::Options());
    ~UpdateVersionDlg() override;

    // Installs the archive at `path` ("/mnt/udisk1/vrex_update.tar.gz" when empty) while the
    // window is shown modally. Returns an AppUpgrade::Result: 2 at once, without showing
    // anything, when the archive does not exist.
    int start(QString path);
    int GetResult() const;

private:
    std::unique_ptr<Ui::UpdateVersionDlg> ui;
    CUpdateThread* m_pThread;
};
