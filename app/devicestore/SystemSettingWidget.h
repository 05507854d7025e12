// System page of the settings dialog: the interface language, taken at the next start. Its host
// network group stays hidden on this platform.
#pragma once

#include "foundation/UiParam.h"

#include <QWidget>

#include <memory>

namespace Ui {
class SystemSettingWidget;
}

class SystemSettingWidget : public QWidget {
    Q_OBJECT
public:
    explicit SystemSettingWidget(QWidget* parent = nullptr);
    ~SystemSettingWidget() override;

    void setParam(const UiParam& param);
    void fetchParam(UiParam& param) const;
    void updateNetwork();

private slots:
    void on_btn_set_network_clicked();

private:
    std::unique_ptr<Ui::SystemSettingWidget> ui;
};
