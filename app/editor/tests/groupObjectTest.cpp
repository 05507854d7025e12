// Group objects over a real SDK document: the file link and its settings, an apply and a
// reload of the linked vector file each as one undo step.
#include "canvas/GroupObject.h"
#include "canvas/ObjectFactory.h"
#include "editorTestSupport.h"
#include "foundation/tests/appTestMain.h"
#include "shape/shapeMgr.h"
#include "testing/pluginLibrary.h"

#include <QTemporaryDir>

#include <fstream>

using editor_test::SceneFixture;

namespace {

// An SVG of two open paths spanning w x h millimetres.
std::wstring svg(const QTemporaryDir& dir, const QString& name, int w, int h)
{
    const QString path = dir.filePath(name);
    const std::string size = std::to_string(w) + " " + std::to_string(h);
    std::ofstream(path.toStdString(), std::ios::binary)
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "mm\" height=\"" << h << "mm\" viewBox=\"0 0 "
        << size << "\"><path d=\"M 0 0 L " << w << " 0\"/><path d=\"M 0 " << h << " L " << w << " " << h
        << "\"/></svg>";
    return path.toStdWString();
}

// The SVG importer of the build tree, enabled once for the process.
bool enableSvgImporter()
{
    static const bool enabled = [] {
        auto& lib = testing_plugins::PluginLibrary::open(std::string(SDK_PLUGIN_DIR) + "/libsvgload.so");
        if (!lib.ok())
            return false;
        SdkError e = 0;
        static testing_plugins::PluginLibrary::Descriptor kept = lib.makeDescriptor(e);
        return e == 0 && ShapeMgr::instance()->enablePlugin(kept.get()) == 0;
    }();
    return enabled;
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-4; }

}  // namespace

class GroupObjectTest : public QObject {
    Q_OBJECT
private slots:
    void unlinkedGroupHasNoFile()
    {
        GroupObject o(nullptr);
        QCOMPARE(o.type(), 65558);
        QVERIFY(createObject(kShapeGroup).dynamicCast<GroupObject>());
        const DS_Vector v = o.prop();
        QVERIFY(v.fileName.empty());
        QVERIFY(!v.dynLoad.bAutoCon && !v.dynLoad.bDynLoad && !v.dynLoad.bKeepRate && !v.dynLoad.bKeepX &&
                !v.dynLoad.bKeepY);
        QCOMPARE(v.dynLoad.size.x, 0.0);
    }

    void applyAndReloadAreOneStepEach()
    {
        QVERIFY(enableSvgImporter());
        QTemporaryDir dir;
        SceneFixture f;
        auto group = f.doc->createVectorGraph(svg(dir, "old.svg", 40, 20).c_str(), nullptr, nullptr, nullptr);
        QVERIFY(group);
        f.doc->actionMgr().clearHistory();
        auto* o = dynamic_cast<GroupObject*>(DocScene::findObjectByShape(f.scene->objList(), group).data());
        QVERIFY(o != nullptr);
        QVERIFY(o->prop().fileName == svg(dir, "old.svg", 40, 20));

        // Centred on the rectangle's centre, not resized; the settings are stored.
        DS_Vector v = o->prop();
        v.dynLoad.bDynLoad = true;
        v.dynLoad.bKeepRate = true;
        v.dynLoad.bKeepX = true;
        v.dynLoad.size = PointF2d(50, 0);
        QRectF r(100, 100, 10, 10);
        o->setPropertyApplyToDoc(v, &r);
        QCOMPARE(f.undoSteps(), size_t(1));
        group->generateLogicPath();
        QVERIFY(near(group->range.x + group->range.width / 2, 105));
        QVERIFY(near(group->range.y + group->range.height / 2, 105));
        QVERIFY(o->prop().dynLoad.bKeepX);
        const RectF2d before = group->range;

        // The rewritten file comes back 50 mm wide with its aspect ratio, as one step.
        const std::wstring newer = svg(dir, "new.svg", 20, 20);
        v.fileName = newer;
        o->loadDynVector(v);
        QCOMPARE(f.undoSteps(), size_t(2));
        group->generateLogicPath();
        QVERIFY(near(group->range.width, 50));
        QVERIFY(near(group->range.height, 50));
        QVERIFY(o->prop().fileName == newer);
        QVERIFY(o->prop().dynLoad.bKeepRate);
        QCOMPARE(f.doc->getShapeList(), ShapeList{group});

        f.scene->undo();
        group->generateLogicPath();
        QVERIFY(near(group->range.width, before.width));

        // A file that cannot be imported changes nothing.
        v.fileName = dir.filePath("missing.svg").toStdWString();
        o->loadDynVector(v);
        QCOMPARE(f.undoSteps(), size_t(1));
    }
};

APP_TEST_MAIN(GroupObjectTest)
#include "groupObjectTest.moc"
