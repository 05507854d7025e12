// Settings page of a serial-port element: the port and its line settings, the request text sent
// to the device and the time to wait for its answer.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/serialData.h"

#include <QString>

class CComboBox;
class CLineEdit;
class CNumberDoubleEdit;

class VariantSerialPortWidget : public VariantEntityPage<SerialDataEntity> {
    Q_OBJECT
public:
    // deviceFolder: where the serial devices are listed ("/dev"; another folder in tests).
    explicit VariantSerialPortWidget(QWidget* parent = nullptr, const QString& deviceFolder = QStringLiteral("/dev"));

    void present() override;
    void fetch() override;

private:
    CComboBox* combo_port;
    CComboBox* combo_baud;
    CComboBox* combo_databit;
    CComboBox* combo_stopbit;
    CComboBox* combo_parity;
    CNumberDoubleEdit* edit_timeout;
    CLineEdit* edit_cmd;
};
