// Quick form for a rectangular array: counts, distances and spacing mode.
#pragma once

#include "CDialog.h"
#include "param/arrayParam.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class ArrayRectangleDialog : public CDialog {
    Q_OBJECT
public:
    explicit ArrayRectangleDialog(QWidget* parent = nullptr);

    ArrayParam getParam() const { return m_param; }
    void present();
    void fetch();
    void notifyLanguage() override;

public slots:
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void onNotifyLanguage();

private:
    ArrayParam m_param;
    QSpinBox* m_horCount = nullptr;
    QSpinBox* m_verCount = nullptr;
    QDoubleSpinBox* m_horSpace = nullptr;
    QDoubleSpinBox* m_verSpace = nullptr;
    QRadioButton* m_radioCenter = nullptr;
    QRadioButton* m_radioSpace = nullptr;
    QLabel* m_labels[5] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
