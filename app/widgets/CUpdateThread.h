// Worker thread of the application update: hands the archive to the update script when the
// installation has one, otherwise unpacks it into the installation (AppUpgrade), flushes the
// disk and closes its dialog.
#pragma once

#include "foundation/AppUpgrade.h"

#include <QThread>

class UpdateVersionDlg;

class CUpdateThread : public QThread {
    Q_OBJECT
public:
    CUpdateThread(UpdateVersionDlg* dlg, QObject* parent = nullptr,
                  const AppUpgrade::Options& options = AppUpgrade::Options());

    void SetUpgradFile(QString path);
    void setIsGz(const bool& isGz);
    // An AppUpgrade::Result; valid once the thread has finished.
    int GetResult() const { return m_result; }

    // Makes the update script executable and runs it with the archive.
    void ScriptUpgrade();
    // Runs the update script with `arg` (left out when empty) and the archive.
    void ScriptUpgrade(const QString& arg, const QString& second);
    void LocalUpgrade();

protected:
    void run() override;

private:
    AppUpgrade m_upgrade;
    QString m_upgradeFile;
    UpdateVersionDlg* m_pDlg;
    bool m_bIsGz = false;
    int m_result = AppUpgrade::kOk;
};
