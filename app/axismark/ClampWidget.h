// Mode page of the clamp (chuck) rotary mode: its rotate-and-move record.
#pragma once

#include "widgets/CWidget.h"

#include "qovlink/qovExtMarkerParam.h"

namespace Ui {
class ClampWidget;
}

class ClampWidget : public CWidget {
    Q_OBJECT
public:
    explicit ClampWidget(QWidget* parent = nullptr);
    ~ClampWidget() override;

    void present();
    void fetch();

    QovRotMoveCtrlData m_rotMovePar;

private:
    Ui::ClampWidget* ui;
};
