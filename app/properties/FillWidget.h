// One hatch-fill layer of the fill dialog: pattern, angle, spacing, offsets and options.
#pragma once

#include "CWidget.h"
#include "param/fillParam.h"

#include <QVariant>

class CComboBox;
class CImageButton;
class CNumberDoubleEdit;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

class FillWidget : public CWidget {
    Q_OBJECT
public:
    explicit FillWidget(QWidget* parent = nullptr);

    void setLayerParam(const FillLayerParam& param) { m_param = param; }
    FillLayerParam layerParam() const { return m_param; }
    void present();
    void fetch();
    void notifyLanguage() override;

public slots:
    void on_btn_angle0_clicked();
    void on_btn_angle45_clicked();
    void on_btn_angle90_clicked();
    void on_btn_angle135_clicked();
    void on_tool_type_signal_currentValueChanged(QVariant);
    void on_check_average_stateChanged(int);
    void onNotifyLanguage();

private:
    // Type 5 has no angle and no offsets; even lines have no offsets.
    void applyEnabling();

    FillLayerParam m_param;
    QGroupBox* m_group = nullptr;
    QCheckBox* m_calculate = nullptr;
    QCheckBox* m_crossFill = nullptr;
    QCheckBox* m_edge = nullptr;
    QCheckBox* m_average = nullptr;
    CComboBox* m_pen = nullptr;
    CImageButton* m_type = nullptr;
    QWidget* m_angleRow = nullptr;
    CNumberDoubleEdit* m_angle = nullptr;
    CNumberDoubleEdit* m_space = nullptr;
    CNumberDoubleEdit* m_startOffset = nullptr;
    CNumberDoubleEdit* m_endOffset = nullptr;
    CNumberDoubleEdit* m_margin = nullptr;
    QList<QPair<QWidget*, const char*>> m_texts;
};
