// The system settings dialog: a tree of five pages (general, edit, users, shortcuts, system),
// each guarded by its right. It edits a copy of a SettingPara and stores nothing itself; the
// caller stores and applies a confirmed record. The user page writes the user store at once.
#pragma once

#include "SettingPara.h"
#include "widgets/CDialog.h"

#include <QMap>

#include <memory>

class QTreeWidgetItem;
class QWidget;
namespace Ui {
class SettingDialog;
}

class SettingDialog : public CDialog {
    Q_OBJECT
public:
    explicit SettingDialog(QWidget* parent = nullptr);
    ~SettingDialog() override;

    void initialize();
    void setParam(const SettingPara& param);
    // The record, with the pages' values after Confirm.
    SettingPara param() const { return m_param; }

    // The record as stored: the UI settings and the system record of parameter set 0.
    static SettingPara storedSettings();
    // Runs the dialog modally on `param`; true (and `param` replaced) when it was confirmed.
    static bool edit(SettingPara& param, QWidget* parent = nullptr);

private slots:
    void on_tree_list_itemPressed(QTreeWidgetItem* item, int column);
    void on_btn_yes_clicked();
    void on_btn_no_clicked();

private:
    std::unique_ptr<Ui::SettingDialog> ui;
    SettingPara m_param;
    QMap<QTreeWidgetItem*, QWidget*> m_pages;
};
