// What the canvas shows after a large array the user agreed to: a text placed with the text
// tool, an array of it made from the top tool bar's array menu, the "long time" question
// answered Yes, all by clicks and keys; then the view's pixels must be those of a fresh paint
// of the same objects (no copy of an object left where none is).
#include "canvas/CanvasLayerItem.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "editor/ToolType.h"
#include "foundation/CApp.h"
#include "foundation/iniConfig.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/postedEvents.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/tests/byHand.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "qovlink/qovDoc.h"
#include "widgets/CAction.h"
#include "widgets/CMessageBox.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <functional>

class ArrayRepaintTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;

    static MainWindow* window() { return MainWindow::instance(); }

    // The visible button that carries the command, or the button whose drop-down menu does
    // (the entry in `entry`).
    static QAbstractButton* buttonFor(int id, QAction** entry)
    {
        for (QToolButton* button : window()->findChildren<QToolButton*>()) {
            auto* carrier = qobject_cast<CAction*>(button->defaultAction());
            if (button->isVisible() && carrier != nullptr && carrier->isValueValid() &&
                carrier->getValue().toInt() == id)
                return button;
        }
        for (QMenu* menu : window()->findChildren<QMenu*>()) {
            auto* button = qobject_cast<QAbstractButton*>(menu->parentWidget());
            if (button == nullptr || !button->isVisible())
                continue;
            for (QAction* action : menu->actions()) {
                auto* inMenu = qobject_cast<CAction*>(action);
                if (inMenu != nullptr && inMenu->isValueValid() && inMenu->getValue().toInt() == id) {
                    *entry = action;
                    return button;
                }
            }
        }
        return nullptr;
    }

    // Presses the button, or picks the entry from the menu it pops up.
    static void press(int id)
    {
        QAction* entry = nullptr;
        QAbstractButton* button = buttonFor(id, &entry);
        QVERIFY2(button != nullptr, qPrintable(QString::number(id)));
        if (entry == nullptr) {
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
        by_hand::pickFromMenu(button, entry);
    }

    // Types `text` into the spin box as a user does: a click into it, Ctrl+A, the digits.
    static void typeInto(QDialog* dialog, const char* name, const QString& text)
    {
        auto* box = dialog->findChild<QAbstractSpinBox*>(name);
        if (box == nullptr)
            return;
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // Returns once the view has painted what it holds now, as the user sees it (the canvas
    // layer's cached picture taken in or updated), and what that paint posted is delivered.
    static bool painted(QGraphicsView* view)
    {
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    ++paints;
                return false;
            }
        } counter;
        view->viewport()->installEventFilter(&counter);
        view->viewport()->update();
        const bool seen = QTest::qWaitFor([&] { return counter.paints > 0; }, 60000);
        view->viewport()->removeEventFilter(&counter);
        return seen && app_test::postedEventsDelivered();
    }

    static int differingPixels(const QImage& a, const QImage& b)
    {
        if (a.size() != b.size())
            return a.width() * a.height();
        const QImage x = a.convertToFormat(QImage::Format_ARGB32);
        const QImage y = b.convertToFormat(QImage::Format_ARGB32);
        int count = 0;
        for (int row = 0; row < x.height(); ++row) {
            const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
            const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
            for (int col = 0; col < x.width(); ++col)
                count += p[col] != q[col] ? 1 : 0;
        }
        return count;
    }

private slots:
    void initTestCase()
    {
        app_test::quietPlatformNoise();
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(app_test::showMainWindowInEnglish(QRect(0, 0, 1440, 900)));
        window()->activateWindow();
        QApplication::setActiveWindow(window());
        // The question comes from more than three objects on, so a small array asks it.
        ternvale::AppIni_Set("UI", "WarnArrayShapeNum", 3);
    }

    // The copies reach far beyond the view, so the canvas layer grows well past the window.
    void theViewShowsOnlyTheObjectsAfterAnAgreedArray()
    {
        DocSceneHandle scene = window()->currentDoc();
        QVERIFY(!scene.isNull());
        QGraphicsView* view = scene->views().front();
        press(Tool_Text);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(0, 20)));
        QTRY_COMPARE(int(scene->linkedDoc()->getShapeList().size()), 1);
        press(Tool_Pick);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(45, -45)));
        QWidget* keys = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : view->viewport();
        QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
        QTRY_COMPARE(int(scene->linkedDoc()->getSelectedShapes().size()), 1);
        // The view shows the text before the array: its picture is in the layer's cache.
        QVERIFY(painted(view));

        QStringList seen;
        QTimer answer;
        answer.setInterval(20);
        QPointer<QDialog> last;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || dialog == last)
                return;
            last = dialog;
            seen << dialog->metaObject()->className();
            if (seen.last() == "ArrayRectangleDialog") {
                typeInto(dialog, "edit_rect_horCount", "2");
                typeInto(dialog, "edit_rect_verCount", "2");
                typeInto(dialog, "edit_rect_horSpace", "1000");
                typeInto(dialog, "edit_rect_verSpace", "1000");
                QTest::mouseClick(dialog->findChild<QPushButton*>("btn_ok"), Qt::LeftButton);
            } else if (auto* box = qobject_cast<CMessageBox*>(dialog)) {
                QTest::mouseClick(box->findChild<QPushButton*>("btn_yes"), Qt::LeftButton);
            } else {
                dialog->reject();
            }
        });
        answer.start();
        press(ACT_ARRAY_RECT);
        QTRY_COMPARE(int(scene->linkedDoc()->getShapeList().size()), 4);
        answer.stop();
        QCOMPARE(seen, (QStringList{"ArrayRectangleDialog", "CMessageBox"}));
        // What the view shows after the array: painted from the cache it kept.
        QVERIFY(painted(view));

        const QImage shown = view->viewport()->grab().toImage();
        CanvasLayerItem* layer = nullptr;
        for (QGraphicsItem* item : scene->items())
            if (item->type() == QGraphicsItem::UserType + 101)
                layer = static_cast<CanvasLayerItem*>(item);
        QVERIFY(layer != nullptr);
        layer->invalidateAll();
        const QImage fresh = view->viewport()->grab().toImage();
        const QString folder = QStringLiteral(APP_SCREENS_DIR);
        QDir().mkpath(folder);
        shown.save(folder + "/arrayRepaint_shown.png");
        fresh.save(folder + "/arrayRepaint_fresh.png");
        QCOMPARE(differingPixels(shown, fresh), 0);
    }
};

APP_TEST_MAIN(ArrayRepaintTest)
#include "arrayRepaintTest.moc"
