// The application object and the two document-name texts.
#include "CApp.h"

QString DOC_SUFFIX;
QString UNNAME_DOC_NAME;

CApp* CApp::s_pAppInstance = nullptr;

CApp::CApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    s_pAppInstance = this;
}

// The process keeps its application object until it exits; clearing the pointer only matters
// for programs (such as the tests) that do destroy it.
CApp::~CApp()
{
    if (s_pAppInstance == this)
        s_pAppInstance = nullptr;
}

CApp* CApp::instance()
{
    return s_pAppInstance;
}

QString CApp::commandLineFile(int argc, char** argv)
{
    if (argc != 2 || argv == nullptr || argv[1] == nullptr)
        return QString();
    return QString::fromLocal8Bit(argv[1]);
}
