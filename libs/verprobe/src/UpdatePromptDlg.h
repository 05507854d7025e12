// Fetches the server's version list, shows the newer versions (or only the latest, or one
// requested version) with the update log of the selected one, and starts its update.
#pragma once

#include "VerInfoQuery.h"

#include <QDialog>
#include <QList>
#include <QTimer>

namespace Ui {
class UpdatePromptDlg;
}

class UpdatePromptDlg : public QDialog {
    Q_OBJECT
public:
    // A non-modal prompt stays hidden until it has versions to offer and deletes itself once
    // closed. An empty target version offers every newer version.
    UpdatePromptDlg(QWidget* parent, const QString& targetVersion, bool nonModal);
    ~UpdatePromptDlg() override;

    // Check flags of DrelCheckUpdate; the list is read 200 ms later.
    bool InitDialog(int checkFlags);

public slots:
    void OnTimer();
    void on_comboBoxVerList_currentIndexChanged(int index);
    void on_checkBoxAutoCheck_stateChanged(int arg1);
    void on_btnDownload_clicked();
    void on_btnCancel_clicked();

protected:
    bool CheckUpdate();
    void UpdateVerInfoUI();
    void FreeAllVerList();

private:
    VERITEM* selectedEntry() const;

    int m_checkFlags = 0;
    QTimer m_timer;
    bool m_listRead = false;
    int m_currentIndex = -1;
    bool m_nonModal;
    QString m_targetVersion;
    QList<VERITEM*> m_entries;
    Ui::UpdatePromptDlg* ui;
};
