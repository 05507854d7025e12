// The toolkit's messages, routed to the SDK's log.
#include "QtMessageLog.h"

#include "appLog.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace ternvale {

namespace {

// Module name of the toolkit's lines in the log.
const char* const kModule = "Qt";

int levelOf(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return kAppLogDebug;
    case QtInfoMsg:
        return kAppLogInfo;
    case QtWarningMsg:
        return kAppLogWarn;
    case QtCriticalMsg:
    case QtFatalMsg:
        break;
    }
    return kAppLogError;
}

void messageToLog(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    appLogAt(levelOf(type), kModule, text.toUtf8().constData());
}

}  // namespace

void installQtMessageLog()
{
    setLogConsoleLevel(kAppLogError);
    qInstallMessageHandler(messageToLog);
}

}  // namespace ternvale
