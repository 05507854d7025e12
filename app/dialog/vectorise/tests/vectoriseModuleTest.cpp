// The vectorise module as the program uses it: a process that converts nothing never maps it
// (nor MuPDF's own libraries); a folder without the module makes every conversion fail, with the
// reason in the log and no crash, and the next conversion loads it; conversions that arrive at
// once from several threads all convert.
#include "editor/PictureConversions.h"
#include "foundation/tests/loggedWarnings.h"
#include "foundation/tests/mappedLibraries.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>
#include <vector>

using app_test::mapped;

namespace {

bool moduleMapped()
{
    return mapped(PictureConversions::kModuleFileName);
}

// MuPDF is in the module; of the libraries it brings, these are its alone.
bool mupdfLibrariesMapped()
{
    return mapped("libmujs") || mapped("libgumbo") || mapped("libjbig2dec") || mapped("libopenjp2");
}

void writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A6));
    QPainter painter(&writer);
    for (int i = 1; i <= pages; ++i) {
        if (i > 1)
            writer.newPage();
        painter.fillRect(QRect(100, 100, 300 + 50 * i, 200), Qt::black);
    }
}

bool writeBoxBitmap(const QString& path)
{
    QImage picture(QSize(40, 30), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(QRect(5, 5, 10, 10), Qt::black);
    return picture.save(path, "BMP");
}

}  // namespace

class VectoriseModuleTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing before it has converted.
    void nothingOfTheModuleIsMappedBeforeFirstUse()
    {
        const std::shared_ptr<PictureConversions> conversions = PictureConversions::fromModule();
        QVERIFY(conversions != nullptr);
        QVERIFY(!moduleMapped());
        QVERIFY(!mupdfLibrariesMapped());
    }

    void aFolderWithoutTheModuleFailsEveryConversionAndTheNextTriesAgain()
    {
        QTemporaryDir empty;
        QTemporaryDir files;
        QVERIFY(empty.isValid() && files.isValid());
        writePdf(files.filePath("in.pdf"), 1);
        QVERIFY(writeBoxBitmap(files.filePath("in.bmp")));
        const std::shared_ptr<PictureConversions> conversions = PictureConversions::fromModule(empty.path());
        for (int attempt = 1; attempt <= 2; ++attempt) {
            int pages = -1;
            int traced = 0;
            const QStringList warnings = app_test::warningsDuring([&] {
                pages = conversions->pdfToSvg(files.filePath("in.pdf"), files.filePath("pdf.svg"));
                traced = conversions->img2svg(files.filePath("in.bmp"), files.filePath("in.svg"));
            });
            QCOMPARE(pages, 0);
            QVERIFY(traced != 0);
            // Each conversion tried the module again and said why it could not.
            QCOMPARE(warnings.size(), 2);
            for (const QString& warning : warnings) {
                QVERIFY2(warning.startsWith("picture conversions unavailable:"), qPrintable(warning));
                QVERIFY2(warning.contains(PictureConversions::kModuleFileName), qPrintable(warning));
            }
        }
        QCOMPARE(QDir(files.path()).entryList({"*.svg"}, QDir::Files), QStringList());
        QVERIFY(!moduleMapped());
    }

    void conversionsAtOnceLoadTheModuleFromThePluginFolder()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writePdf(dir.filePath("in.pdf"), 2);
        QVERIFY(writeBoxBitmap(dir.filePath("in.bmp")));
        const std::shared_ptr<PictureConversions> conversions = PictureConversions::fromModule();
        // Four conversions at once, as the canvas's worker threads may ask: the first loads the
        // module, the others wait for it, each writes its own files.
        constexpr int kThreads = 4;
        std::vector<int> pages(kThreads, -1);
        std::vector<int> traced(kThreads, -1);
        std::vector<std::thread> threads;
        for (int i = 0; i < kThreads; ++i) {
            QVERIFY(QDir(dir.path()).mkdir(QString::number(i)));
            threads.emplace_back([&, i] {
                const QString folder = dir.filePath(QString::number(i));
                pages[i] = conversions->pdfToSvg(dir.filePath("in.pdf"), folder + "/pdf.svg");
                traced[i] = conversions->img2svg(dir.filePath("in.bmp"), folder + "/in.svg");
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        for (int i = 0; i < kThreads; ++i) {
            QCOMPARE(pages[i], 2);
            QCOMPARE(traced[i], 0);
            QCOMPARE(QDir(dir.filePath(QString::number(i))).entryList({"*.svg"}, QDir::Files, QDir::Name),
                     QStringList({"in.svg", "pdf1.svg", "pdf2.svg"}));
        }
        QVERIFY(moduleMapped());
    }
};

QTEST_MAIN(VectoriseModuleTest)
#include "vectoriseModuleTest.moc"
