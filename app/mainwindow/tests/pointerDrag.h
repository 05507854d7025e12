// A left-button drag over a graphics view, as the window system sends it: press, four moves, release.
#pragma once

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QtTest>

namespace app_test {

// from and to are scene coordinates (millimetres on the work area).
inline void dragOn(QGraphicsView* view, QPointF from, QPointF to)
{
    QWidget* viewport = view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, view->mapFromScene(from));
    for (int i = 1; i <= 4; ++i) {
        const QPoint at = view->mapFromScene(from + (to - from) * i / 4.0);
        QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, view->mapFromScene(to));
}

}  // namespace app_test
