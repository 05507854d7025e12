// Settings page of a TCP-client element: server address and port, request text and timeout.
#pragma once

#include "VariantBaseWidget.h"

#include "datafeed/socketData.h"

#include <memory>

namespace Ui {
class VariantNetworkWidget;
}

class VariantNetworkWidget : public VariantEntityPage<SocketDataEntity> {
    Q_OBJECT
public:
    explicit VariantNetworkWidget(QWidget* parent = nullptr);
    ~VariantNetworkWidget() override;

    void present() override;
    // The hidden keep-connection flag is written back as presented.
    void fetch() override;
    void notifyLanguage() override;

private:
    std::unique_ptr<Ui::VariantNetworkWidget> ui;
};
