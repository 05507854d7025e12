// The property panel tests' world: a document scene shared the way the main window shares it,
// shapes of every kind a page edits, and the panel following that scene.
#pragma once

#include "canvas/AxisObject.h"
#include "canvas/CircleObject.h"
#include "canvas/DelayObject.h"
#include "canvas/HelixObject.h"
#include "canvas/InportObject.h"
#include "canvas/OutportObject.h"
#include "canvas/PictureObject.h"
#include "canvas/PolygonObject.h"
#include "canvas/RectObject.h"
#include "editor/tests/editorTestSupport.h"
#include "properties/ObjPropertyWidget.h"
#include "shape/groupEntity.h"
#include "shape/pointEntity.h"
#include "textprops/PropWidget.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace prop_test {

inline std::shared_ptr<ShapeEntity> circle(double x, double y, double w, double h, DS_Circle record = {})
{
    auto e = std::make_shared<EllipseEntity>("circle");
    QRectF box(x, y, w, h);
    CircleObject::setProp(e, record, &box);
    e->generateLogicPath();
    return e;
}

inline std::shared_ptr<ShapeEntity> polygon(double x, double y, double w, double h, DS_Polygon record = {})
{
    auto e = std::make_shared<PolygonEntity>("polygon");
    QRectF box(x, y, w, h);
    PolygonObject::setProp(e, record, &box);
    e->generateLogicPath();
    return e;
}

inline std::shared_ptr<ShapeEntity> spiral(double x, double y, double w, double h, DS_Helix record = {})
{
    auto e = std::make_shared<SpiralEntity>("spiral");
    QRectF box(x, y, w, h);
    HelixObject::setProp(e, record, &box);
    e->generateLogicPath();
    return e;
}

inline std::shared_ptr<ShapeEntity> delay(int ms)
{
    auto e = std::make_shared<TimerEntity>("delay");
    DS_Delay record;
    record.waitTime = ms;
    DelayObject::setProp(e, record, nullptr);
    e->generateLogicPath();
    return e;
}

inline std::shared_ptr<ShapeEntity> axis(DS_Axis record)
{
    auto e = std::make_shared<AxisEntity>("axis");
    AxisObject::setProp(e, record, nullptr);
    e->generateLogicPath();
    return e;
}

inline std::shared_ptr<ShapeEntity> input(DS_Input record)
{
    auto e = std::make_shared<InputEntity>("input");
    InportObject::setProp(e, record, nullptr);
    e->generateLogicPath();
    return e;
}

inline std::shared_ptr<ShapeEntity> output(DS_Output record)
{
    auto e = std::make_shared<OutputEntity>("output");
    OutportObject::setProp(e, record, nullptr);
    e->generateLogicPath();
    return e;
}

// A grey ramp picture of w x h dots.
inline std::shared_ptr<ImageEntity> picture(uint32_t w, uint32_t h, DS_Picture settings = {})
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = w;
    g.height = h;
    g.pixels.resize(size_t(w) * h);
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            g.pixels[size_t(y) * w + x] = uint8_t((x * 255) / std::max<uint32_t>(1, w - 1));
    e->setImage(g);
    e->setImageRect(RectF2d(0, 0, w / 4.0, h / 4.0));
    PictureObject::setProp(e, settings);
    e->generateLogicPath();
    return e;
}

inline GpiPar condition(int line, bool high, bool enabled = true)
{
    GpiPar c;
    c.bEnable = enabled;
    c.index = line;
    c.bLevel = high;
    c.fliterTime = 10;
    return c;
}

// One shape of every kind the panel meets, named by the tests' rows.
inline std::map<QString, std::shared_ptr<ShapeEntity>> everyKind()
{
    DS_Axis a;
    DS_Input in;
    in.conditions = {condition(0, true)};
    DS_Output out;
    return {
        {"circle", circle(0, 0, 10, 6)},
        {"rect", editor_test::rect(12, 0, 8, 5)},
        {"polygon", polygon(22, 0, 8, 8)},
        {"spiral", spiral(32, 0, 10, 10)},
        {"delay", delay(25)},
        {"axis", axis(a)},
        {"input", input(in)},
        {"output", output(out)},
        {"picture", picture(16, 8)},
        {"polyline", editor_test::line(0, 20, 10, 25)},
        {"group", std::make_shared<GroupEntity>(ShapeList{editor_test::rect(0, 30, 2, 2, "a"),
                                                          editor_test::rect(4, 30, 2, 2, "b")},
                                                "group")},
        {"point", std::make_shared<PointEntity>("point")},
        {"second circle", circle(50, 0, 4, 4)},
    };
}

// A document scene over a new document and the panel that follows it as the current one.
struct PanelFixture {
    PanelFixture()
    {
        editor_test::connectDocumentNotices();
        view.zoom(4);
        scene.reset(new DocScene(doc, &view, nullptr));
        view.setScene(scene.data());
        scene->readDocumentObject({});
        panel.resize(260, 560);
        panel.on_currentDoc_changed(scene);
    }
    ~PanelFixture() { panel.on_currentDoc_changed(DocSceneHandle()); }

    // Puts a new, empty document under the same panel: the panel is the costly part to build, and
    // nothing of the last document (shapes, locks, hidden objects, history) reaches the next check.
    void renew()
    {
        panel.on_currentDoc_changed(DocSceneHandle());
        view.setScene(nullptr);
        scene.reset();
        doc = std::make_shared<QovDoc>();
        scene.reset(new DocScene(doc, &view, nullptr));
        view.setScene(scene.data());
        scene->readDocumentObject({});
        panel.on_currentDoc_changed(scene);
    }

    // Adds the shapes as one step and forgets the history.
    void add(const ShapeList& shapes)
    {
        doc->addShape(shapes);
        doc->actionMgr().clearHistory();
        QTRY_COMPARE(scene->objList().size(), doc->getShapeList().size());
    }
    QSharedPointer<InteractiveObject> object(const std::shared_ptr<ShapeEntity>& s) const
    {
        return DocScene::findObjectByShape(scene->objList(), s);
    }
    // Selects exactly these shapes and lets the notices reach the panel.
    void select(const ShapeList& shapes)
    {
        doc->selectShape(shapes);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    size_t undoSteps() const { return doc->actionMgr().undoListSize(); }
    // The first shape of the document: the edited copy replaces the content, not the shape.
    std::shared_ptr<ShapeEntity> shape(size_t i = 0) const { return doc->getShapeList().at(i); }

    std::shared_ptr<QovDoc> doc = std::make_shared<QovDoc>();
    DocView view;
    DocSceneHandle scene;
    ObjPropertyWidget panel;
};

// The one panel a program keeps for its checks, made at the first call and put over a new, empty
// document at every later one.
inline PanelFixture& panelOverANewDocument(std::unique_ptr<PanelFixture>& kept)
{
    if (kept == nullptr)
        kept = std::make_unique<PanelFixture>();
    else
        kept->renew();
    return *kept;
}

// Types text into a line edit of the page and finishes the edit, as the operator does.
inline void enter(QWidget* page, const char* name, const QString& text)
{
    auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(name));
    QVERIFY2(edit != nullptr, name);
    edit->setText(text);
    emit edit->editingFinished();
}

inline QString shown(QWidget* page, const char* name)
{
    auto* edit = page->findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit != nullptr ? edit->text() : QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
}

}  // namespace prop_test
