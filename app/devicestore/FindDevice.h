// The device search dialog: searches the local network for controller cards and lists what
// each search pass found. A network card is bound only when the operator chooses it in the list
// and confirms; closing the dialog puts the finder back to its periodic USB search.
#pragma once

#include "widgets/CDialog.h"

#include "transfer/devPar.h"

#include <QMovie>

#include <memory>

class DeviceSearchSource;
class QListWidgetItem;

namespace Ui {
class FindDevice;
}

class FindDevice : public CDialog {
    Q_OBJECT
public:
    explicit FindDevice(QWidget* parent = nullptr);
    ~FindDevice() override;

    // The application's card finder; the main window sets it at start-up.
    static void setSearchSource(DeviceSearchSource* source);
    void notifyLanguage() override;

public slots:
    void on_pbSearch_clicked();
    void onSearchEnd(DevMap devMap);
    void onMovieFinished(QMovie::MovieState state);
    void onNotifyLanguage();

protected:
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private slots:
    void on_listDev_itemActivated(QListWidgetItem* item);

private:
    std::unique_ptr<Ui::FindDevice> ui;
    std::unique_ptr<QMovie> m_movie;
    DevMap m_cards;  // of the last pass, in list order
};
