// Runs programs as child processes with argument lists.
#include "ProcessCommandRunner.h"

#include <QProcess>

ProcessCommandRunner& ProcessCommandRunner::shared()
{
    static ProcessCommandRunner runner;
    return runner;
}

int ProcessCommandRunner::run(const QString& program, const QStringList& arguments, QByteArray* output)
{
    QProcess process;
    // What the program says goes to the application's own output unless the caller reads it.
    process.setProcessChannelMode(output != nullptr ? QProcess::ForwardedErrorChannel : QProcess::ForwardedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(-1))
        return -1;
    // The output is buffered while waiting, so a talkative program cannot stall on a full pipe.
    process.waitForFinished(-1);
    if (output != nullptr)
        *output = process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
