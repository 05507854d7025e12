// The picture module as the program uses it: a process that applies no picture effect never maps
// OpenCV; a folder without the module makes every effect give what it gives for a picture it
// cannot read, with the reason in the log and no crash, and the next effect loads the module.
#include "canvas/PictureObject.h"
#include "canvas/PictureWork.h"
#include "canvas/Utils.h"
#include "foundation/tests/loggedWarnings.h"
#include "foundation/tests/mappedLibraries.h"

#include "qovlink/qovDirMgr.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using app_test::mapped;

namespace {

bool openCvMapped()
{
    return mapped("libopencv_core") || mapped("libopencv_imgproc");
}

QImage grey(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(90, 90, 90));
    return picture;
}

// The program's effects on a 16 x 12 picture, each with the size of what it gives.
struct Effect {
    const char* name;
    std::function<QImage()> apply;
    QSize size;
};

const Effect kEffects[] = {
    {"sketch", [] { return Utils::getSketchImg(grey({16, 12}), false); }, {16, 12}},
    {"inverted sketch", [] { return Utils::getSketchImg(grey({16, 12}), true); }, {16, 12}},
    {"dot effect", [] { return applyDotEffect(grey({16, 12})); }, {8, 6}},
};

}  // namespace

class PictureWorkModuleTest : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing before it has applied an effect.
    void nothingOfOpenCvIsMappedBeforeFirstUse()
    {
        QVERIFY(PictureWorkModule::loaded() == nullptr);
        QVERIFY(!openCvMapped());
    }

    void aFolderWithoutTheModuleRefusesEveryEffectAndTheNextTriesAgain()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        PictureWorkModule::setModuleFolder(empty.path());
        for (const Effect& effect : kEffects) {
            QImage result;
            const QStringList warnings = app_test::warningsDuring([&] { result = effect.apply(); });
            QVERIFY2(result.isNull(), effect.name);
            // Each effect tried the module again and said why it could not.
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().startsWith("picture effects unavailable:"), qPrintable(warnings.first()));
            QVERIFY2(warnings.first().contains(PictureWorkModule::kModuleFileName), qPrintable(warnings.first()));
        }
        QVERIFY(PictureWorkModule::loaded() == nullptr);
        QVERIFY(!openCvMapped());
        PictureWorkModule::setModuleFolder(QString());
    }

    void theFirstEffectLoadsTheModuleFromThePluginFolder()
    {
        QCOMPARE(PictureWorkModule::modulePath(), QString::fromStdString(QovDirMgr::pluginPath().getPathA()) + "/"
                                                      + PictureWorkModule::kModuleFileName);
        for (const Effect& effect : kEffects) {
            const QImage result = effect.apply();
            QVERIFY2(!result.isNull(), qPrintable(PictureWorkModule::modulePath()));
            QCOMPARE(result.size(), effect.size);
        }
        QVERIFY(PictureWorkModule::loaded() != nullptr);
        QCOMPARE(PictureWorkModule::instance(), PictureWorkModule::loaded());
        QVERIFY(mapped("libopencv_core"));
        QVERIFY(mapped("libopencv_imgproc"));
    }

    // What OpenCV refuses is reported, never thrown into the program.
    void refusedInputLeavesThePictureAsItIs()
    {
        PictureWorkModule* work = PictureWorkModule::instance();
        QVERIFY(work != nullptr);
        const struct {
            const char* name;
            QPoint seed;
        } seeds[] = {{"left of the picture", {-1, 3}}, {"below the picture", {2, 12}}};
        for (const auto& c : seeds) {
            QImage picture = grey({16, 12}).convertToFormat(QImage::Format_ARGB32);
            const QImage before = picture.copy();
            const QStringList warnings = app_test::warningsDuring([&] { work->clearFilled(picture, c.seed, 10); });
            QVERIFY2(picture == before, c.name);
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().startsWith("magic wand failed:"), qPrintable(warnings.first()));
        }
        // A picture of no pixels has no grey to dot.
        QVERIFY(work->greyDotEffect(QImage()).isNull());
        QVERIFY(work->greyDotEffect(QImage(4, 4, QImage::Format_RGB16)).isNull());
    }
};

QTEST_GUILESS_MAIN(PictureWorkModuleTest)
#include "pictureWorkModuleTest.moc"
