// Base of the single-page controller parameter dialogs: each light source's page shows the
// "default" record of that parameter set; OK stores the edited records into their sets (and
// the controller's memory, where the dialog says so), Cancel writes nothing. Without the
// dialog's configuration right the pages are disabled and OK stores nothing.
#pragma once

#include "ParaBase.h"
#include "foundation/UserPermission.h"
#include "widgets/CDialog.h"

#include <vector>

class ConfigPageDialog : public CDialog {
    Q_OBJECT
public:
    ~ConfigPageDialog() override;

    // Takes the "default" record of parameter set `lightSource` and shows it on its page.
    void present(int lightSource);
    // Collects the page into its record and stores the record in its parameter set.
    void fetch(int lightSource);

protected:
    ConfigPageDialog(QWidget* parent, const QString& configName, PermissionType right, bool writesController,
                     int workingCopies);
    // The pages by light source; presents each of them.
    void setPages(const std::vector<ParaBase*>& pages);
    // Runs after the records are stored on OK.
    virtual void afterCommit() {}

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    PermissionType m_right;
    bool m_writesController;
    std::vector<QovTolmParam> m_param;
    std::vector<ParaBase*> m_pages;
};
