// Asks for the dash length and the gap of a dashed line.
#pragma once

#include "CDialog.h"

class CNumberDoubleEdit;

class ConvertDotlineDialog : public CDialog {
    Q_OBJECT
public:
    explicit ConvertDotlineDialog(QWidget* parent = nullptr);

    void set(float line, float space);
    float getLine() const;
    float getSpace() const;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();

private:
    CNumberDoubleEdit* m_line = nullptr;
    CNumberDoubleEdit* m_space = nullptr;
};
