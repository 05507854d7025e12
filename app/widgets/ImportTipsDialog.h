// Asks what to do with an imported picture larger than the marking field: shrink it to fit or
// keep its size; the answer can be remembered in the UI settings ("IsTips": 0 ask, 1 shrink,
// 2 keep).
#pragma once

#include "CDialog.h"

#include <memory>

namespace Ui {
class ImportTipsDialog;
}

class ImportTipsDialog : public CDialog {
    Q_OBJECT
public:
    explicit ImportTipsDialog(QWidget* parent = nullptr);
    ~ImportTipsDialog() override;

private slots:
    // With "remain" ticked, each button stores its answer before the dialog closes.
    void on_pbt_yes_clicked();
    void on_pbt_no_clicked();
    void on_remain_stateChanged(int);

private:
    void remember(int answer);

    std::unique_ptr<Ui::ImportTipsDialog> ui;
};
