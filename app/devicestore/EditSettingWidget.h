// Edit page of the settings dialog: paste offsets, the canvas smoothing level, the drawing mode,
// auto-save and the keyboard steps. It keeps no record: setParam shows one, fetchParam writes
// the controls back.
#pragma once

#include "SettingPara.h"

#include <QWidget>

#include <memory>

namespace Ui {
class EditSettingWidget;
}

class EditSettingWidget : public QWidget {
    Q_OBJECT
public:
    explicit EditSettingWidget(QWidget* parent = nullptr);
    ~EditSettingWidget() override;

    void setParam(const SettingPara& param);
    void fetchParam(SettingPara& param) const;

private:
    std::unique_ptr<Ui::EditSettingWidget> ui;
};
