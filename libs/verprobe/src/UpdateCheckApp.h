// The library's one application object: the settings of updater.ini, the checks behind the
// three exports, the language and style sheet of the dialogs, and the start of other programs
// (the runner, installers, the restarted application).
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTranslator>

#include <atomic>

class QWidget;

// The group [UpdateState] of updater.ini: an update handed over to the runner, to be resumed.
struct UPDATECONFIG {
    int updateFlags = 0;
    QString fileUrl;        // the package, relative to the server's base address
    QString downloadedFile; // the unpacked patch folder (or the downloaded installer)
    QString runProgram;     // started once the resumed update has finished
    QStringList removedFiles;
    QStringList scripts;
    QString version;        // the version being installed: LocalVer afterwards
    QString sha256;         // the package's hash from the version list, when it gave one
};

class UpdateCheckApp : public QObject {
    Q_OBJECT
public:
    // Reads [UpdateVer] of updater.ini in the user's settings folder and becomes the instance the
    // library's classes reach (one at a time).
    UpdateCheckApp();
    ~UpdateCheckApp() override;
    UpdateCheckApp(const UpdateCheckApp&) = delete;
    UpdateCheckApp& operator=(const UpdateCheckApp&) = delete;

    static UpdateCheckApp& instance();

    // The checks behind DrelCheckUpdate, DrelUpdateToVer and DrelGetLatestVer.
    int CheckUpdate(int flags, QWidget* parent, const wchar_t* language);
    int UpdateToVer(QWidget* parent, const wchar_t* version, const wchar_t* language);
    int GetLatestVer(wchar_t* buffer, int size);

    void PrepareUpdate(QWidget* parent, const wchar_t* language);
    // Keeps "en_US" or "zh_CN"; anything else becomes the system's language of the two.
    void CheckUiLanguage();
    QString LoadStyleSheet() const;
    // Records a newly installed version and today as the date of the last update.
    void ChangeLocalVer(const QString& version);

    bool GetUpdateConfig(UPDATECONFIG& config) const;
    void SetUpdateConfig(const UPDATECONFIG& config);
    void DeleteUpdateConfig();

    const QString& GetAppLabel() const { return m_appLabel; }
    const QString& GetAppIcon() const { return m_appIcon; }
    const QString& GetLocalVer() const { return m_localVer; }
    const QString& GetVersionUrl() const { return m_versionUrl; }
    const QString& GetUiLanguage() const { return m_uiLanguage; }
    int GetUpdateFlags() const { return m_updateFlags; }
    QWidget* GetMainWidget() const { return m_mainWidget; }
    Qt::HANDLE GetMainThreadId() const { return m_mainThreadId; }

    // updater.ini in the user's settings folder (UtilsApi::getConfigFolder); one that an older
    // build left in the application folder is copied over while the settings folder has none.
    static QString GetUpdaterConfigFile();
    // Starts the program detached after closing the main window; nothing starts when the
    // program cannot be started (the window stays open) or the window refuses to close.
    static bool RunExe(const QString& program, const QStringList& arguments = QStringList());
    // The runner waits for this process to end (and resumes a handed-over update).
    static bool RunRunner();
    // Starts `program` once this process has ended (through the runner), or at once.
    static bool RestartApp(const QString& program, bool viaRunner);
    // Runs a command line ("program argument") and waits up to 30 s for it.
    static void ExecScript(const QString& commandLine);
    // How long RunExe waits after starting a program while the main window closes (500 ms).
    // Tests whose main window is no window of a running application need no such wait.
    static void setHandOverDelay(unsigned long ms);
    static unsigned long handOverDelay();
    // The pauses that let a person see a dialog before its check starts and the wait cursor
    // before it goes (10 to 200 ms each); on by default. Tests that read the dialogs
    // themselves turn them off.
    static void setDisplayPauses(bool on);
    static bool displayPauses();
    // ms while the pauses are on, else 0.
    static int displayPause(int ms);

private:
    bool isConfigured() const;
    bool automaticCheckDue() const;
    int resumeUpdate(QWidget* parent);

    Qt::HANDLE m_mainThreadId;
    QString m_appLabel;
    QString m_versionUrl;
    QString m_localVer;
    QString m_appIcon;
    QString m_uiLanguage;
    QString m_styleSheet;
    int m_fontSize = 12;
    QString m_fontName;
    QWidget* m_mainWidget = nullptr;
    int m_updateFlags = 0;
    QTranslator m_translator;
    bool m_translatorInstalled = false;
    std::atomic<bool> m_prepared{false}; // read by DrelGetLatestVer on any thread
};
