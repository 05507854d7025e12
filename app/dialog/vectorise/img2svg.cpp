// The exported tracing entry: file names in, the driver's argument vector built, the driver run.
#include "img2svg.h"

#include "traceDriver.h"

#include <QByteArray>
#include <QDebug>
#include <QString>

#include <getopt.h>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

// The driver keeps its option parser's state process-wide: one run at a time.
std::mutex g_traceLock;

constexpr int kDriverArgc = 6;

// File names as the file system takes them (UTF-8). A name the system could not open whole is
// refused rather than cut short, which could open some other file.
bool toFileName(const wchar_t* wide, QByteArray& name)
{
    if (wide == nullptr)
        return false;
    name = QString::fromWCharArray(wide).toUtf8();
    return !name.isEmpty() && name.size() < PATH_MAX;
}

}  // namespace

extern "C" int img2svg(const wchar_t* input, const wchar_t* output, const char* backend)
{
    QByteArray in;
    QByteArray out;
    if (!toFileName(input, in) || !toFileName(output, out)) {
        qDebug() << "img2svg: file name missing or too long";
        return TraceDriver::kFileError;
    }
    QByteArray backendName = backend != nullptr ? QByteArray(backend) : QByteArray("svg");
    QByteArray program = "dummy";
    QByteArray backendOption = "-b";
    QByteArray outputOption = "-o";

    auto** argv = static_cast<char**>(std::malloc(sizeof(char*) * kDriverArgc));
    if (argv == nullptr)
        return -1;
    argv[0] = program.data();
    argv[1] = backendOption.data();
    argv[2] = backendName.data();
    argv[3] = outputOption.data();
    argv[4] = out.data();
    argv[5] = in.data();

    std::lock_guard<std::mutex> lock(g_traceLock);
    // 0 makes the parser start afresh instead of where the last run stopped.
    optind = 0;
    const int result = TraceDriver::run(kDriverArgc, argv);
    std::free(argv);
    return result;
}
