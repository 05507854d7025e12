// What a user does with the main window's own controls, as the window system sends it: picks a
// draw tool from its button or from the menu of the button that holds it, picks an entry of a
// button's drop-down menu, draws on the canvas, selects and clicks the shown button of a name.
#pragma once

#include "editor/DocScene.h"
#include "editor/ToolType.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/tests/pointerDrag.h"
#include "widgets/CAction.h"

#include "qovlink/qovDoc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsView>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

namespace by_hand {

inline QMenu* menuOf(QAbstractButton* button)
{
    if (auto* tool = qobject_cast<QToolButton*>(button))
        return tool->menu();
    if (auto* push = qobject_cast<QPushButton*>(button))
        return push->menu();
    return nullptr;
}

// The entry of the button's menu that carries the command or tool id.
inline QAction* menuEntry(QAbstractButton* button, int id)
{
    QMenu* menu = button != nullptr ? menuOf(button) : nullptr;
    if (menu == nullptr)
        return nullptr;
    for (QAction* action : menu->actions()) {
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid() && carrier->getValue().toInt() == id)
            return action;
    }
    return nullptr;
}

// The shown button of that name inside `root` (the last one when several are shown).
inline QAbstractButton* shownButton(QWidget* root, const QString& name)
{
    QAbstractButton* button = nullptr;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>(name))
        if (b->isVisible())
            button = b;
    return button;
}

// Clicks the entry of the menu that drops down from `button`, as a user picks it.
inline void pickFromMenu(QAbstractButton* button, QAction* entry)
{
    QTimer pick;
    pick.setInterval(20);
    QObject::connect(&pick, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        pick.stop();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
    });
    pick.start();
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

// The tool's button in the draw tool bar, or the button whose menu holds the tool (with the
// menu's entry in `entry`).
inline QToolButton* drawToolButton(MainWindow* window, int tool, QAction** entry)
{
    *entry = nullptr;
    for (QToolButton* button : window->findChildren<QToolButton*>()) {
        if (!button->isVisible())
            continue;
        auto* carrier = qobject_cast<CAction*>(button->defaultAction());
        if (carrier != nullptr && carrier->isValueValid() && carrier->getValue().toInt() == tool)
            return button;
        if (QAction* inMenu = menuEntry(button, tool)) {
            *entry = inMenu;
            return button;
        }
    }
    return nullptr;
}

inline void chooseTool(MainWindow* window, int tool)
{
    QAction* entry = nullptr;
    QToolButton* button = drawToolButton(window, tool, &entry);
    QVERIFY2(button != nullptr, qPrintable(QStringLiteral("no draw tool %1").arg(tool)));
    if (entry != nullptr)
        pickFromMenu(button, entry);
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

// Empties the current document as anyone does: the select tool, a click on an empty spot of
// the canvas (which takes the keys), Ctrl+A, then Backspace.
inline void emptyTheDocument(MainWindow* window)
{
    DocSceneHandle scene = window->currentDoc();
    QVERIFY(!scene.isNull());
    if (scene->linkedDoc()->getShapeList().empty())
        return;
    chooseTool(window, Tool_Pick);
    QGraphicsView* view = scene->views().front();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(45, -45)));
    QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : view->viewport();
    QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
    QTRY_COMPARE(scene->linkedDoc()->getSelectedShapes().size(), scene->linkedDoc()->getShapeList().size());
    QTest::keyClick(keys, Qt::Key_Backspace);
    QTRY_VERIFY(scene->linkedDoc()->getShapeList().empty());
}

// Draws one object with the tool on an empty document: a drag for the tools that span an area,
// a click for those placed at a point. The new object is the selection.
inline void drawOne(MainWindow* window, int tool)
{
    emptyTheDocument(window);
    if (QTest::currentTestFailed())
        return;
    DocSceneHandle scene = window->currentDoc();
    QGraphicsView* view = scene->views().front();
    chooseTool(window, tool);
    if (QTest::currentTestFailed())
        return;
    if (tool == Tool_Text || tool == Tool_Bar || tool == Tool_QRBar)
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(-10, -5)));
    else
        app_test::dragOn(view, {-20, -12}, {15, 10});
    QTRY_COMPARE(scene->linkedDoc()->getShapeList().size(), size_t(1));
    QTRY_COMPARE(scene->linkedDoc()->getSelectedShapes().size(), size_t(1));
}

// Clicks the shown, enabled button of that name inside `root`, once it is shown.
inline void clickButton(QWidget* root, const QString& name)
{
    QAbstractButton* button = nullptr;
    QTRY_VERIFY2((button = shownButton(root, name)) != nullptr, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton);
}

// Picks the entry carrying `id` from the drop-down menu of the shown button of that name.
inline void pickMenuEntry(QWidget* root, const QString& name, int id)
{
    QAbstractButton* button = nullptr;
    QTRY_VERIFY2((button = shownButton(root, name)) != nullptr, qPrintable(name));
    QVERIFY2(button->isEnabled(), qPrintable(name));
    QAction* entry = menuEntry(button, id);
    QVERIFY2(entry != nullptr, qPrintable(QStringLiteral("%1 has no entry %2").arg(name).arg(id)));
    QVERIFY2(entry->isEnabled(), qPrintable(entry->text()));
    pickFromMenu(button, entry);
}

}  // namespace by_hand
