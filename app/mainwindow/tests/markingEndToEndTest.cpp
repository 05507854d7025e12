// The whole road a user takes, through the real main window offscreen: draw a rectangle with the
// creation tool, give it pen 2 in the marking settings, press Mark with a card on the board
// simulator attached. The card must receive the rectangle at pen 2's values, the progress window
// must follow the job and the totals must count the piece. A pen saved in the pen manager
// reaches the objects drawn with it, and synchronising the marking settings with the pen
// library leaves the canvas and the object list with one selection.
#include "editor/DocView.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/simulatedCard.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/tests/pointerDrag.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "mainwindow/MainAct.h"
#include "mainwindow/TopEditTool.h"
#include "pen/CPenMgrDock.h"
#include "pen/MarkSet.h"
#include "widgets/CAction.h"
#include "widgets/MenuButton.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"

#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using app_test::CardLine;
using app_test::SimulatedCard;
using app_test::dragOn;
using app_test::totalMarkCount;

class MarkingEndToEndTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    std::unique_ptr<SimulatedCard> m_card;

    MainWindow* window() const { return MainWindow::instance(); }

    // The ≡ menu's entry (in any of its submenus) that sends the command id.
    static QAction* mainMenuEntry(QMenu* menu, int id)
    {
        for (QAction* action : menu->actions()) {
            if (action->menu() != nullptr) {
                if (QAction* inner = mainMenuEntry(action->menu(), id))
                    return inner;
                continue;
            }
            auto* carrier = qobject_cast<CAction*>(action);
            if (carrier != nullptr && carrier->isValueValid() && carrier->getValue().toInt() == id)
                return action;
        }
        return nullptr;
    }

    // A rectangle drawn with the creation tool; it is selected afterwards.
    std::shared_ptr<ShapeEntity> drawRectangle(QPointF from, QPointF to)
    {
        DocSceneHandle scene = window()->currentDoc();
        std::shared_ptr<QovDoc> doc = scene->linkedDoc();
        const size_t before = doc->getShapeList().size();
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Rect);
        dragOn(scene->views().front(), from, to);
        if (doc->getShapeList().size() != before + 1)
            return nullptr;
        return doc->getShapeList().back();
    }

    static int intValue(const std::shared_ptr<ShapeEntity>& shape, const char* key)
    {
        int value = -1;
        shape->property.get(key, value);
        return value;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(CApp::instance()->m_client != nullptr);
        m_card = std::make_unique<SimulatedCard>();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
        MainWindow* w = window();
        w->setMainGeometry(QRect(60, 40, 1280, 800));
        w->initialize();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }

    void cleanupTestCase() { m_card.reset(); }

    void aDrawnRectangleIsMarkedAtItsPen()
    {
        DocSceneHandle scene = window()->currentDoc();
        QVERIFY(!scene.isNull());
        QVERIFY(scene->views().size() == 1);
        QGraphicsView* view = scene->views().front();
        std::shared_ptr<QovDoc> doc = scene->linkedDoc();
        QVERIFY(doc != nullptr);
        QVERIFY(doc->getShapeList().empty());

        // Pens 0 and 2 at clearly different speeds, so the lines on the card tell them apart.
        QovPenArray pens = doc->getQovPenArray();
        pens[0].runSpeed = 2000;
        pens[2].runSpeed = 250;
        doc->setQovPenArray(pens);

        // The rectangle tool, a drag across the middle of the field.
        DrawToolInteractive::instance()->setCurrentToolType(Tool_Rect);
        view->centerOn(0, 0);
        dragOn(view, {-10, -8}, {12, 9});
        QCOMPARE(DrawToolInteractive::instance()->currentToolType(), Tool_Pick);
        const ShapeList shapes = doc->getShapeList();
        QCOMPARE(shapes.size(), size_t(1));
        const std::shared_ptr<ShapeEntity> rectangle = shapes.front();
        QVERIFY(rectangle->isSelected());
        QVERIFY(rectangle->range.width > 15 && rectangle->range.height > 10);

        // Pen 2 from the marking settings' pen list, with the rectangle selected.
        auto* penList = window()->markSet()->findChild<QComboBox*>(QStringLiteral("comboMaterial"));
        QVERIFY(penList != nullptr);
        penList->setCurrentIndex(2);
        QCOMPARE(int(rectangle->penNo), 2);

        // Mark: the progress window follows the job and closes at its end.
        ScriptedMessages boxes;
        QStringList shown;
        QMetaObject::Connection follow = connect(
            CApp::instance()->m_mesObject, &MesObject::signal_devMarkState, this, [&](DevPar, MarkState, MarkState, QString) {
                if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    if (auto* tip = dialog->findChild<QLabel*>(QStringLiteral("label_tip")))
                        shown << tip->text();
            });
        QTimer watchdog;
        bool stuck = false;
        connect(&watchdog, &QTimer::timeout, [&] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                stuck = true;
                dialog->reject();
            }
        });
        watchdog.start(60000);
        const int countBefore = totalMarkCount();
        m_card->card().clearLog();
        auto* markButton = window()->markPanel()->findChild<MenuButton*>(QStringLiteral("btnMark"));
        QVERIFY(markButton != nullptr);
        QVERIFY(markButton->isEnabled());
        QTest::mouseClick(markButton->mainButton(), Qt::LeftButton);
        disconnect(follow);
        QVERIFY(!stuck);
        QVERIFY2(boxes.asked().isEmpty(), qPrintable(boxes.asked().isEmpty() ? QString() : boxes.asked()[0].text));
        QVERIFY2(shown.contains(QStringLiteral("Marking in progress...")), qPrintable(shown.join(" | ")));
        QTRY_COMPARE_WITH_TIMEOUT(totalMarkCount(), countBefore + 1, 20000);
        const std::vector<CardLine> marked = m_card->lines();
        QVERIFY(!marked.empty());

        // The same rectangle marked through the SDK gives the same lines; given pen 0 (eight
        // times as fast) through the same list, lines of an eighth of the time.
        auto direct = [&] {
            m_card->card().clearLog();
            QovMarkCtrlData ctrl;
            ctrl.bAsyn = false;
            [&] { QCOMPARE(CApp::instance()->m_client->doMark(m_card->dev, ctrl, doc), SdkError(0)); }();
            return m_card->lines();
        };
        QVERIFY(marked == direct());
        penList->setCurrentIndex(0);
        QCOMPARE(int(rectangle->penNo), 0);
        const std::vector<CardLine> fast = direct();
        auto totalTime = [](const std::vector<CardLine>& lines) {
            long long sum = 0;
            for (const CardLine& line : lines)
                sum += line.time;
            return sum;
        };
        QVERIFY2(totalTime(fast) * 4 < totalTime(marked),
                 qPrintable(QString("%1 vs %2").arg(totalTime(fast)).arg(totalTime(marked))));
    }

    // Saved in the pen manager, a pen's power reaches the objects that use it at once, in one
    // undo step with the document's pen; objects of other pens keep theirs.
    void aPenSavedInThePenManagerReachesItsObjects()
    {
        DocSceneHandle scene = window()->currentDoc();
        std::shared_ptr<QovDoc> doc = scene->linkedDoc();
        scene->removeObj(scene->objList());
        auto* penList = window()->markSet()->findChild<QComboBox*>(QStringLiteral("comboMaterial"));
        penList->setCurrentIndex(0);
        const std::shared_ptr<ShapeEntity> first = drawRectangle({-20, -10}, {-5, 5});
        QVERIFY(first != nullptr);
        QCOMPARE(int(first->penNo), 0);
        const std::shared_ptr<ShapeEntity> other = drawRectangle({5, -10}, {20, 5});
        QVERIFY(other != nullptr);
        penList->setCurrentIndex(3);
        QCOMPARE(int(other->penNo), 3);
        const int otherPower = intValue(other, "Power");
        const int power = doc->getQovPenArray()[0].laserPower == 77 ? 76 : 77;
        const int oldPower = intValue(first, "Power");
        QVERIFY(oldPower != power);
        const QovPenParam oldPen = doc->getQovPenArray()[0];

        // ≡ → Advanced → Material parameters; pen 0's row, power typed, Save.
        QAction* entry = mainMenuEntry(window()->topEditTool()->mainMenu(), ACT_CFG_MATERIAL);
        QVERIFY(entry != nullptr);
        entry->trigger();
        CPenMgrDock* pens = window()->penMgrWidget();
        QTRY_VERIFY(pens->isVisible());
        auto* table = pens->findChild<QTableWidget*>(QStringLiteral("tabWgt_penTable"));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 1)).center());
        QCOMPARE(pens->currentPenIndex(), 0);
        auto* powerBox = pens->findChild<QSpinBox*>(QStringLiteral("spinBox_power"));
        QVERIFY(powerBox != nullptr && powerBox->isVisible());
        powerBox->setFocus();
        powerBox->selectAll();
        QTest::keyClicks(powerBox, QString::number(power));
        QTest::keyClick(powerBox, Qt::Key_Return);
        QTest::mouseClick(pens->findChild<QPushButton*>(QStringLiteral("pushButton")), Qt::LeftButton);
        QTRY_VERIFY(!pens->isVisible());
        QCOMPARE(QovParamMgr::instance()->getQovParam(0).penPars[0].laserPower, power);

        QCOMPARE(doc->getQovPenArray()[0].laserPower, power);
        QCOMPARE(intValue(first, "Power"), power);
        QCOMPARE(intValue(other, "Power"), otherPower);
        QCOMPARE(window()->markSet()->docPens()[0].laserPower, power);

        // One step back: the object and the document's pen as before.
        window()->activateWindow();
        scene->undo();
        QCOMPARE(intValue(doc->getShapeList().front(), "Power"), oldPower);
        QCOMPARE(doc->getQovPenArray()[0].laserPower, oldPen.laserPower);
        QCOMPARE(doc->getShapeList().size(), size_t(2));
    }

    // The marking settings' synchronisation deselects the objects on the canvas and in the list.
    void synchronisingThePenLibraryLeavesOneSelection()
    {
        DocSceneHandle scene = window()->currentDoc();
        std::shared_ptr<QovDoc> doc = scene->linkedDoc();
        scene->removeObj(scene->objList());
        const std::shared_ptr<ShapeEntity> drawn = drawRectangle({-10, -10}, {10, 10});
        QVERIFY(drawn != nullptr);
        QVERIFY(drawn->isSelected());
        auto* list = window()->findChild<QListWidget*>(QStringLiteral("list_objList"));
        QVERIFY(list != nullptr);
        QTRY_COMPARE(list->selectedItems().size(), 1);

        auto* sync = window()->markSet()->findChild<QPushButton*>(QStringLiteral("restButton"));
        QVERIFY(sync != nullptr);
        QTest::mouseClick(sync, Qt::LeftButton);
        QVERIFY(doc->getSelectedShapes().empty());
        QTRY_VERIFY(list->selectedItems().isEmpty());
    }
};

APP_TEST_MAIN(MarkingEndToEndTest)

#include "markingEndToEndTest.moc"
