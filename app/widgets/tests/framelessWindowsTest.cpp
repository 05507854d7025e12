// Frameless windows: the main window's title bar (title from the OEM settings, buttons and
// drags reported to its host, the maximise toggle and its button class), the dialog dragged by
// its title strip, and the window resized by its bottom and right edges that asks before it
// closes. Screenshots of the three.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"

#include "foundation/iniConfig.h"
#include "widgets/AppTitleWidget.h"
#include "widgets/CTitleBarDialog.h"
#include "widgets/XWidget.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QFile>
#include <QFormLayout>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QHoverEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// The title bar looks for its main window on a timer once it is built; it has found it when its
// row takes its spacing (none before). A fixed wait could end before the timer fired. The
// relayout that spacing asks for is done before the test reads where the title lies.
bool titleSetUp(AppTitleWidget* title)
{
    auto* row = title->findChild<QHBoxLayout*>("horizontalLayout");
    // A missing row gives false at once, without waiting. Otherwise the wait keeps processing
    // events, so the title's timer can fire, and gives false if the spacing is still 0 when it
    // runs out.
    if (row == nullptr || !QTest::qWaitFor([row] { return row->spacing() > 0; }))
        return false;
    QCoreApplication::sendPostedEvents();
    return true;
}

// Delivers one hand-made mouse event. The button argument is the one that caused the event and
// held is the state after it: a press names its button in both, a move passes NoButton plus what
// is held, and a release passes its button with nothing held.
void sendMouse(QWidget* target, QEvent::Type type, const QPoint& local, Qt::MouseButton button,
               Qt::MouseButtons held)
{
    // The global position is worked out from where the target stands at this moment, so a caller
    // whose window moves during a drag must compute a fresh local point for each event.
    QMouseEvent event(type, local, target->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QCoreApplication::processEvents();
}

// A host that does what the main window's client area does with the title bar's reports.
class RecordingHost : public IAppTitleContainer {
public:
    explicit RecordingHost(QWidget* window) : m_window(window) {}
    void OnTitleButtonClicked(TITLEBAR_BUTTON button) override
    {
        // The code is recorded before the window changes state, so the list keeps the order of the
        // reports. Minimise and close are recorded only, which leaves the window open for further
        // clicks.
        buttons << button;
        if (button == TITLEBAR_MAX)
            m_window->showMaximized();
        else if (button == TITLEBAR_RESTORE)
            m_window->showNormal();
    }
    // The window is not moved here, so the title stays where it was and a test can reckon the
    // expected positions from the frame corner it read before the press.
    void OnTitleMouseDrag(const QPoint& pos) override { drags << pos; }

    QList<int> buttons;
    QList<QPoint> drags;

private:
    QWidget* m_window;
};

// A main window whose caption is the title bar, as the frameless main window has it.
struct FramelessMain {
    QMainWindow window;
    AppTitleWidget* title = nullptr;
    RecordingHost host{&window};

    FramelessMain()
    {
        // The flags are changed before the window is shown, because Qt hides a visible window when
        // its flags change.
        window.setWindowFlags(window.windowFlags() | Qt::FramelessWindowHint);
        auto* central = new QWidget;
        auto* layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
        title = new AppTitleWidget(central);
        title->setObjectName("app_title_widget");
        title->SetContainer(&host);
        layout->addWidget(title);
        auto* canvas = new QTextEdit;
        canvas->setPlainText("Job: nameplate_0042.qazt\nObjects: 12\nPens: 3");
        layout->addWidget(canvas);
        // The main window takes ownership of the central widget, and with it the title and the
        // canvas. The title pointer is therefore valid only as long as the window lives.
        window.setCentralWidget(central);
        window.setGeometry(100, 80, 640, 400);
        window.show();
        // The window must be shown and the title must have found it before a test reads positions
        // or clicks a button.
        QVERIFY(titleSetUp(title));
    }
    QPushButton* button(const char* name) { return title->findChild<QPushButton*>(name); }
    QLabel* titleLabel() { return title->findChild<QLabel*>("lblTitle"); }
    QPoint titlePoint() { return titleLabel()->geometry().center(); }
};

}  // namespace

// Qt Test runs these slots in the order they are declared and calls a matching _data slot first
// for the rows that QFETCH reads. The OEM settings file is shared between tests: titleText starts
// each row by removing it and its last row writes nothing, and screenshots removes it when done,
// so neither leaves a title behind.
class FramelessWindowsTest : public QObject {
    Q_OBJECT
private slots:
    // The OEM's own UI title, else the title of the language group, else the product name.
    void titleText_data()
    {
        QTest::addColumn<QString>("uiTitle");
        QTest::addColumn<QString>("languageTitle");
        QTest::addColumn<QString>("expected");
        QTest::newRow("UI group wins") << "Vessari Pro" << "Language title" << "Vessari Pro";
        QTest::newRow("language group") << "" << "Language title" << "Language title";
        QTest::newRow("default") << "" << "" << ternvale::productName();
    }
    void titleText()
    {
        QFETCH(QString, uiTitle);
        QFETCH(QString, languageTitle);
        QFETCH(QString, expected);
        // A key that is present but empty counts as a title: only present keys are written.
        QFile::remove(ternvale::OEMIni_FilePath(true));
        // The removal just above matters between rows: the "language group" row writes only the
        // LANG key, and a "Vessari Pro" left over from the row before would still win.
        if (!uiTitle.isEmpty())
            ternvale::OEMIni_Set("UI", "AppTitle", uiTitle);
        if (!languageTitle.isEmpty())
            ternvale::OEMIni_Set("LANG", "AppTitle", languageTitle);
        // Built only after the settings are written. The text is compared straight after
        // construction, with no events processed in between, so the title has to be read by then.
        AppTitleWidget title;
        QCOMPARE(title.findChild<QLabel*>("lblTitle")->text(), expected);
    }

    void buttonsReportTheirCodes()
    {
        // Both clicks can go to the same window because this host does not act on the minimise or
        // close code.
        FramelessMain main;
        QTest::mouseClick(main.button("btnWinMin"), Qt::LeftButton);
        QTest::mouseClick(main.button("btnWinClose"), Qt::LeftButton);
        QCOMPARE(main.host.buttons, (QList<int>{TITLEBAR_MIN, TITLEBAR_CLOSE}));
    }

    // The toggle asks for the opposite of the window's state, and the button's class follows.
    void maximiseToggle()
    {
        FramelessMain main;
        QPushButton* max = main.button("btnWinMax");
        QCOMPARE(max->property("class").toString(), QString("wbtn_max"));
        // Maximised directly, not through the title bar, so the host's list is still empty and the
        // first double click must produce its first entry.
        main.window.showMaximized();
        // The window system may apply the new state later. The toggle depends on that state, so
        // the double click waits for it.
        QTRY_VERIFY(main.window.isMaximized());

        sendMouse(main.titleLabel(), QEvent::MouseButtonDblClick, main.titlePoint(), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(main.host.buttons, (QList<int>{TITLEBAR_RESTORE}));
        // The class goes with the request just made: wbtn_normal after a restore, wbtn_max after a
        // maximise.
        QCOMPARE(max->property("class").toString(), QString("wbtn_normal"));
        QVERIFY(!main.window.isMaximized());

        sendMouse(main.titleLabel(), QEvent::MouseButtonDblClick, main.titlePoint(), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(main.host.buttons, (QList<int>{TITLEBAR_RESTORE, TITLEBAR_MAX}));
        QCOMPARE(max->property("class").toString(), QString("wbtn_max"));

        // The button must run the same toggle as the double click. The window is maximised again
        // by now, so the third report is another restore.
        QTest::mouseClick(max, Qt::LeftButton);
        QCOMPARE(main.host.buttons.last(), int(TITLEBAR_RESTORE));
        QCOMPARE(max->property("class").toString(), QString("wbtn_normal"));
    }

    // Any button drags; the reported corner keeps the press's offset from the frame corner.
    void titleDrag_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<bool>("moves");
        QTest::newRow("left button") << int(Qt::LeftButton) << false << true;
        QTest::newRow("right button") << int(Qt::RightButton) << false << true;
        QTest::newRow("maximised window stays") << int(Qt::LeftButton) << true << false;
    }
    void titleDrag()
    {
        QFETCH(int, button);
        QFETCH(bool, maximised);
        QFETCH(bool, moves);
        FramelessMain main;
        if (maximised) {
            main.window.showMaximized();
            QTRY_VERIFY(main.window.isMaximized());
        }
        const auto mouseButton = static_cast<Qt::MouseButton>(button);
        // Read before the press, as the base for the expected report. With the frame at (100, 80),
        // a move of (30, 20) must report (130, 100), wherever on the title the press fell.
        const QPoint frame = main.window.frameGeometry().topLeft();
        const QPoint start = main.titlePoint();
        sendMouse(main.titleLabel(), QEvent::MouseButtonPress, start, mouseButton, mouseButton);
        sendMouse(main.titleLabel(), QEvent::MouseMove, start + QPoint(30, 20), Qt::NoButton, mouseButton);
        sendMouse(main.titleLabel(), QEvent::MouseButtonRelease, start + QPoint(30, 20), mouseButton, Qt::NoButton);
        // A move after the release, with no button held, must add nothing. This is why one entry
        // at most is expected although two moves are sent.
        sendMouse(main.titleLabel(), QEvent::MouseMove, start + QPoint(60, 60), Qt::NoButton, Qt::NoButton);
        const QList<QPoint> expected = moves ? QList<QPoint>{frame + QPoint(30, 20)} : QList<QPoint>();
        QCOMPARE(main.host.drags, expected);
    }

    void titleBarWithoutHostDropsPresses()
    {
        QMainWindow window;
        auto* title = new AppTitleWidget;
        window.setCentralWidget(title);
        window.show();
        // The clicks wait until the title has found its window, so that only the host is absent.
        // SetContainer is not called in this test.
        QVERIFY(titleSetUp(title));
        QTest::mouseClick(title->findChild<QPushButton*>("btnWinMin"), Qt::LeftButton);
        QTest::mouseClick(title->findChild<QPushButton*>("btnWinMax"), Qt::LeftButton);
        QVERIFY(window.isVisible());
    }

    // Only the left button drags the dialog by its title strip.
    void dialogDrag_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("moved");
        // The sum of the two steps sent below: (10, 5) + (15, 10) = (25, 15).
        QTest::newRow("left button") << int(Qt::LeftButton) << QPoint(25, 15);
        QTest::newRow("right button") << int(Qt::RightButton) << QPoint(0, 0);
    }
    void dialogDrag()
    {
        QFETCH(int, button);
        QFETCH(QPoint, moved);
        CTitleBarDialog dialog;
        dialog.move(200, 150);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint before = dialog.pos();
        auto* strip = dialog.findChild<QWidget*>("widget_dialog_title");
        const auto mouseButton = static_cast<Qt::MouseButton>(button);
        const QPoint start(10, 10);
        sendMouse(strip, QEvent::MouseButtonPress, start, mouseButton, mouseButton);
        // Local positions move with the dialog, so each step is taken from where it now stands.
        for (const QPoint& step : {QPoint(10, 5), QPoint(15, 10)}) {
            // The dialog has already followed the first step when the second is computed, so the
            // strip's start point has moved too and the steps add up. The point is then mapped
            // back to local because sendMouse expects that.
            const QPoint global = strip->mapToGlobal(start) + step;
            sendMouse(strip, QEvent::MouseMove, strip->mapFromGlobal(global), Qt::NoButton, mouseButton);
        }
        // After a left drag the pointer is again over the strip's start point, so the release uses
        // the same local position as the press.
        sendMouse(strip, QEvent::MouseButtonRelease, start, mouseButton, Qt::NoButton);
        QCOMPARE(dialog.pos() - before, moved);
    }

    void dialogFrameAndCloseButton()
    {
        CTitleBarDialog dialog;
        QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
        // The cast gives null both when there is no effect and when it is of another kind, so one
        // check covers the two cases.
        auto* shadow = qobject_cast<QGraphicsDropShadowEffect*>(
            dialog.findChild<QWidget*>("widget_dialog_title")->graphicsEffect());
        QVERIFY(shadow != nullptr);
        QCOMPARE(shadow->offset(), QPointF(2, 2));
        QCOMPARE(shadow->color(), QColor("#A5A6A5"));
        QCOMPARE(dialog.centerWidget(), dialog.findChild<QWidget*>("widget_center"));

        // The dialog is shown before the button is checked: a child of a hidden window is never
        // visible, so the check would otherwise pass without proving that the button itself is
        // hidden.
        dialog.show();
        auto* close = dialog.findChild<QPushButton*>("btn_dialog_close");
        QVERIFY(!close->isVisible());
        dialog.setCloseButtonVisible(true);
        QVERIFY(close->isVisible());
        QSignalSpy finished(&dialog, &QDialog::finished);
        QTest::mouseClick(close, Qt::LeftButton);
        QCOMPARE(finished.count(), 1);
        // The finished signal carries the result code, which shows that the close button rejects
        // the dialog and does not accept it.
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    }

    // Bands of 5 pixels at the bottom and the right resize; the top and left edges and the
    // caption band do nothing.
    void edgeResize_data()
    {
        QTest::addColumn<QPoint>("press");  // local, in a 400 x 300 window
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<QSize>("grown");
        QTest::newRow("bottom edge, down") << QPoint(200, 297) << QPoint(0, 20) << QSize(0, 20);
        QTest::newRow("bottom edge, up") << QPoint(200, 296) << QPoint(0, -12) << QSize(0, -12);
        QTest::newRow("right edge, right") << QPoint(397, 150) << QPoint(20, 0) << QSize(20, 0);
        // The point (398, 298) lies in both bands. The bottom one wins, so the 10 pixels to the
        // right are dropped and only the height grows.
        QTest::newRow("bottom-right corner takes the bottom") << QPoint(398, 298) << QPoint(10, 10) << QSize(0, 10);
        QTest::newRow("top edge") << QPoint(200, 2) << QPoint(0, -20) << QSize(0, 0);
        QTest::newRow("left edge") << QPoint(2, 150) << QPoint(-20, 0) << QSize(0, 0);
        QTest::newRow("caption band") << QPoint(200, 15) << QPoint(20, 20) << QSize(0, 0);
        QTest::newRow("content") << QPoint(200, 150) << QPoint(20, 20) << QSize(0, 0);
    }
    void edgeResize()
    {
        QFETCH(QPoint, press);
        QFETCH(QPoint, drag);
        QFETCH(QSize, grown);
        XWidget window;
        window.setGeometry(100, 100, 400, 300);
        // The test calls no show() itself; the wait passes only if the window is already on its
        // way to the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect before = window.geometry();
        const QPoint start = window.mapToGlobal(press);
        sendMouse(&window, QEvent::MouseButtonPress, press, Qt::LeftButton, Qt::LeftButton);
        // One step per pixel along the longer axis: a drag of (0, -12) is sent as 12 moves, one of
        // (10, 10) as 10.
        const int steps = std::max(std::abs(drag.x()), std::abs(drag.y()));
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing matters, since i / steps alone would be 0 in whole
            // numbers until the last step. At i == steps the result is exactly the full drag.
            const QPoint global = start + drag * i / steps;
            sendMouse(&window, QEvent::MouseMove, window.mapFromGlobal(global), Qt::NoButton, Qt::LeftButton);
        }
        sendMouse(&window, QEvent::MouseButtonRelease, window.mapFromGlobal(start + drag), Qt::LeftButton, Qt::NoButton);
        // The corner must stay put in every row, including those where the size does not change.
        QCOMPARE(window.geometry().topLeft(), before.topLeft());
        QCOMPARE(window.geometry().size() - before.size(), grown);
        // An unconfirmed close is refused and only emits signal_exit_app, so each test that makes
        // an XWidget ends by confirming the exit.
        window.confirmExitApp();
    }

    // Hovering shows which edge a press would drag, before any button is down.
    void hoverCursor_data()
    {
        QTest::addColumn<QPoint>("pos");  // local, in a 400 x 300 window
        QTest::addColumn<int>("shape");
        QTest::newRow("bottom band") << QPoint(200, 297) << int(Qt::SizeVerCursor);
        QTest::newRow("right band") << QPoint(396, 150) << int(Qt::SizeHorCursor);
        QTest::newRow("inside") << QPoint(200, 150) << int(Qt::ArrowCursor);
    }
    void hoverCursor()
    {
        QFETCH(QPoint, pos);
        QFETCH(int, shape);
        XWidget window;
        window.setGeometry(100, 100, 400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Starts from a cursor that no row expects, so the arrow in the "inside" row proves that
        // the hover set it and is not just the default left in place.
        window.setCursor(Qt::WaitCursor);
        QHoverEvent hover(QEvent::HoverMove, pos, pos - QPoint(1, 1));
        QApplication::sendEvent(&window, &hover);
        QCOMPARE(int(window.cursor().shape()), shape);
        // Hovering in a band must change the cursor only, not the size.
        QCOMPARE(window.size(), QSize(400, 300));
        window.confirmExitApp();
    }

    void closeAsksFirst()
    {
        XWidget window;
        QSignalSpy exitAsked(&window, &XWidget::signal_exit_app);
        // The first close is refused: it emits the signal once and leaves the window visible.
        // Confirming then closes it without asking a second time, so the count stays at 1.
        QVERIFY(!window.close());
        QCOMPARE(exitAsked.count(), 1);
        QVERIFY(window.isVisible());
        window.confirmExitApp();
        QVERIFY(!window.isVisible());
        QCOMPARE(exitAsked.count(), 1);
    }

    void shadow()
    {
        XWidget window;
        auto* content = window.findChild<QWidget*>("contentWidget");
        // Set before any effect exists, these values are not kept: no effect appears, and the one
        // createShadow makes later is black with no offset and a blur of 2, not red.
        window.setShadowEffect(Qt::red, QPointF(3, 3), 8);
        QVERIFY(content->graphicsEffect() == nullptr);
        window.createShadow();
        auto* effect = qobject_cast<QGraphicsDropShadowEffect*>(content->graphicsEffect());
        QVERIFY(effect != nullptr);
        QCOMPARE(effect->color(), QColor(Qt::black));
        QCOMPARE(effect->offset(), QPointF(0, 0));
        QCOMPARE(effect->blurRadius(), 2.0);
        // A second call must keep the existing effect object, so the pointer taken above stays
        // valid for the checks that follow.
        window.createShadow();
        QCOMPARE(content->graphicsEffect(), effect);
        // Now that the effect exists, the same call changes it in place.
        window.setShadowEffect(Qt::red, QPointF(3, 3), 8);
        QCOMPARE(effect->color(), QColor(Qt::red));
        QCOMPARE(effect->offset(), QPointF(3, 3));
        QCOMPARE(effect->blurRadius(), 8.0);
        window.confirmExitApp();
    }

    void restoreCentresWithShadowMargin()
    {
        XWidget window;
        // The odd height exercises the rounding: on a desktop 1080 high, (1080 - 201) / 2 gives
        // 439, the half pixel being cut off.
        window.resize(300, 201);
        window.restoreWidget();
        const QRect desktop = QApplication::desktop()->geometry();
        QCOMPARE(window.pos(), QPoint((desktop.width() - 300) / 2, (desktop.height() - 201) / 2));
        QCOMPARE(window.findChild<QVBoxLayout*>("verticalLayoutShadow")->contentsMargins(), QMargins(9, 9, 9, 9));
        // Maximising takes away the 9 pixel margin that restoring left around the content for the
        // shadow.
        window.maximizeWidget();
        QCOMPARE(window.findChild<QVBoxLayout*>("verticalLayoutShadow")->contentsMargins(), QMargins(0, 0, 0, 0));
        window.confirmExitApp();
    }

    void screenshots()
    {
        // Written before the first window is built, because the title bar takes its text from the
        // settings while it is constructed. Each block below destroys its window before the next
        // one starts.
        ternvale::OEMIni_Set("UI", "AppTitle", "Vessari Pro");
        {
            FramelessMain main;
            main.window.resize(640, 300);
            app_test::saveScreenshot(main.window, APP_SCREENS_DIR, "AppTitleWidget");
        }
        {
            CTitleBarDialog dialog;
            dialog.setTitleContent("Rename object");
            dialog.setCloseButtonVisible(true);
            // Passing the centre widget to the constructor installs the form as its layout, and
            // the widget then owns the form and its fields.
            auto* form = new QFormLayout(dialog.centerWidget());
            form->addRow("Name", new QLineEdit("Serial number"));
            dialog.resize(320, 140);
            dialog.show();
            app_test::saveScreenshot(dialog, APP_SCREENS_DIR, "CTitleBarDialog");
        }
        {
            auto* content = new QTextEdit;
            content->setPlainText("Marking log\n10:02 job started\n10:03 job finished (12 objects)");
            content->setGeometry(0, 0, 480, 260);
            XWidget window;
            window.setCentralWidget(content);
            window.createShadow();
            window.restoreWidget();
            app_test::saveScreenshot(window, APP_SCREENS_DIR, "XWidget");
            window.confirmExitApp();
        }
        QFile::remove(ternvale::OEMIni_FilePath(true));
    }
};

// The class is declared in a .cpp file, so its meta-object code comes from the .moc include that
// follows and has to come after the class.
APP_TEST_MAIN(FramelessWindowsTest)
#include "framelessWindowsTest.moc"
