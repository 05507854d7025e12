// The application object: the process's one QApplication, owner of the SDK client, the SDK
// event sink and the OEM object, and carrier of the two application-wide notifications. When it
// is built it hands the user-interface state what that needs from it: who hears of a language
// change and where the built-in users' passwords come from.
#pragma once

#include <QApplication>
#include <QString>

#include <memory>

class QovClientProcess;
class MesObject;
class IOEMObject;

// File extension of project documents (without the dot) and base name of unnamed documents;
// empty until the start-up fills them from app.ini.
extern QString DOC_SUFFIX;
extern QString UNNAME_DOC_NAME;

class CApp : public QApplication {
    Q_OBJECT
public:
    CApp(int& argc, char** argv);
    ~CApp() override;

    // The single instance; null before it is constructed.
    static CApp* instance();

    // Start-up, in the order main calls them. create_instance_main_args sets the environment
    // and attributes that must precede the application object, creates it and the OEM object
    // and takes the document named on the command line.
    static void create_instance_main_args(int& argc, char** argv);
    // Everything that needs the application object: the SDK client and its event sink, the
    // meta-types of the sink's signals, the window icon, the shared UI state (screen size,
    // style and translation folders, users, language) and the document-name texts.
    static void create_instance();
    // The event sink and the SDK client; the SDK starts up inside.
    static void init_application();
    // What the splash screen's job runs: create_instance.
    static void splash_load();

    // Whether the toolkit will run on the offscreen platform: the "-platform" argument, else
    // QT_QPA_PLATFORM. The web engine's GPU flags are set only for a real display.
    static bool offscreenPlatform(int argc, char** argv);

    // The document named on the command line: the one argument when there is exactly one
    // (argc == 2), decoded from the local 8-bit encoding; otherwise empty.
    static QString commandLineFile(int argc, char** argv);

    std::shared_ptr<QovClientProcess> m_client;  // set by the start-up
    QString m_cmdLineFile;
    MesObject* m_mesObject = nullptr;    // owned; set by the start-up
    IOEMObject* m_oemObject = nullptr;   // owned; null when no OEM name is configured

    static CApp* s_pAppInstance;

signals:
    // Application settings changed: every live panel refreshes itself.
    void signalAppParamChanage();
    // The user-interface language changed: every widget showing translated text re-reads it.
    void signalLanguageChanage();
};
