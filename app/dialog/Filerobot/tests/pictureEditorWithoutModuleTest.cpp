// The picture editor's filters and magic wand when the picture module cannot be loaded: the filter
// list holds the unchanged picture alone, a click of the wand commits nothing, the reason is in
// the log, and the next use, with the module back in its folder, loads it.
#include "canvas/PictureWork.h"
#include "dialog/Filerobot/FiltersTool.h"
#include "dialog/Filerobot/MyQGraphicsView.h"
#include "dialog/Filerobot/WatermarkTool.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/loggedWarnings.h"

#include <QListWidget>
#include <QTemporaryDir>

namespace {

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// One use of a tool on a view of a 4 x 3 picture; how many filter entries it listed and how
// many steps it committed.
struct Use {
    int entries = 0;
    size_t steps = 0;
};

Use filters()
{
    MyQGraphicsView view;
    view.displayImg(solid({4, 3}, QColor(200, 50, 10)));
    QListWidget list;
    view.FiltersModel(&list);
    return {list.count(), view.undoCount()};
}

Use wand()
{
    MyQGraphicsView view;
    view.displayImg(solid({4, 3}, QColor(200, 50, 10)));
    view.WatermarkModel();
    auto* tool = dynamic_cast<WatermarkTool*>(view.currentTool());
    if (tool == nullptr)
        return {-1, 0};
    tool->MouseDown({1, 1}, {1, 1}, Qt::LeftButton);
    return {0, view.undoCount()};
}

}  // namespace

class PictureEditorWithoutModuleTest : public QObject {
    Q_OBJECT
private slots:
    void eachToolRefusesWithoutTheModuleAndWorksOnceItIsBack()
    {
        const struct {
            const char* name;
            Use (*use)();
            Use without;
            Use with;
        } cases[] = {
            // The original and the seven filters.
            {"filters", filters, {1, 0}, {8, 0}},
            // The whole uniform picture cleared in one step.
            {"magic wand", wand, {0, 0}, {0, 1}},
        };
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        for (const auto& c : cases) {
            PictureWorkModule::setModuleFolder(empty.path());
            Use without;
            const QStringList warnings = app_test::warningsDuring([&] { without = c.use(); }, "picture effects");
            QCOMPARE(without.entries, c.without.entries);
            QCOMPARE(without.steps, c.without.steps);
            QCOMPARE(warnings.size(), 1);
            QVERIFY2(warnings.first().startsWith("picture effects unavailable:"), qPrintable(warnings.first()));
            QVERIFY(PictureWorkModule::loaded() == nullptr);
        }
        PictureWorkModule::setModuleFolder(QString());
        for (const auto& c : cases) {
            const Use with = c.use();
            QCOMPARE(with.entries, c.with.entries);
            QCOMPARE(with.steps, c.with.steps);
        }
        QVERIFY(PictureWorkModule::loaded() != nullptr);
    }
};

APP_TEST_MAIN(PictureEditorWithoutModuleTest)
#include "pictureEditorWithoutModuleTest.moc"
