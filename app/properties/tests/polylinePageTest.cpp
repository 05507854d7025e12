// The polyline page: it shows whether the polyline of the object it holds is closed, follows a
// record handed to its slot (also through a queued signal), and writes nothing back. The vector
// page: which of its settings are open, and what it fetches (a centre becomes anchor type 9).
#include "editor/tests/editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "properties/PolylineWidget.h"
#include "properties/VectorWidget.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

namespace {

// Builds a triangle from three points. The shape is closed by the flag and not by repeating the
// first point, so the page is later expected to count 3 points, not 4. The record goes in before
// generateLogicPath(), because the path is built from what the shape holds at that moment.
std::shared_ptr<PolylineEntity> closedPolyline()
{
    auto e = std::make_shared<PolylineEntity>("poly");
    DS_Polyline r;
    r.path.type = 1;
    for (PointF2d p : {PointF2d(0, 0), PointF2d(10, 0), PointF2d(10, 10)})
        r.push(p);
    r.closed = true;
    PolylineObject::setProp(e, r);
    e->generateLogicPath();
    return e;
}

}  // namespace

// Each test builds its own page and reaches the controls by object name through findChild(), so
// renaming a control in a form shows up here at run time and not when compiling.
class PolylinePageTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the first test, so the connection is in place for every scene
    // built below.
    void initTestCase() { editor_test::connectDocumentNotices(); }

    void showsWhetherThePolylineIsClosed()
    {
        editor_test::SceneFixture f;
        auto shape = closedPolyline();
        f.add({shape});
        // Lets queued notices run before the scene is asked for the object that stands for the
        // shape.
        QCoreApplication::processEvents();
        const QSharedPointer<InteractiveObject> object = DocScene::findObjectByShape(f.scene->objList(), shape);
        QVERIFY(object);

        PolylineWidget page;
        auto* closed = page.findChild<QCheckBox*>("check_closed");
        auto* light = page.findChild<QCheckBox*>("check_light");
        auto* area = page.findChild<QWidget*>("widget_property");
        // findChild() gives null for an unknown name. QVERIFY leaves the test here, before the
        // pointers are used.
        QVERIFY(closed && light && area);
        QVERIFY(!area->isEnabled());

        page.setObject(object);
        QVERIFY(area->isEnabled());
        QVERIFY(closed->isChecked());
        QCOMPARE(page.record().count(), 3);

        // A record handed over by a queued signal reaches the page.
        DS_Polyline open = page.record();
        open.closed = false;
        // The slot is found by its name as text, and the record is copied into an event. Nothing
        // happens until processEvents() runs, so the box may only be checked after that call.
        QMetaObject::invokeMethod(&page, "on_signal_prop", Qt::QueuedConnection, Q_ARG(DS_Polyline, open));
        QCoreApplication::processEvents();
        QVERIFY(!closed->isChecked());

        // Nothing the page shows is written back.
        closed->click();
        light->click();
        page.apply();
        // The click has ticked the closed box again, which matches the shape, so isClosed() alone
        // could not reveal a write. A history that is still empty can.
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(shape->isClosed());

        // Another kind of object, or none: the page holds nothing.
        page.setObject(DocScene::findObjectByShape(f.scene->objList(), shape).dynamicCast<DrawObject>());
        QVERIFY(area->isEnabled());
        page.clear();
        QVERIFY(!area->isEnabled());
        f.add({editor_test::rect(0, 0, 5, 5)});
        QCoreApplication::processEvents();
        // The rectangle added last is expected at the end of the list. It is no polyline, so the
        // page must close its area again.
        page.setObject(f.scene->objList().back());
        QVERIFY(!area->isEnabled());
    }

    void screenshot()
    {
        editor_test::SceneFixture f;
        auto shape = closedPolyline();
        f.add({shape});
        QCoreApplication::processEvents();
        const QSharedPointer<InteractiveObject> object = DocScene::findObjectByShape(f.scene->objList(), shape);
        // The builder holds the object by value, so the shared pointer stays valid for every page
        // it makes. The test passes only when the returned list is empty.
        QCOMPARE(AppScreens::saveInBothLanguages("PolylineWidget",
                                                 [object] {
                                                     auto page = std::make_unique<PolylineWidget>();
                                                     page->setObject(object);
                                                     page->resize(200, 120);
                                                     return page;
                                                 }),
                 QStringList());
    }
    // Rows: dynamic load, keep X, keep Y, centre; then whether keep-ratio, the width edit, the
    // centre edits and the anchor box are open.
    void vectorPageOpensItsSettings_data()
    {
        // The columns are read back by name, but each row fills them by position, so a new column
        // needs a value at the same place in every row.
        QTest::addColumn<bool>("dynamic");
        QTest::addColumn<bool>("keepX");
        QTest::addColumn<bool>("keepY");
        QTest::addColumn<bool>("centre");
        QTest::addColumn<bool>("ratioOpen");
        QTest::addColumn<bool>("sizeXOpen");
        QTest::addColumn<bool>("centreOpen");
        QTest::addColumn<bool>("anchorOpen");
        QTest::newRow("not fitted") << false << true << false << true << false << false << false << false;
        QTest::newRow("fitted, width fixed") << true << true << false << false << true << true << false << true;
        // Keeping both sizes leaves no free side for a ratio to work out, so keep-ratio is closed
        // while the width stays open.
        QTest::newRow("both sizes fixed: no ratio") << true << true << true << false << false << true << false << true;
        // A given centre opens its own edits and closes the anchor box, so only one of the two
        // places the drawing. The width is closed because keep X is off.
        QTest::newRow("centre given") << true << false << false << true << true << false << true << false;
    }
    void vectorPageOpensItsSettings()
    {
        QFETCH(bool, dynamic);
        QFETCH(bool, keepX);
        QFETCH(bool, keepY);
        QFETCH(bool, centre);
        QFETCH(bool, ratioOpen);
        QFETCH(bool, sizeXOpen);
        QFETCH(bool, centreOpen);
        QFETCH(bool, anchorOpen);
        VectorWidget page;
        // Ticked before the sizes are set, so that the last check can tell a box the page has
        // cleared from one that was never ticked.
        page.findChild<QCheckBox*>("chk_keepRate")->setChecked(true);
        page.findChild<QGroupBox*>("chk_dynLoad")->setChecked(dynamic);
        page.findChild<QCheckBox*>("chk_keepX")->setChecked(keepX);
        page.findChild<QCheckBox*>("chk_keepY")->setChecked(keepY);
        page.findChild<QCheckBox*>("chk_fixCenterPos")->setChecked(centre);
        // isEnabled() is also false when a parent widget is disabled, so this tests what the
        // operator can really reach.
        QCOMPARE(page.findChild<QCheckBox*>("chk_keepRate")->isEnabled(), ratioOpen);
        QCOMPARE(page.findChild<QLineEdit*>("edit_sizeX")->isEnabled(), sizeXOpen);
        QCOMPARE(page.findChild<QLineEdit*>("edit_fixCenterX")->isEnabled(), centreOpen);
        QCOMPARE(page.findChild<QWidget*>("gBox_fixPos")->isEnabled(), anchorOpen);
        // With both sizes kept, the page must also untick the ratio and not merely grey it out.
        if (keepX && keepY)
            QVERIFY(!page.findChild<QCheckBox*>("chk_keepRate")->isChecked());
    }

    void vectorPageFetchesTheCentreAsItsAnchor()
    {
        VectorWidget page;
        page.findChild<QGroupBox*>("chk_dynLoad")->setChecked(true);
        page.findChild<QCheckBox*>("chk_keepY")->setChecked(true);
        page.findChild<QLineEdit*>("edit_sizeY")->setText("0");  // clamped to 0.001
        page.findChild<QCheckBox*>("chk_fixCenterPos")->setChecked(true);
        page.findChild<QLineEdit*>("edit_fixCenterX")->setText("12.5");
        page.findChild<QLineEdit*>("edit_fixCenterY")->setText("-20000");
        // setText() does not emit editingFinished, so it is fetch() that has to bring the typed
        // texts into the record.
        page.fetch();
        const DyLoad& load = page.record().dynLoad;
        QVERIFY(load.bDynLoad && load.bKeepY && !load.bKeepX);
        QCOMPARE(load.size.y, 0.001);
        QCOMPARE(int(load.ap.type), int(DyLoad::kAnchorOwnPoint));
        QCOMPARE(load.ap.point.x, 12.5);
        // The typed -20000 stops at the lower bound -9999, while 12.5 lies within the range and
        // passes unchanged.
        QCOMPARE(load.ap.point.y, -9999.0);
        page.apply();  // no object: nothing to write, nothing breaks
    }

    void vectorPageScreenshot()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("VectorWidget", [] {
                     auto page = std::make_unique<VectorWidget>();
                     // Switches dynamic load on so that the picture shows the page with its
                     // settings open.
                     page->findChild<QGroupBox*>("chk_dynLoad")->setChecked(true);
                     return page;
                 }),
                 QStringList());
    }
};

APP_TEST_MAIN(PolylinePageTest)
#include "polylinePageTest.moc"
