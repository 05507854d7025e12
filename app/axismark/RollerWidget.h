// Mode page of the roller rotary mode: its rotate-and-move record.
#pragma once

#include "widgets/CWidget.h"

#include "qovlink/qovExtMarkerParam.h"

namespace Ui {
class RollerWidget;
}

class RollerWidget : public CWidget {
    Q_OBJECT
public:
    explicit RollerWidget(QWidget* parent = nullptr);
    ~RollerWidget() override;

    void present();
    void fetch();

    QovRotMoveCtrlData m_rotMovePar;

private:
    Ui::RollerWidget* ui;
};
