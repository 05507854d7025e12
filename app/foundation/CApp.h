// The application object: the process's one QApplication, owner of the SDK client, the SDK
// event sink and the OEM object, and carrier of the two application-wide notifications.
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
