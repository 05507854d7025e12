// Asks for a pen or material name; the caller reads m_penName after the dialog was accepted.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class ModifyPenName;
}

class ModifyPenName : public CDialog {
    Q_OBJECT
public:
    ModifyPenName(QWidget* parent, QString name);
    ~ModifyPenName() override;

    QString m_penName;

public slots:
    void on_lineEdit_penName_editingFinished();
    void on_btn_ok_clicked();
    void on_btn_close_clicked();

private:
    std::unique_ptr<Ui::ModifyPenName> ui;
};
