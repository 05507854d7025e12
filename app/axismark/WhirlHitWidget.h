// Rotate-and-move page (the cart width-extension parameters): the placement, speeds and path
// thresholds of the rotary-move record and its width factor.
#pragma once

#include "widgets/CWidget.h"

#include "qovlink/qovExtMarkerParam.h"

namespace Ui {
class WhirlHitWidget;
}

class WhirlHitWidget : public CWidget {
    Q_OBJECT
public:
    explicit WhirlHitWidget(QWidget* parent = nullptr);
    ~WhirlHitWidget() override;

    void present();
    void fetch();

    QovRotMoveCtrlData m_rotMovePar;
    int32_t m_axisCount = 0;

private:
    Ui::WhirlHitWidget* ui;
};
