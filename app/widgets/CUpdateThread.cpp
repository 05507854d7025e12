// The application update's worker thread.
#include "CUpdateThread.h"

#include "UpdateVersionDlg.h"

CUpdateThread::CUpdateThread(UpdateVersionDlg* dlg, QObject* parent, const AppUpgrade::Options& options)
    : QThread(parent), m_upgrade(options), m_pDlg(dlg)
{
}

void CUpdateThread::SetUpgradFile(QString path)
{
    m_upgradeFile = path;
}

void CUpdateThread::setIsGz(const bool& isGz)
{
    m_bIsGz = isGz;
}

void CUpdateThread::ScriptUpgrade()
{
    if (!m_upgrade.prepareScript()) {
        m_result = AppUpgrade::kScriptFailed;
        return;
    }
    ScriptUpgrade(QString(), QString());
}

void CUpdateThread::ScriptUpgrade(const QString& arg, const QString& /*second*/)
{
    m_result = m_upgrade.runScript(arg, m_upgradeFile);
}

void CUpdateThread::LocalUpgrade()
{
    m_result = m_upgrade.localUpgrade(m_upgradeFile);
}

// The dialog is closed on its own thread; start() waits for this thread before it reads the
// result.
void CUpdateThread::run()
{
    if (m_upgrade.hasScript())
        ScriptUpgrade();
    else
        LocalUpgrade();
    m_upgrade.sync();
    if (m_pDlg != nullptr)
        QMetaObject::invokeMethod(m_pDlg, "accept", Qt::QueuedConnection);
}
