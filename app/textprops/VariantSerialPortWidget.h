// Settings page of a serial-port element: the port and its line settings, the request text sent
// to the device and the time to wait for its answer.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/serialData.h"

#include <QString>

#include <memory>

namespace Ui {
class VariantSerialPortWidget;
}

class VariantSerialPortWidget : public VariantEntityPage<SerialDataEntity> {
    Q_OBJECT
public:
    // deviceFolder: where the serial devices are listed ("/dev"; another folder in tests).
    explicit VariantSerialPortWidget(QWidget* parent = nullptr, const QString& deviceFolder = QStringLiteral("/dev"));
    ~VariantSerialPortWidget() override;

    void present() override;
    void fetch() override;

private:
    std::unique_ptr<Ui::VariantSerialPortWidget> ui;
};
