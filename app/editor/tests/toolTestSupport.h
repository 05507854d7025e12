// The tool tests' world: a document view on screen that real mouse input drives.
#pragma once

#include "editor/DrawTool.h"
#include "editor/DrawToolInteractive.h"
#include "editorTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace editor_test {

// A document view on screen whose scene shows (-50, -40) to (50, 40) mm at 4 px per mm, with
// every tool position snapped to a 1 mm grid so that gestures land on exact millimetres.
struct ToolFixture : SceneFixture {
    ToolFixture()
    {
        scene->setSceneRect(QRectF(-50, -40, 100, 80));
        view.resize(460, 360);
        view.show();
        view.centerOn(0, 0);
        view.setFixedGrid(true);
        view.setFixedGridInterval(1);
        view.scaleChanged();
        DrawTool::setSnapGridable(true);
        DrawToolInteractive::instance()->setCurrentSceneProvider([this] { return static_cast<Scene*>(scene); });
    }
    ~ToolFixture()
    {
        DrawToolInteractive::instance()->setCurrentSceneProvider({});
        DrawTool::setSnapGridable(false);
    }
    QWidget* viewport() const { return view.viewport(); }
    QPoint at(double x, double y) const { return view.mapFromScene(QPointF(x, y)); }
    // A left-button drag in steps, as the window system sends it.
    void drag(QPointF from, QPointF to, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(viewport(), button, modifiers, at(from.x(), from.y()));
        for (int i = 1; i <= 4; ++i) {
            const QPointF p = from + (to - from) * i / 4.0;
            const QPoint v = at(p.x(), p.y());
            QMouseEvent move(QEvent::MouseMove, v, viewport()->mapToGlobal(v), Qt::NoButton, button, modifiers);
            QApplication::sendEvent(viewport(), &move);
        }
        QTest::mouseRelease(viewport(), button, modifiers, at(to.x(), to.y()));
    }
    // A move with no button held, which hovers handles and bodies.
    void hover(QPointF p)
    {
        const QPoint v = at(p.x(), p.y());
        QMouseEvent move(QEvent::MouseMove, v, viewport()->mapToGlobal(v), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }
    void click(QPointF p, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseClick(viewport(), button, {}, at(p.x(), p.y()));
    }
    std::shared_ptr<ShapeEntity> only() const
    {
        const ShapeList shapes = doc->getShapeList();
        return shapes.size() == 1 ? shapes.front() : nullptr;
    }
    static QRectF rangeOf(const std::shared_ptr<ShapeEntity>& s)
    {
        return QRectF(s->range.x, s->range.y, s->range.width, s->range.height);
    }
};

}  // namespace editor_test
