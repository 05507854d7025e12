// Controller parameter page of the remaining marking-control values: delays before and after
// marking, the galvo speed limits, the two counters (read-only) and two hidden switches, and
// the platform address of the UI settings, which is not part of the record.
#pragma once

#include "ParaBase.h"

#include <memory>

namespace Ui {
class ConfigOther;
}

class ConfigOther : public ParaBase {
    Q_OBJECT
public:
    explicit ConfigOther(QWidget* parent = nullptr);
    ~ConfigOther() override;

    // The whole mark-control block of the record.
    void getParam(QovTolmParam& out) override;
    void present() override;
    void fetch() override;
    void updateData(bool fromWidgets);
    void initialize();

    // Stores the platform address fetched last in the UI settings and writes them. The hosts
    // call it when the operator confirms, so that Cancel leaves the settings as they were; only
    // a user with the user-management right may change the address (the account token is sent
    // there).
    void applyPlatformAddress();
    static bool mayChangePlatformAddress();

signals:
    void signal_borderWidth_show(bool checked);

private slots:
    void on_borderWidth_show_stateChanged(int) {}

private:
    std::unique_ptr<Ui::ConfigOther> ui;
    QString m_platformAddress;  // as fetched, waiting for the host's confirmation
};
