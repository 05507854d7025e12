// The command runner of the running application: each program is a child process.
#pragma once

#include "CommandRunner.h"

class ProcessCommandRunner : public CommandRunner {
public:
    // The process-wide runner.
    static ProcessCommandRunner& shared();

    int run(const QString& program, const QStringList& arguments, QByteArray* output = nullptr) override;
};
