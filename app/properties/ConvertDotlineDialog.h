// Asks for the dash length and the gap of a dashed line.
#pragma once

#include "widgets/CDialog.h"

#include <memory>

namespace Ui {
class ConvertDotlineDialog;
}

class ConvertDotlineDialog : public CDialog {
    Q_OBJECT
public:
    explicit ConvertDotlineDialog(QWidget* parent = nullptr);
    ~ConvertDotlineDialog() override;

    void set(float line, float space);
    float getLine() const;
    float getSpace() const;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    std::unique_ptr<Ui::ConvertDotlineDialog> ui;
};
