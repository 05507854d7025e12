// The device settings dialog behind "Device information": the card's identity and the software
// versions with the disclaimer (basic information), the accessory flags of parameter set 0 with
// their settings dialogs (accessories), and the theme, font and font size of the next start
// (display settings). Every change is stored when the control changes; Close only ends it.
#pragma once

#include "widgets/CDialog.h"

#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

class AxisZDialog;
class ClampDialog;
class MarkSet;
class RollerDialog;
class WhirlHitDialog;
namespace Ui {
class DeviceSettings;
}

// Asks the update service for the latest software version and hands it over through the
// dialog's process-wide text.
class DeviceSettingsWorkThread : public QThread {
    Q_OBJECT
public:
    DeviceSettingsWorkThread() = default;

signals:
    // 0: the latest-version text is ready.
    void finishEvent(int event);

protected:
    void run() override;
};

class DeviceSettings : public CDialog {
    Q_OBJECT
public:
    // What the dialog needs of the main window, which the main window hands over when it is
    // built: its log-in check (true once a user has logged in, else after an accepted log-in
    // dialog) and its marking settings panel. Without them no settings dialog opens and no
    // panel is refreshed.
    using LoginJudge = std::function<bool()>;
    using MarkSetSource = std::function<MarkSet*()>;
    static void setMainWindowHooks(LoginJudge loginJudge, MarkSetSource markSet);

    explicit DeviceSettings(QWidget* parent = nullptr);
    ~DeviceSettings() override;

    // Opens the dialog modally over `parent` and destroys it when it closes.
    static void run(QWidget* parent);

    // Writes one accessory flag of record "default" of parameter set 0 and stores the set:
    // 1 cart extension, 2 roller, 3 clamp, 4 safety door, 5 Z axis.
    static void SavePara(bool flag, int code);

    // The process-wide latest-version text that the version workers fill.
    static QString latestVersion();
    static void storeLatestVersion(const QString& version);
    // updater.ini in the user's settings folder.
    static QString updaterIniPath();

    void notifyLanguage() override;
    bool freeMode() const { return m_freeMode; }

signals:
    void signal_whirlHitCheckedChange(bool checked);
    void signal_rollerCheckedChange(bool checked);

public slots:
    void slot_forceUpdate(QString fpgaAppVer, QString versionUrl);
    void onNotifyLanguage();
    void OnTimer();
    void onFinishEvent(int event);

private slots:
    void on_BasicInformation_ptn_clicked();
    void on_ModeSettings_ptn_clicked();
    void on_btnDisplaySet_clicked();
    void on_cbbFontSize_currentIndexChanged(int index);
    void on_cbbTheme_currentIndexChanged(int index);
    void on_cbbFontName_currentFontChanged(const QFont& font);
    void on_pushButton_clicked();
    void on_pushButton_2_clicked();
    void on_FreeMode_rtn_clicked();
    void on_versionCode_ptn_clicked();
    void on_versionCode_ptn_2_clicked();

private:
    void init();
    void initCards();
    void markNavigation(QWidget* pressed);
    void showRestartWarning();
    // Runs the card's settings dialog after the log-in check.
    template <class Dialog>
    void openAccessoryDialog(Dialog*& last);

    std::unique_ptr<Ui::DeviceSettings> ui;
    bool m_freeMode = false;
    bool m_firmwareDownload = false;  // nothing sets it: no firmware is downloaded from here
    bool m_updateAvailable = false;
    bool m_initialised = false;
    QString m_strLocalVer;
    QTimer m_versionTimer;
    WhirlHitDialog* m_whirlHit = nullptr;
    RollerDialog* m_roller = nullptr;
    ClampDialog* m_clamp = nullptr;
    AxisZDialog* m_axisZ = nullptr;
};
