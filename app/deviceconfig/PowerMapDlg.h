// Laser power mapping table: the actual output ratio in percent at a commanded power of 0, 10 .. 100 %.
#pragma once

#include "MapTableDialog.h"

#include <memory>

namespace Ui {
class PowerMapDlg;
}

class PowerMapDlg : public MapTableDialog {
    Q_OBJECT
public:
    explicit PowerMapDlg(QWidget* parent = nullptr);
    ~PowerMapDlg() override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui::PowerMapDlg> ui;
};
