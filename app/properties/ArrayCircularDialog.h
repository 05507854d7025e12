// Quick form for a circular array: direction, count, radius and angles.
#pragma once

#include "CDialog.h"
#include "param/arrayParam.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class ArrayCircularDialog : public CDialog {
    Q_OBJECT
public:
    explicit ArrayCircularDialog(QWidget* parent = nullptr);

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
    QRadioButton* m_clockwise = nullptr;
    QRadioButton* m_counterclockwise = nullptr;
    QSpinBox* m_count = nullptr;
    QDoubleSpinBox* m_radius = nullptr;
    QDoubleSpinBox* m_startAngle = nullptr;
    QDoubleSpinBox* m_angleSpace = nullptr;
    QLabel* m_labels[5] = {};
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
