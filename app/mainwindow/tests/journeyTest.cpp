// A first day without a USB board, through the real main window and nothing but mouse clicks
// and keys: the connect button opens the device finder, the user picks the virtual card, draws
// a rectangle (from the Paint menu) and a text with the draw tools, types a total of fifty
// pieces, presses F2, watches the progress and the counters and stops; then the red-light
// preview runs until stopped and counts nothing. Every step is saved as a screenshot, in
// English and in Chinese. Message boxes go through the application's answer front end, which
// answers them as a user would.
#include "devicestore/DevItemWidget.h"
#include "devicestore/DeviceStatus.h"
#include "devicestore/FindDevice.h"
#include "editor/DocScene.h"
#include "editor/DocView.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/MesObject.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/postedEvents.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "markpanel/MarkStatusDlg.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ObjListDock.h"
#include "mainwindow/tests/byHand.h"
#include "mainwindow/tests/pointerDrag.h"
#include "mainwindow/tests/windowTestSupport.h"
#include "mainwindow/StatusDock.h"
#include "widgets/CAction.h"
#include "widgets/MenuButton.h"
#include "widgets/tests/scriptedMessages.h"

#include "boardsim/boardSim.h"
#include "boardsim/loopback.h"
#include "boardsim/simCard.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovParamMgr.h"
#include "transfer/udpTransfer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <memory>

using app_test::totalMarkCount;

namespace {

constexpr uint16_t kStateQuery = 0xAA05;  // the state a V7 card reports, with its mark counter

// Runs `step` on every modal dialog of class D that becomes active while the guard lives, once
// per dialog, from the dialog's own event loop.
class ModalStep {
public:
    explicit ModalStep(std::function<bool(QDialog*)> step) : m_step(std::move(step))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || m_busy || dialog == m_done)
                return;
            m_busy = true;
            if (m_step(dialog))
                m_done = dialog;
            m_busy = false;
        });
        m_timer.start();
    }

private:
    std::function<bool(QDialog*)> m_step;
    QTimer m_timer;
    QPointer<QDialog> m_done;
    bool m_busy = false;
};

}  // namespace

class JourneyTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    QString m_suffix;
    QStringList m_failures;
    // The card's own state and answers, behind the simulator's network face.
    std::unique_ptr<boardsim::SimCard> m_cardState;
    std::unique_ptr<boardsim::BoardSim> m_card;

    MainWindow* window() const { return MainWindow::instance(); }

    // The window as the user sees it: what the last step set going (the layouts of rows it
    // showed) is handled first, as it is before the window paints.
    void shot(QWidget* widget, const QString& step)
    {
        QCoreApplication::sendPostedEvents();
        const QString folder = QStringLiteral(APP_SCREENS_DIR);
        QDir().mkpath(folder);
        if (!widget->grab().save(folder + "/journey_" + step + m_suffix + ".png"))
            m_failures << "screenshot " + step;
    }

    // The parts count the status panel shows.
    QString partsShown() const
    {
        auto* parts = window()->statusDock()->findChild<QLineEdit*>(QStringLiteral("edit_Part"));
        return parts != nullptr ? parts->text() : QString();
    }

    // Picks a draw tool from its button, or from the menu of the button that holds it.
    void chooseTool(int tool)
    {
        by_hand::chooseTool(window(), tool);
    }

    // The device has ended its job and the window has taken in all it reported. The stop's own
    // "stopped" comes at the click, while the job's thread still ends its run on the card (and
    // may count a piece the card finished meanwhile); the controller reads idle only once that
    // thread has done, after its last status update. On the network, the card has then answered
    // two more state queries of the heartbeat, which counts what the card finished and reports
    // it before it asks again: a piece the card ran after the stop would have been counted.
    bool jobEndedAndTakenIn(const std::shared_ptr<QovDev>& dev, bool network)
    {
        if (!QTest::qWaitFor([&] { return dev->getMarkStateData().markState == kMarkIdle; }, 60000))
            return false;
        if (network) {
            const int queries = m_cardState->count(kStateQuery);
            if (!QTest::qWaitFor([&] { return m_cardState->count(kStateQuery) >= queries + 2; }, 60000))
                return false;
        }
        return app_test::postedEventsDelivered();
    }

    QListWidget* objectList() const
    {
        return window()->objListDock()->findChild<QListWidget*>(QStringLiteral("list_objList"));
    }

    // The user empties the document as anyone does: the select tool, a click on an empty spot
    // of the canvas (which takes the keys), Ctrl+A, then Backspace, the delete key of the
    // shortcut table.
    void emptyTheDocumentByKeys()
    {
        if (window()->currentDoc().isNull())
            return;
        by_hand::emptyTheDocument(window());
        QTRY_COMPARE(objectList()->count(), 0);
    }

private slots:
    void initTestCase()
    {
        app_test::quietPlatformNoise();
        QVERIFY(app_test::usePrivateHome(m_home));
        CApp::create_instance();
        QVERIFY(CApp::instance()->m_client != nullptr);
        QVERIFY(app_test::showMainWindowInEnglish(QRect(0, 0, 1440, 900)));
        window()->activateWindow();
        QApplication::setActiveWindow(window());
    }

private:
    // The journey in each language, to the virtual card or to a card the network search finds.
    static void languages()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << "tr_en";
        QTest::newRow("Chinese") << "tr_chs";
    }

    void attachACardAndMark(bool network)
    {
        QFETCH(QString, language);
        CUiPropertyObj::setCurrentLanguage(language);
        m_suffix = QString(network ? "_network" : "_virtual") + (language == "tr_chs" ? "_zh_CN" : "");
        m_failures.clear();

        // The simulator answers the network search on loopback only.
        std::unique_ptr<boardsim::BoardSim>& card = m_card;
        if (network) {
            boardsim::BoardSim::Config config;
            config.ip = "127.0.0.2";
            config.broadcastIP = "127.255.255.255";
            config.netmask = "255.0.0.0";
            config.mac = "02-aa-bb-cc-dd-29";
            card = std::make_unique<boardsim::BoardSim>(config);
            m_cardState = std::make_unique<boardsim::SimCard>(true);
            m_cardState->attach(*card);
            // A scanner takes its time over a piece; a stop can come between two.
            m_cardState->setPieceTime(std::chrono::milliseconds(250));
            QVERIFY(card->begin());
            boardsim::useLoopbackNetwork(card->port());
        } else {
            boardsim::useLoopbackNetwork(1);
        }

        ScriptedMessages answers({1, 1, 1, 1});
        QTimer watchdog;
        connect(&watchdog, &QTimer::timeout, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_failures << QStringLiteral("%1 left open").arg(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        watchdog.start(90000);

        // 1. No board: the panel offers the connect button.
        auto* status = window()->deviceStatus();
        auto* connectButton = status->findChild<QPushButton*>(QStringLiteral("btnConnect"));
        QVERIFY(connectButton != nullptr);
        QTRY_VERIFY(connectButton->isVisible());
        QVERIFY(connectButton->isEnabled());
        shot(window(), "1_start");

        // 2. The finder lists the virtual card and the cards the network search found; the user
        // picks one with a click and Return, then closes the finder with Escape.
        const QString wanted = network ? QStringLiteral("127.0.0.2")
                                       : QCoreApplication::translate("DevItemWidget", "Virtual card");
        QStringList listed;
        bool picked = false;
        {
            ModalStep step([&](QDialog* dialog) {
                auto* finder = qobject_cast<FindDevice*>(dialog);
                if (finder == nullptr)
                    return false;
                auto* list = finder->findChild<QListWidget*>(QStringLiteral("listDev"));
                QListWidgetItem* row = nullptr;
                listed.clear();
                for (int i = 0; i < list->count(); ++i) {
                    auto* label = list->itemWidget(list->item(i))->findChild<QLabel*>(QStringLiteral("label"));
                    listed << label->text();
                    if (label->text().contains(wanted))
                        row = list->item(i);
                }
                if (row == nullptr)
                    return false;
                shot(finder, "2_finder");
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
                QTest::keyClick(list, Qt::Key_Return);
                picked = true;
                QTest::keyClick(finder, Qt::Key_Escape);
                return true;
            });
            QTest::mouseClick(connectButton, Qt::LeftButton);
        }
        QVERIFY2(picked, qPrintable(listed.join(" | ")));
        QVERIFY2(!answers.asked().isEmpty(), "the finder asked nothing before connecting");
        const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
        QVERIFY(dev != nullptr && dev->isValid());
        QTRY_VERIFY_WITH_TIMEOUT(!connectButton->isVisible(), 60000);
        shot(window(), "3_linked");

        // 3. A rectangle and a text, drawn with the draw tools.
        DocSceneHandle scene = window()->currentDoc();
        QVERIFY(!scene.isNull());
        QGraphicsView* view = scene->views().front();
        std::shared_ptr<QovDoc> doc = scene->linkedDoc();
        QVERIFY(doc->getShapeList().empty());
        // The object list shows what the document holds: nothing of an earlier journey.
        QCOMPARE(objectList()->count(), 0);
        QAction* rectangleEntry = nullptr;
        QAction* textEntry = nullptr;
        QToolButton* rectangleTool = by_hand::drawToolButton(window(), Tool_Rect, &rectangleEntry);
        QToolButton* textTool = by_hand::drawToolButton(window(), Tool_Text, &textEntry);
        QVERIFY(rectangleTool != nullptr && textTool != nullptr && textEntry == nullptr);
        if (rectangleEntry != nullptr)
            by_hand::pickFromMenu(rectangleTool, rectangleEntry);
        else
            QTest::mouseClick(rectangleTool, Qt::LeftButton);
        app_test::dragOn(view, {-20, -12}, {15, 10});
        QTRY_COMPARE(doc->getShapeList().size(), size_t(1));
        QTest::mouseClick(textTool, Qt::LeftButton);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(QPointF(0, 20)));
        QTRY_COMPARE(doc->getShapeList().size(), size_t(2));
        shot(window(), "4_drawn");

        // 4. Fifty pieces typed into the status bar's total, F2: the progress shows while the
        // counters advance, Stop stops.
        auto* pieces = window()->statusDock()->findChild<QLineEdit*>(QStringLiteral("edit_Count"));
        QVERIFY(pieces != nullptr);
        QTest::mouseDClick(pieces, Qt::LeftButton);
        pieces->selectAll();
        QTest::keyClicks(pieces, QStringLiteral("50"));
        QTest::keyClick(pieces, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(QovParamMgr::instance()->getQovParam(0).ctrlData.markCount, 50, 15000);
        const int totalBefore = totalMarkCount();
        const int blocksBefore = network ? card->dataBlockCount() : 0;
        const QString partsBefore = partsShown();
        bool progressShown = false;
        bool advanced = false;
        {
            ModalStep step([&](QDialog* dialog) {
                auto* progress = qobject_cast<MarkStatusDlg*>(dialog);
                if (progress == nullptr)
                    return false;
                progressShown = true;
                // Two pieces at least, so the stop comes well after the start.
                if (partsShown().toInt() < partsBefore.toInt() + 2 || totalMarkCount() < totalBefore + 2)
                    return false;
                advanced = true;
                shot(window(), "5_marking");
                shot(progress, "5_progress");
                QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("btn_stop")), Qt::LeftButton);
                return true;
            });
            window()->activateWindow();
            QTest::keyClick(window(), Qt::Key_F2);
        }
        QVERIFY(progressShown);
        QVERIFY(advanced);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Stopped well before the fifty: once the job has ended (on a loaded machine that can
        // take a while after the click), nothing counts on.
        QVERIFY(jobEndedAndTakenIn(dev, network));
        QVERIFY2(dev->getMarkStateData().markedCount < 50, "the job ran to its end: Stop was lost");
        const int totalAfterStop = totalMarkCount();
        const QString partsAfterStop = partsShown();
        const int blocksAfterStop = network ? card->dataBlockCount() : 0;
        const int cardCountAfterStop = network ? m_cardState->counter() : 0;
        // A virtual card counts only in its job's thread, which has ended. A card on the network
        // could still run what it holds: two more state queries answered, and what they reported
        // taken in, show whether it did.
        QVERIFY(jobEndedAndTakenIn(dev, network));
        QCOMPARE(totalMarkCount(), totalAfterStop);
        QCOMPARE(partsShown(), partsAfterStop);
        // The card on the network received the pieces' data, and nothing since the stop.
        if (network) {
            QVERIFY2(blocksAfterStop > blocksBefore, qPrintable(QString::number(blocksAfterStop)));
            QCOMPARE(card->dataBlockCount(), blocksAfterStop);
            QCOMPARE(int(m_cardState->counter()), cardCountAfterStop);
        }
        shot(window(), "6_stopped");

        // 5. The red-light preview runs until stopped and counts nothing.
        auto* preview = window()->markPanel()->findChild<QPushButton*>(QStringLiteral("btn_RedRight"));
        QVERIFY(preview != nullptr);
        bool previewShown = false;
        {
            ModalStep step([&](QDialog* dialog) {
                auto* progress = qobject_cast<MarkStatusDlg*>(dialog);
                if (progress == nullptr)
                    return false;
                previewShown = true;
                // The preview is under way on the device before it is shown.
                if (!QTest::qWaitFor([&] { return dev->getMarkStateData().markState == kMarkRedLight; }, 60000))
                    m_failures << QStringLiteral("the preview never ran");
                shot(window(), "7_preview");
                QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("btn_stop")), Qt::LeftButton);
                return true;
            });
            QTest::mouseClick(preview, Qt::LeftButton);
        }
        QVERIFY(previewShown);
        QVERIFY(jobEndedAndTakenIn(dev, network));
        QCOMPARE(totalMarkCount(), totalAfterStop);
        QCOMPARE(partsShown(), partsAfterStop);
        QVERIFY2(m_failures.isEmpty(), qPrintable(m_failures.join(" | ")));
    }

private slots:
    void aUserWithoutABoardAttachesTheVirtualCardAndMarks_data() { languages(); }
    void aUserWithoutABoardAttachesTheVirtualCardAndMarks() { attachACardAndMark(false); }

    void aUserWithoutABoardAttachesANetworkCardAndMarks_data() { languages(); }
    void aUserWithoutABoardAttachesANetworkCardAndMarks() { attachACardAndMark(true); }

    // The user empties the document and unplugs for the next journey.
    void cleanup()
    {
        emptyTheDocumentByKeys();
        QovDevMgr::instance()->reset();
        emit CApp::instance()->m_mesObject->signal_devLink(DevPar(), false);
        auto* connectButton = window()->deviceStatus()->findChild<QPushButton*>(QStringLiteral("btnConnect"));
        QTRY_VERIFY(connectButton->isVisible());
        m_card.reset();
        m_cardState.reset();
    }
};

APP_TEST_MAIN(JourneyTest)
#include "journeyTest.moc"
