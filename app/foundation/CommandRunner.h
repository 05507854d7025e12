// How the application runs outside programs: by program name and argument list, never through a
// shell, so a file or device name always stays one argument whatever characters it holds.
// Services take a runner so that tests answer in place of the system.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class CommandRunner {
public:
    virtual ~CommandRunner() = default;

    // Runs the program and waits for it. Returns its exit status, or -1 when it could not be
    // started or crashed. `output`, when given, receives what it wrote to standard output.
    virtual int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) = 0;
};
