// The transform window's pages and the anchor chooser in every theme and both languages.
#include "foundation/tests/appTestMain.h"
#include "transformTestSupport.h"

using namespace transform_test;

// Saves pictures of the transform window on its five pages and of the anchor chooser, each in both
// languages through saveThemedScreens. One fixture supplies the scene with its selected rectangle,
// while the factories build windows of their own for each picture. The slot ends at the first
// picture set that reports texts in the wrong language.
class TransformDialogScreensTest : public QObject {
    Q_OBJECT
private slots:
    void screenshot()
    {
        TransformFixture f;
        // pages and names are read with the same index, so a further page needs an entry in both
        // and a higher loop bound.
        const char* pages[] = {"btn_move", "btn_rotate", "btn_mirror", "btn_size", "btn_lean"};
        const char* names[] = {"MatrixDialog", "MatrixDialog_rotate", "MatrixDialog_mirror", "MatrixDialog_size",
                               "MatrixDialog_lean"};
        for (int i = 0; i < 5; ++i) {
            const QString button = QString::fromLatin1(pages[i]);
            const QStringList wrong = properties_test::saveThemedScreens(QString::fromLatin1(names[i]), [&f, button] {
                auto d = std::make_unique<MatrixDialog>();
                d->on_currentDoc_changed(f.scene);
                d->setCurrentPage(d->findChild<CImageButton*>(button));
                return std::unique_ptr<QWidget>(std::move(d));
            });
            QCOMPARE(wrong, QStringList());
        }
        const QStringList wrong = properties_test::saveThemedScreens(QStringLiteral("AnchorDialog"), [] {
            auto d = std::make_unique<AnchorDialog>();
            d->setAnchorType(AnchorBottomLeft);
            return std::unique_ptr<QWidget>(std::move(d));
        });
        QCOMPARE(wrong, QStringList());
    }
};

APP_TEST_MAIN(TransformDialogScreensTest)
#include "transformDialogScreensTest.moc"
