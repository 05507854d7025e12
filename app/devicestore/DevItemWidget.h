// One card in the device search dialog's list: its connection and address.
#pragma once

#include "transfer/devPar.h"

#include <QWidget>

#include <memory>

namespace Ui {
class DevItemWidget;
}

class DevItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit DevItemWidget(QWidget* parent = nullptr);
    ~DevItemWidget() override;

    void setDevInfo(DevPar& devPar);
    // What the row shows for a card.
    static QString describe(const DevPar& devPar);

private:
    std::unique_ptr<Ui::DevItemWidget> ui;
};
