// The polyline page: it shows whether the polyline of the object it holds is closed, follows a
// record handed to its slot (also through a queued signal), and writes nothing back.
#include "PolylineWidget.h"
#include "appTestMain.h"
#include "editorTestSupport.h"
#include "screenLanguages.h"

#include <QCheckBox>

namespace {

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

class PolylinePageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { editor_test::connectDocumentNotices(); }

    void showsWhetherThePolylineIsClosed()
    {
        editor_test::SceneFixture f;
        auto shape = closedPolyline();
        f.add({shape});
        QCoreApplication::processEvents();
        const QSharedPointer<InteractiveObject> object = DocScene::findObjectByShape(f.scene->objList(), shape);
        QVERIFY(object);

        PolylineWidget page;
        auto* closed = page.findChild<QCheckBox*>("check_closed");
        auto* light = page.findChild<QCheckBox*>("check_light");
        auto* area = page.findChild<QWidget*>("widget_property");
        QVERIFY(closed && light && area);
        QVERIFY(!area->isEnabled());

        page.setObject(object);
        QVERIFY(area->isEnabled());
        QVERIFY(closed->isChecked());
        QCOMPARE(page.record().count(), 3);

        // A record handed over by a queued signal reaches the page.
        DS_Polyline open = page.record();
        open.closed = false;
        QMetaObject::invokeMethod(&page, "on_signal_prop", Qt::QueuedConnection, Q_ARG(DS_Polyline, open));
        QCoreApplication::processEvents();
        QVERIFY(!closed->isChecked());

        // Nothing the page shows is written back.
        closed->click();
        light->click();
        page.apply();
        QCOMPARE(f.undoSteps(), size_t(0));
        QVERIFY(shape->isClosed());

        // Another kind of object, or none: the page holds nothing.
        page.setObject(DocScene::findObjectByShape(f.scene->objList(), shape).dynamicCast<DrawObject>());
        QVERIFY(area->isEnabled());
        page.clear();
        QVERIFY(!area->isEnabled());
        f.add({editor_test::rect(0, 0, 5, 5)});
        QCoreApplication::processEvents();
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
        QCOMPARE(AppScreens::saveInBothLanguages("PolylineWidget",
                                                 [object] {
                                                     auto page = std::make_unique<PolylineWidget>();
                                                     page->setObject(object);
                                                     page->resize(200, 120);
                                                     return page;
                                                 }),
                 QStringList());
    }
};

APP_TEST_MAIN(PolylinePageTest)
#include "polylinePageTest.moc"
