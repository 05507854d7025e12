// The toolkit's messages (qDebug, qInfo, qWarning, qCritical) go to the SDK's log: debug lines
// only when the log level is debug, information and warnings to the log file alone; errors to
// the log file and standard error, which keeps only what a user must see.
#pragma once

namespace ternvale {

void installQtMessageLog();

}  // namespace ternvale
