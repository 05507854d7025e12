// Settings page of a TCP-client element: server address and port, request text and timeout.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/socketData.h"

class CCheckBox;
class CIpEdit;
class CLineEdit;
class CNumberDoubleEdit;
class QLabel;

class VariantNetworkWidget : public VariantEntityPage<SocketDataEntity> {
    Q_OBJECT
public:
    explicit VariantNetworkWidget(QWidget* parent = nullptr);

    void present() override;
    // The hidden keep-connection flag is written back as presented.
    void fetch() override;
    void notifyLanguage() override;

private:
    QLabel* label_8;
    QLabel* label;
    CIpEdit* edit_serverIp;
    QLabel* label_2;
    CNumberDoubleEdit* edit_serverPort;
    QLabel* label_3;
    CNumberDoubleEdit* edit_timeout;
    QLabel* label_6;
    CLineEdit* edit_cmd;
    CCheckBox* check_persistentConnection;
};
