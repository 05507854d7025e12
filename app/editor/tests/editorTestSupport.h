// The document scene tests' world: the SDK's document notices reach the application's event
// sink as in the application, and shapes are made where a test wants them.
#pragma once

#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocEvent.h"
#include "shape/polylineEntity.h"
#include "shape/rectangleEntity.h"

#include <memory>

namespace editor_test {

// Routes document notices to a MesObject owned by the application object, once.
inline void connectDocumentNotices()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    CUiPropertyObj::initUserStore();  // the built-in users; "Default" is current
    DocEntity::setEventHandler(std::make_shared<QovDocEvent>());
    MesObject::registerMetaTypes();
    CApp::instance()->m_mesObject = new MesObject();
    static std::shared_ptr<QovClientProcess> client =
        QovClientMgr::instance()->createClient(CApp::instance()->m_mesObject, ExtInfo{});
}

inline std::shared_ptr<ShapeEntity> rect(double x, double y, double w, double h, const char* name = "rect")
{
    auto r = std::make_shared<RectangleEntity>(name);
    r->setRect(RectF2d(x, y, w, h));
    r->generateLogicPath();
    return r;
}

inline std::shared_ptr<ShapeEntity> line(double x1, double y1, double x2, double y2)
{
    auto l = std::make_shared<PolylineEntity>("line");
    PathsF2d paths(1);
    paths[0] = PathF2d{{x1, y1}, {x2, y2}};
    l->changePaths(paths);
    l->generateLogicPath();
    return l;
}

// A document scene with its view (4 px per millimetre) over a new document.
struct SceneFixture {
    SceneFixture()
    {
        connectDocumentNotices();
        // 4 pixels per millimetre.
        view.setTransform(QTransform::fromScale(4, -4));
        view.scaleChanged();
        scene = new DocScene(doc, &view, nullptr);
        view.setScene(scene);
        scene->readDocumentObject({});
    }
    ~SceneFixture() { delete scene; }
    // Adds the shapes as one step and forgets the history.
    void add(const ShapeList& shapes)
    {
        doc->addShape(shapes);
        doc->actionMgr().clearHistory();
    }
    size_t undoSteps() const { return doc->actionMgr().undoListSize(); }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    DocView view;
    DocScene* scene = nullptr;
};

}  // namespace editor_test
