// The tracing driver: reads one bitmap, traces it with potrace's standard settings and writes it
// through the chosen backend. Messages are debug output lines, as the conversions' failures are.
#include "traceDriver.h"

#include "traceBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QDebug>
#include <QImage>
#include <QImageReader>

#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Backends by name; a name may be given as a unique prefix.
struct TraceBackend {
    const char* name;
    bool (*write)(std::FILE* out, const TraceBitmap::Outline& outline);
};

// A new backend needs only a row here. Names that begin alike make their common prefixes
// ambiguous.
const TraceBackend kBackends[] = {
    {"svg", &TraceBitmap::writeSvg},
};

const char* const kMessagePrefix = "Vrex: ";

void driverMessage(const QString& text)
{
    qDebug().noquote() << kMessagePrefix + text;
}

// An exact name wins; otherwise the name must begin exactly one entry. "s" finds "svg", "svgz"
// finds nothing. Null stands for unknown and ambiguous alike.
const TraceBackend* findBackend(const char* name)
{
    const TraceBackend* found = nullptr;
    const size_t length = std::strlen(name);
    for (const TraceBackend& b : kBackends) {
        // Tested apart from the prefix, so a name that also begins a longer one could still be
        // chosen.
        if (std::strcmp(b.name, name) == 0)
            return &b;
        if (std::strncmp(b.name, name, length) == 0) {
            if (found != nullptr)
                return nullptr;  // ambiguous
            found = &b;
        }
    }
    return found;
}

// The bitmap formats the driver reads; anything else is "not recognized".
bool isDriverFormat(const QByteArray& format)
{
    return format == "bmp" || format == "pbm" || format == "pgm" || format == "ppm";
}

QByteArray readAll(std::FILE* in)
{
    QByteArray data;
    char chunk[65536];
    size_t n = 0;
    // A short read appends just the n bytes it delivered; the loop ends when a read delivers none.
    while ((n = std::fread(chunk, 1, sizeof chunk, in)) > 0)
        data.append(chunk, int(n));
    return data;
}

// unique_ptr calls its deleter for non-null pointers only, so a failed fopen() never reaches
// fclose().
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

int TraceDriver::run(int argc, char** argv)
{
    const char* backendName = "svg";
    const char* outputName = nullptr;
    int opt = 0;
    // Both options take an argument; one given without it comes back as '?' and ends in the
    // default case. optarg points into argv, so the two names live as long as argv does.
    while ((opt = getopt(argc, argv, "b:o:")) != -1) {
        switch (opt) {
        case 'b':
            backendName = optarg;
            break;
        case 'o':
            outputName = optarg;
            break;
        default:
            driverMessage("unknown option");
            return kUsageError;
        }
    }
    const TraceBackend* backend = findBackend(backendName);
    if (backend == nullptr) {
        driverMessage(QString("backend %1 not known or ambiguous").arg(QString::fromUtf8(backendName)));
        return kUsageError;
    }
    // After the options, optind is the index of the first input file; at argc there is none.
    if (optind >= argc) {
        if (outputName != nullptr) {
            driverMessage("cannot use empty list of input files with -o");
            return kUsageError;
        }
        driverMessage("no input file");
        return kUsageError;
    }
    if (outputName == nullptr) {
        driverMessage("no output file");
        return kUsageError;
    }

    // Opened only after the usage checks, because "wb" empties an existing file: a usage error
    // leaves the old output as it was, while a later failure does not.
    FilePtr out(std::fopen(outputName, "wb"));
    if (!out) {
        driverMessage(QString("%1: %2").arg(QString::fromUtf8(outputName), QString::fromLocal8Bit(std::strerror(errno))));
        return kFileError;
    }
    // Only an unrecognized file moves the loop on. With a.txt, b.bmp and c.bmp, the first gives a
    // message, the second is traced and the third is never opened.
    for (int i = optind; i < argc; ++i) {
        FilePtr in(std::fopen(argv[i], "rb"));
        if (!in) {
            driverMessage(QString("%1: %2").arg(QString::fromUtf8(argv[i]), QString::fromLocal8Bit(std::strerror(errno))));
            return kFileError;
        }
        QByteArray data = readAll(in.get());
        // The buffer works on data itself and the reader on the buffer, so the three must be
        // declared in this order to be destroyed in reverse.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QImage picture;
        // The reader has no file name to go by, so the format comes from the content. It is
        // checked before decoding, which keeps other formats Qt could read out of the driver.
        if (isDriverFormat(reader.format()))
            picture = reader.read();
        // Null for a refused format and also for an accepted one whose decoding failed, so a
        // damaged bmp gets the same message.
        if (picture.isNull()) {
            // Only the message tells: the output stays empty and the run counts as finished.
            driverMessage(QString("%1: file format not recognized").arg(QString::fromUtf8(argv[i])));
            driverMessage("Possible input file formats are: pnm (pbm, pgm, ppm), bmp.");
            continue;
        }
        TraceBitmap::Outline outline;
        if (!TraceBitmap::trace(picture, outline)) {
            driverMessage(QString("%1: out of memory").arg(QString::fromUtf8(argv[i])));
            return kFileError;
        }
        if (!backend->write(out.get(), outline)) {
            driverMessage(QString("%1: %2").arg(QString::fromUtf8(outputName), QString::fromLocal8Bit(std::strerror(errno))));
            return kFileError;
        }
        // One page per run: the first bitmap is the drawing.
        break;
    }
    // The backend's write may have got no further than the stdio buffer. Flushing here lets a full
    // disk be reported, since FileCloser drops the result of fclose().
    if (std::fflush(out.get()) != 0) {
        driverMessage(QString("%1: %2").arg(QString::fromUtf8(outputName), QString::fromLocal8Bit(std::strerror(errno))));
        return kFileError;
    }
    return kFinished;
}
