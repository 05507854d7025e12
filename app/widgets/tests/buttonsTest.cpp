// The library's buttons: value stepping, long press, the output-port menu, pointer tracking and
// the split button with its drop-down menu.
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/postedEvents.h"

#include "popupAnswer.h"
#include "widgets/CGpoRadioButton.h"
#include "widgets/CLongPressButton.h"
#include "widgets/CMouseTrackingToolButton.h"
#include "widgets/CTextButton.h"
#include "widgets/MenuButton.h"

#include <QElapsedTimer>
#include <QPushButton>
#include <QSignalSpy>

class ButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void textButtonSteps_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QVariant>("start");
        QTest::addColumn<QStringList>("textsAfterClicks");
        const QVariantList abc{1, 2, 3};
        QTest::newRow("steps in order") << abc << QVariant(1) << QStringList{"t2", "t3", "t1"};
        QTest::newRow("after the last comes the first") << abc << QVariant(3) << QStringList{"t1", "t2"};
        // Stepping always leaves from the first entry carrying the current value, so the entry
        // after the second copy of 1 is never reached.
        QTest::newRow("duplicate values") << QVariantList{1, 2, 1, 3} << QVariant(1)
                                          << QStringList{"t2", "t3", "t2", "t3"};
        QTest::newRow("no current value: clicks do nothing") << abc << QVariant() << QStringList{"", ""};
        QTest::newRow("a value no entry carries is not taken") << abc << QVariant(9) << QStringList{""};
    }
    void textButtonSteps()
    {
        QFETCH(QVariantList, values);
        QFETCH(QVariant, start);
        QFETCH(QStringList, textsAfterClicks);
        CTextButton button;
        for (int i = 0; i < values.size(); ++i)
            button.insert(values[i], QString("t%1").arg(i + 1).toUtf8().constData());
        button.setCurrentValue(start);
        for (const QString& expected : textsAfterClicks) {
            QTest::mouseClick(&button, Qt::LeftButton);
            QCOMPARE(button.text(), expected);
        }
    }

    void textButtonClearForgetsTheValue()
    {
        CTextButton button;
        button.insert(QVariant("a"), L"Ä wide");
        button.setCurrentValue("a");
        QCOMPARE(button.text(), QString::fromUtf8("Ä wide"));
        QCOMPARE(button.getCurrentValue(), QVariant("a"));
        button.clear();
        QVERIFY(!button.getCurrentValue().isValid());
        QTest::mouseClick(&button, Qt::LeftButton);  // nothing to step through
    }

    // A press released before the hold time is a click; one held past it is a long press,
    // reported when the hold time ends and again at the release.
    void longPress_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("longPress");
        QTest::newRow("released after 200 ms") << 200 << false;
        QTest::newRow("held for 400 ms") << 400 << true;
    }
    void longPress()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, longPress);
        // A press shorter than the hold time can be judged only when the machine released it in
        // time: a hold timer fires no earlier than its time, but a thread that runs late may take
        // the release after it. Such a press is tried again on a new button (a fault that ends the
        // hold early fails the first press that was released in time).
        constexpr int kTries = 20;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            CLongPressButton button;
            QCOMPARE(button.holdTime(), 300);
            QSignalSpy longPressed(&button, &CLongPressButton::signal_leftLongPressed);
            QSignalSpy longReleased(&button, &CLongPressButton::signal_leftLongRelease);
            QSignalSpy clicked(&button, &CLongPressButton::signal_leftClicked);
            QSignalSpy toolkitClicked(&button, &QAbstractButton::clicked);

            QElapsedTimer held;
            held.start();
            QTest::mousePress(&button, Qt::LeftButton);
            // Held on until the hold time has ended (its timer has fired; a loaded machine may run
            // it late), or released before.
            if (longPress) {
                app_test::TimerTurn heldPastTheHoldTime(heldMs);
                QVERIFY(heldPastTheHoldTime.passed());
            } else {
                QTest::qWait(heldMs);
            }
            if (!longPress && held.elapsed() >= button.holdTime()) {
                QTest::mouseRelease(&button, Qt::LeftButton);
                continue;
            }
            QCOMPARE(longPressed.count(), longPress ? 1 : 0);
            QCOMPARE(longReleased.count() + clicked.count(), 0);
            QTest::mouseRelease(&button, Qt::LeftButton);

            QCOMPARE(longPressed.count(), longPress ? 1 : 0);
            QCOMPARE(longReleased.count(), longPress ? 1 : 0);
            QCOMPARE(clicked.count(), longPress ? 0 : 1);
            QCOMPARE(toolkitClicked.count(), 1);  // the toolkit's click follows a long press too
            return;
        }
        QSKIP("the machine stalled past the hold time at every try; a short press cannot be judged");
    }

    void longPressIgnoresOtherButtons()
    {
        CLongPressButton button;
        button.setHoldTime(20);
        QSignalSpy longPressed(&button, &CLongPressButton::signal_leftLongPressed);
        QSignalSpy longReleased(&button, &CLongPressButton::signal_leftLongRelease);
        QSignalSpy clicked(&button, &CLongPressButton::signal_leftClicked);
        QTest::mousePress(&button, Qt::RightButton);
        // Held past the hold time: a hold timer the press started has fired by then.
        app_test::TimerTurn heldPastTheHoldTime(3 * button.holdTime());
        QVERIFY(heldPastTheHoldTime.passed());
        QTest::mouseRelease(&button, Qt::RightButton);
        QCOMPARE(longPressed.count() + longReleased.count() + clicked.count(), 0);
    }

    void gpoMenu_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("open");
        QTest::newRow("Open") << "Open" << 1;
        QTest::newRow("Close") << "Close" << 0;
        QTest::newRow("menu dismissed") << "" << -1;
    }
    void gpoMenu()
    {
        QFETCH(QString, entry);
        QFETCH(int, open);
        CGpoRadioButton button;
        button.setProperty("index", 3);
        QSignalSpy actions(&button, &CGpoRadioButton::signal_action);
        PopupAnswer answer(entry);
        QTest::mouseClick(&button, Qt::RightButton);
        QVERIFY(answer.opened);
        QCOMPARE(answer.seenEntries, (QStringList{"Open", "Close"}));
        if (open < 0) {
            QCOMPARE(actions.count(), 0);
        } else {
            QCOMPARE(actions.count(), 1);
            QCOMPARE(actions[0], (QVariantList{3, open}));
        }
        QVERIFY(!button.isChecked());
    }

    void gpoClicksNeverToggle()
    {
        CGpoRadioButton button;
        button.setProperty("index", 3);
        QSignalSpy actions(&button, &CGpoRadioButton::signal_action);
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(!button.isChecked());
        button.setChecked(true);  // the owner switches it in code
        QTest::mouseClick(&button, Qt::LeftButton);
        QVERIFY(button.isChecked());
        QCOMPARE(actions.count(), 0);

        CGpoRadioButton unnumbered;  // without "index" no menu is offered
        PopupAnswer answer("");
        QTest::mouseClick(&unnumbered, Qt::RightButton);
        QVERIFY(!answer.opened);
    }

    void toolButtonReportsThePointer()
    {
        CMouseTrackingToolButton button;
        QSignalSpy tracking(&button, &CMouseTrackingToolButton::signal_mouseTracking);
        QEvent enter(QEvent::Enter);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&button, &enter);
        QApplication::sendEvent(&button, &leave);
        QCOMPARE(tracking.count(), 2);
        QCOMPARE(tracking[0][0].toBool(), true);
        QCOMPARE(tracking[1][0].toBool(), false);
    }

    void menuButtonMainClickAndText()
    {
        MenuButton button;
        QSignalSpy mainClicks(&button, &MenuButton::signal_mainclick);
        button.setText("Mark");
        QCOMPARE(button.property("text").toString(), QString("Mark"));
        QCOMPARE(button.mainButton()->text(), QString("Mark"));
        QTest::mouseClick(button.mainButton(), Qt::LeftButton);
        QCOMPARE(mainClicks.count(), 1);
        button.setMenuWidth(30);
        QCOMPARE(button.menuButton()->minimumWidth(), 30);
    }

    // The arrow button is hidden from construction on; the owner can show it, and the menu then
    // opens above it, right-aligned with it.
    void menuButtonArrowCanBeShown()
    {
        QWidget window;
        window.setGeometry(200, 300, 300, 100);
        auto* button = new MenuButton(&window);
        button->setGeometry(20, 40, 151, 40);
        QAction continuous("Continuous");
        QSignalSpy triggered(&continuous, &QAction::triggered);
        button->addMenuAction(&continuous);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!button->isMenuButtonVisible());
        QVERIFY(!button->menuButton()->isVisible());

        button->setMenuButtonVisible(true);
        QVERIFY(button->isMenuButtonVisible());
        QVERIFY(button->menuButton()->isVisible());
        PopupAnswer answer("Continuous");
        QTest::mouseClick(button->menuButton(), Qt::LeftButton);
        QVERIFY(answer.opened);
        QCOMPARE(triggered.count(), 1);
        const QRect arrow(button->menuButton()->mapToGlobal(QPoint(0, 0)), button->menuButton()->size());
        QCOMPARE(answer.geometry.right(), arrow.right());
        QCOMPARE(answer.geometry.bottom() + 1, arrow.top());

        button->setMenuButtonVisible(false);
        QVERIFY(!button->menuButton()->isVisible());
    }
};

APP_TEST_MAIN(ButtonsTest)
#include "buttonsTest.moc"
