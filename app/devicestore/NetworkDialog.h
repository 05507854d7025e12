// Shows and sets the host's IPv4 address and mask through the host system service; it always
// ends up showing what the host reports.
#pragma once

#include "widgets/CDialog.h"

#include <QString>

#include <memory>

namespace Ui {
class NetworkDialog;
}

struct NetworkTag {
    QString ip;
    QString mask;
    QString gateway;
};

class NetworkDialog : public CDialog {
    Q_OBJECT
public:
    explicit NetworkDialog(QWidget* parent = nullptr);
    ~NetworkDialog() override;

    void setParam(const NetworkTag& tag);

private slots:
    void on_btn_set_clicked();

private:
    std::unique_ptr<Ui::NetworkDialog> ui;
};
