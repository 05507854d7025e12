// One hatch-fill layer of the fill dialog: pattern, angle, spacing, offsets and options.
#pragma once

#include "param/fillParam.h"
#include "widgets/CWidget.h"

#include <QVariant>

#include <memory>

namespace Ui {
class FillWidget;
}

class FillWidget : public CWidget {
    Q_OBJECT
public:
    explicit FillWidget(QWidget* parent = nullptr);
    ~FillWidget() override;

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

    std::unique_ptr<Ui::FillWidget> ui;
    FillLayerParam m_param;
};
