// Renames one entry of a name table: the key on the left, the editable name on the right.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class CustomValueDialog;
}

class CustomValueDialog : public CDialog {
    Q_OBJECT
public:
    explicit CustomValueDialog(QWidget* parent = nullptr);
    ~CustomValueDialog() override;

    // which: bit 0 the source edit, bit 1 the destination edit.
    void setInputMask(int which, const QString& mask);
    void setInputReadonly(int which, bool readOnly);
    void setParam(const QString& source, const QString& destination);
    QString getSource() const;
    QString getDestination() const;
    void notifyLanguage() override;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    std::unique_ptr<Ui::CustomValueDialog> ui;
};
