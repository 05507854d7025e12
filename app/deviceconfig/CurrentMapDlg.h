// Laser current mapping table: the actual output ratio in percent at a current of 0 .. 10 A.
#pragma once

#include "MapTableDialog.h"

#include <memory>

namespace Ui {
class CurrentMapDlg;
}

class CurrentMapDlg : public MapTableDialog {
    Q_OBJECT
public:
    explicit CurrentMapDlg(QWidget* parent = nullptr);
    ~CurrentMapDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui::CurrentMapDlg> ui;
};
