// General page of the settings dialog: what a start opens, the work area's size and colours and
// the fixed grid. It keeps no record: setParam shows one, fetchParam writes the controls back.
#pragma once

#include "foundation/UiParam.h"

#include <QWidget>

#include <memory>

namespace Ui {
class GeneralSettingWidget;
}

class GeneralSettingWidget : public QWidget {
    Q_OBJECT
public:
    explicit GeneralSettingWidget(QWidget* parent = nullptr);
    ~GeneralSettingWidget() override;

    void setParam(const UiParam& param);
    void fetchParam(UiParam& param) const;

private:
    std::unique_ptr<Ui::GeneralSettingWidget> ui;
};
