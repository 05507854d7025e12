// Dialog, panel and window base classes: geometry restore and clamping, no creeping across
// openings, the Escape rule under show() and exec(), close without reject, resizable panels
// after a restore, rescaling, the status-box rectangle, and a screenshot of a base dialog.
#include "foundation/tests/appTestFiles.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/postedEvents.h"

#include "foundation/Translate.h"
#include "foundation/iniConfig.h"
#include "widgets/CDialog.h"
#include "widgets/CWidget.h"
#include "widgets/CWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

using ternvale::UiCache_Get;
using ternvale::UiCache_Set;

namespace {

// Longer than the delayed restore of a new window (50 ms after it was made): a timer of this
// length started once the window is shown fires after that restore, and after any such short
// timer the showing started, has had its turn.
constexpr int kAfterRestoreMs = 120;

// Notes when the delayed restore of a named window has run: tests wait for it instead of for a
// fixed time, which a busy machine can overrun.
template <class Base>
class RestoreNoting : public Base {
public:
    using Base::Base;
    bool restored = false;
    void loadUiConfig() override
    {
        Base::loadUiConfig();
        restored = true;
    }
};

template <class Window>
bool waitUntilRestored(Window& window)
{
    return QTest::qWaitFor([&] { return window.restored; }, 10000);
}

using NotedDialog = RestoreNoting<CDialog>;

class CountingDialog : public RestoreNoting<CDialog> {
public:
    using RestoreNoting<CDialog>::RestoreNoting;
    int rejects = 0;
    void reject() override
    {
        ++rejects;
        CDialog::reject();
    }
};

class Panel : public RestoreNoting<CWidget> {
public:
    using RestoreNoting<CWidget>::RestoreNoting;
    int paramChanges = 0;
    void setEscHide(bool on) { m_bEscHide = on; }
    void AppParamChanage() override { ++paramChanges; }
};

// A dialog with the content of a real settings page, for the screenshot.
class WorkAreaDialog : public CDialog {
public:
    explicit WorkAreaDialog(QWidget* parent = nullptr)
        : CDialog(parent, defaultWindowFlags(), QString())
    {
        setWindowTitle("Work area");
        setupStyleSheet();
        auto* layout = new QVBoxLayout(this);
        auto* area = new QGroupBox("Work area", this);
        auto* form = new QFormLayout(area);
        auto* width = new QDoubleSpinBox(area);
        width->setRange(1, 1000);
        width->setSuffix(" mm");
        width->setValue(110);
        auto* height = new QDoubleSpinBox(area);
        height->setRange(1, 1000);
        height->setSuffix(" mm");
        height->setValue(110);
        auto* anchor = new QComboBox(area);
        anchor->addItems({"Centre", "Left top", "Right top", "Right bottom", "Left bottom"});
        form->addRow("Width", width);
        form->addRow("Height", height);
        form->addRow("Reference point", anchor);
        layout->addWidget(area);

        auto* saving = new QGroupBox("Automatic saving", this);
        auto* savingForm = new QFormLayout(saving);
        auto* enable = new QCheckBox("Save open documents automatically", saving);
        enable->setChecked(true);
        auto* interval = new QSpinBox(saving);
        interval->setRange(1, 120);
        interval->setSuffix(" min");
        interval->setValue(10);
        auto* folder = new QLineEdit("/home/operator/Documents/Marking", saving);
        savingForm->addRow(enable);
        savingForm->addRow("Interval", interval);
        savingForm->addRow("Folder", folder);
        layout->addWidget(saving);

        auto* note = new QLabel(Translate::qovErrorString(0x10000001), this);
        layout->addWidget(note);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(Translate::confirmString(), QDialogButtonBox::AcceptRole);
        buttons->addButton(Translate::cancelString(), QDialogButtonBox::RejectRole);
        layout->addWidget(buttons);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }
};

}  // namespace

class BaseClassesTest : public QObject {
    Q_OBJECT
private:
    QMainWindow* m_mainWindow = nullptr;

    static QString uiCachePath() { return ternvale::UiCache_FilePath(); }

private slots:
    void initTestCase()
    {
        QFile::remove(uiCachePath());
        // The main window bounds restored dialogs.
        m_mainWindow = new QMainWindow;
        m_mainWindow->setGeometry(0, 0, 1600, 900);
    }
    void cleanupTestCase() { delete m_mainWindow; }

    void dialogRestoreIsClamped_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("parentHeight");  // 0: no parent
        QTest::addColumn<QRect>("expected");    // position is the frame's, size the client's
        QTest::newRow("too far up and left") << "10,20,400,300" << 0 << QRect(100, 100, 400, 300);
        QTest::newRow("outside the main window") << "5000,5000,400,300" << 0 << QRect(1500, 800, 400, 300);
        QTest::newRow("inside stays") << "250,180,420,310" << 0 << QRect(250, 180, 420, 310);
        QTest::newRow("height limited by the parent, width never")
            << "200,200,1900,2000" << 700 << QRect(200, 200, 1900, 700);
        QTest::newRow("a word reads as 0") << "left,150,400,300" << 0 << QRect(100, 150, 400, 300);
    }
    void dialogRestoreIsClamped()
    {
        QFETCH(QString, stored);
        QFETCH(int, parentHeight);
        QFETCH(QRect, expected);
        QWidget parent;
        parent.resize(900, parentHeight);
        UiCache_Set("ClampDialog", "size", stored);
        CDialog dialog(parentHeight > 0 ? &parent : nullptr, CDialog::defaultWindowFlags(), "ClampDialog");
        dialog.loadUiConfig();
        QCOMPARE(QRect(dialog.pos(), dialog.size()), expected);
    }

    void withoutMainWindowTheScreenBounds()
    {
        delete m_mainWindow;
        m_mainWindow = nullptr;
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        UiCache_Set("ScreenDialog", "size", "5000,5000,300,200");
        {
            CDialog dialog(nullptr, CDialog::defaultWindowFlags(), "ScreenDialog");
            dialog.loadUiConfig();
            QCOMPARE(dialog.pos(), QPoint(screen.width() - 100, screen.height() - 100));
        }
        m_mainWindow = new QMainWindow;
        m_mainWindow->setGeometry(0, 0, 1600, 900);
    }

    void malformedStoredGeometryChangesNothing_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("three numbers") << "100,100,400";
        QTest::newRow("two words") << "wide,tall";
        QTest::newRow("five numbers") << "1,2,3,4,5";
        QTest::newRow("empty") << "";
    }
    void malformedStoredGeometryChangesNothing()
    {
        QFETCH(QString, stored);
        UiCache_Set("BadDialog", "size", stored);
        CDialog dialog(nullptr, CDialog::defaultWindowFlags(), "BadDialog");
        dialog.setGeometry(321, 222, 333, 244);
        dialog.loadUiConfig();
        QCOMPARE(dialog.geometry(), QRect(321, 222, 333, 244));
    }

    void dialogReopensWhereItWasClosed()
    {
        // Each opening restores what the previous one saved; the frame position must come back
        // as the frame position, or the dialog moves by its frame at every opening.
        QFile::remove(uiCachePath());
        for (int opening = 0; opening < 3; ++opening) {
            NotedDialog dialog(nullptr, CDialog::defaultWindowFlags(), "ReopenDialog");
            dialog.show();
            QVERIFY(waitUntilRestored(dialog));
            if (opening == 0) {
                dialog.move(300, 250);
                dialog.resize(420, 260);
            }
            // A window manager places the frame after the request: wait for it.
            QTRY_COMPARE(dialog.pos(), QPoint(300, 250));
            QTRY_COMPARE(dialog.size(), QSize(420, 260));
            dialog.close();
            QCOMPARE(UiCache_Get("ReopenDialog", "size", ""), QString("300,250,420,260"));
        }
    }

    // A window made early and shown later (the pen manager, the transform window) is restored
    // while hidden, before the window manager has given it a frame: it must still open where it
    // was closed, not one title bar higher at every opening.
    void aDialogRestoredWhileHiddenReopensWhereItWasClosed()
    {
        UiCache_Set("HiddenDialog", "size", "300,250,420,260");
        for (int opening = 0; opening < 3; ++opening) {
            NotedDialog dialog(nullptr, CDialog::defaultWindowFlags(), "HiddenDialog");
            QVERIFY(waitUntilRestored(dialog));
            dialog.show();
            app_test::TimerTurn restoreHadItsTurn(kAfterRestoreMs);
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Nothing places it again: not the restore, not the window system's reports of the
            // showing (delivered by then).
            QVERIFY(restoreHadItsTurn.passed());
            QCOMPARE(dialog.pos(), QPoint(300, 250));
            QCOMPARE(dialog.size(), QSize(420, 260));
            dialog.close();
            QCOMPARE(UiCache_Get("HiddenDialog", "size", ""), QString("300,250,420,260"));
        }
    }

    // A dialog restored while shown, before the window manager has reported its frame (frame
    // and client rectangles still alike), must open where it was closed: the saved frame
    // position must not be taken as the client's, which would open it one title bar higher at
    // every opening. Under a window manager (xcb) the frame comes late; offscreen it is known at
    // once, so there this holds either way.
    void aDialogRestoredBeforeItsFrameIsKnownReopensWhereItWasClosed()
    {
        // Only the restore the test asks for places it, right after show().
        struct RestoredWhenAsked : CDialog {
            using CDialog::CDialog;
            bool asked = false;
            void loadUiConfig() override
            {
                if (asked)
                    CDialog::loadUiConfig();
            }
        };
        UiCache_Set("EarlyDialog", "size", "300,250,420,260");
        for (int opening = 0; opening < 3; ++opening) {
            RestoredWhenAsked dialog(nullptr, CDialog::defaultWindowFlags(), "EarlyDialog");
            dialog.show();
            dialog.asked = true;
            dialog.loadUiConfig();
            app_test::TimerTurn restoreHadItsTurn(kAfterRestoreMs);
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTRY_COMPARE(dialog.size(), QSize(420, 260));
            QVERIFY(restoreHadItsTurn.passed());
            QCOMPARE(dialog.pos(), QPoint(300, 250));
            dialog.close();
            QCOMPARE(UiCache_Get("EarlyDialog", "size", ""), QString("300,250,420,260"));
        }
    }

    // Shown at once after it was made, as exec() does, a dialog is placed before it appears.
    void aDialogShownAtOnceIsPlacedBeforeItAppears()
    {
        UiCache_Set("AtOnceDialog", "size", "300,250,420,260");
        for (int opening = 0; opening < 3; ++opening) {
            NotedDialog dialog(nullptr, CDialog::defaultWindowFlags(), "AtOnceDialog");
            dialog.show();
            app_test::TimerTurn restoreHadItsTurn(kAfterRestoreMs);
            QVERIFY(dialog.restored);
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QVERIFY(restoreHadItsTurn.passed());
            QCOMPARE(dialog.pos(), QPoint(300, 250));
            QCOMPARE(dialog.size(), QSize(420, 260));
            dialog.close();
            QCOMPARE(UiCache_Get("AtOnceDialog", "size", ""), QString("300,250,420,260"));
        }
    }

    void dialogWithoutNameKeepsNothing()
    {
        QFile::remove(uiCachePath());
        {
            CDialog dialog(nullptr, CDialog::defaultWindowFlags(), QString());
            dialog.show();
            app_test::TimerTurn restoreHadItsTurn(kAfterRestoreMs);
            QVERIFY(restoreHadItsTurn.passed());
            dialog.move(400, 300);
            dialog.close();
        }
        QVERIFY(!QFile::exists(uiCachePath()));
    }

    void closeSavesAChangeOnceAndDoesNotReject()
    {
        UiCache_Set("CloseDialog", "size", "200,150,400,300");
        CountingDialog dialog(nullptr, CDialog::defaultWindowFlags(), "CloseDialog");
        dialog.show();
        QVERIFY(waitUntilRestored(dialog));
        dialog.resize(500, 320);
        dialog.close();
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.rejects, 0);
        QCOMPARE(UiCache_Get("CloseDialog", "size", ""), QString("200,150,500,320"));
        // Nothing changed since: neither a second close nor the destruction writes again.
        UiCache_Set("CloseDialog", "size", "sentinel");
        dialog.show();
        dialog.close();
        dialog.checkGeometry();
        QCOMPARE(UiCache_Get("CloseDialog", "size", ""), QString("sentinel"));
    }

    void escapeFollowsHowTheDialogRuns_data()
    {
        QTest::addColumn<QString>("run");
        QTest::addColumn<bool>("closes");
        QTest::newRow("show(): Escape is dropped") << "show" << false;
        QTest::newRow("exec(): Escape rejects") << "exec" << true;
        QTest::newRow("show() after an exec(): Escape closes") << "showAfterExec" << true;
    }
    void escapeFollowsHowTheDialogRuns()
    {
        QFETCH(QString, run);
        QFETCH(bool, closes);
        CountingDialog dialog;
        if (run == "exec") {
            QTimer::singleShot(0, &dialog, [&] { QTest::keyClick(&dialog, Qt::Key_Escape); });
            // Should Escape be dropped, this ends the loop instead, as an acceptance.
            QTimer::singleShot(1000, &dialog, &QDialog::accept);
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
            QCOMPARE(dialog.rejects, 1);
            return;
        }
        if (run == "showAfterExec") {
            QTimer::singleShot(0, &dialog, &QDialog::accept);
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        }
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(!dialog.isVisible(), closes);
        QCOMPARE(dialog.rejects, closes ? 1 : 0);
    }

    void windowFlagSets()
    {
        QCOMPARE(int(CDialog::defaultWindowFlags()), 0x0A001003);
        QCOMPARE(int(CDialog::withoutColseWindowFlags()), 0x02001003);
    }

    void statusBoxRectangle()
    {
        QCOMPARE(CDialog::specifyStatusGemeotry(), QRect());
        QWidget main;
        main.setGeometry(0, 0, 1600, 900);
        CDialog::setMainWindow(&main);
        QCOMPARE(CDialog::specifyStatusGemeotry(), QRect(650, 659, 300, 120));
        CDialog box;
        CDialog::specifyStatusGemeotry(&box);
        QCOMPARE(box.geometry(), QRect(650, 659, 300, 120));
        CDialog::setMainWindow(nullptr);
    }

    void panelRestoreKeepsItResizable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QSize>("parentSize");  // empty: no parent
        QTest::addColumn<QSize>("expected");
        QTest::newRow("limited by the parent") << "800,600" << QSize(500, 400) << QSize(500, 400);
        QTest::newRow("inside the parent") << "300,200" << QSize(500, 400) << QSize(300, 200);
        QTest::newRow("without parent") << "640,480" << QSize() << QSize(640, 480);
        QTest::newRow("three numbers change nothing") << "1,2,3" << QSize() << QSize(111, 99);
    }
    void panelRestoreKeepsItResizable()
    {
        QFETCH(QString, stored);
        QFETCH(QSize, parentSize);
        QFETCH(QSize, expected);
        QWidget parent;
        parent.resize(parentSize.isValid() ? parentSize : QSize(10, 10));
        UiCache_Set("RestorePanel", "size", stored);
        Panel panel(parentSize.isValid() ? &parent : nullptr, Qt::WindowFlags(), "RestorePanel");
        panel.resize(111, 99);
        panel.loadUiConfig();
        QCOMPARE(panel.size(), expected);
        QCOMPARE(panel.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
        panel.resize(150, 120);
        QCOMPARE(panel.size(), QSize(150, 120));
    }

    void panelSavesItsSizeWhenChanged()
    {
        UiCache_Set("SavePanel", "size", "");
        {
            Panel panel(nullptr, Qt::WindowFlags(), "SavePanel");
            panel.show();
            QVERIFY(waitUntilRestored(panel));
            panel.resize(345, 234);
        }
        QCOMPARE(UiCache_Get("SavePanel", "size", ""), QString("345,234"));
    }

    void panelEscape_data()
    {
        QTest::addColumn<bool>("escHide");
        QTest::newRow("Escape dropped") << false;
        QTest::newRow("Escape hides") << true;
    }
    void panelEscape()
    {
        QFETCH(bool, escHide);
        Panel panel;
        panel.setEscHide(escHide);
        panel.show();
        QTest::keyClick(&panel, Qt::Key_Escape);
        QCOMPARE(panel.isVisible(), !escHide);
    }

    void panelClickedOncePerPress_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
        QTest::newRow("middle") << int(Qt::MiddleButton);
    }
    void panelClickedOncePerPress()
    {
        QFETCH(int, button);
        Panel panel;
        panel.resize(100, 100);
        QSignalSpy clicked(&panel, &CWidget::clicked);
        QTest::mousePress(&panel, Qt::MouseButton(button), Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(clicked.count(), 1);
    }

    void panelsFollowAppParameterChanges()
    {
        Panel first, second;
        emit CApp::instance()->signalAppParamChanage();
        QCOMPARE(first.paramChanges, 1);
        QCOMPARE(second.paramChanges, 1);
    }

    void scaleSteps_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<double>("step");
        QTest::newRow("96") << 96.0 << 1.0;
        QTest::newRow("105 (ratio 1.094)") << 105.0 << 1.0;
        QTest::newRow("120 (ratio 1.25)") << 120.0 << 1.25;
        QTest::newRow("144 (ratio 1.5)") << 144.0 << 1.5;
        QTest::newRow("168 (ratio 1.75)") << 168.0 << 1.75;
        QTest::newRow("192 (ratio 2)") << 192.0 << 2.0;
        QTest::newRow("288 (ratio 3)") << 288.0 << 2.0;
    }
    void scaleSteps()
    {
        QFETCH(double, dpi);
        QFETCH(double, step);
        QCOMPARE(CWidget::scaleStepForDpi(dpi), step);
    }

    void dpiChangeRescalesEveryChild()
    {
        Panel panel;
        auto* child = new QWidget(&panel);
        child->resize(100, 50);
        auto* grandChild = new QWidget(child);
        grandChild->resize(41, 21);
        panel.onLogicalDotsPerInchChanged(144);  // from scale 1 to 1.5
        QCOMPARE(child->size(), QSize(150, 75));
        QCOMPARE(grandChild->size(), QSize(61, 31));  // truncated
        panel.onLogicalDotsPerInchChanged(192);  // ratio 2 / 1.5
        QCOMPARE(child->size(), QSize(200, 100));
    }

    void frameslessWindow()
    {
        CWindow window;
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!window.windowFlags().testFlag(Qt::WindowTitleHint));
        QCOMPARE(window.contentsMargins(), QMargins(2, 2, 2, 2));
        window.setBorderSize(5);
        QCOMPARE(window.contentsMargins(), QMargins(5, 5, 5, 5));
    }

    void screenshotOfABaseDialog()
    {
        WorkAreaDialog dialog;
        dialog.resize(460, 420);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString folder = APP_SCREENS_DIR;
        app_test::saveScreenshot(dialog, folder, QStringLiteral("CDialog"));
        QImage saved(folder + "/CDialog.png");
        QCOMPARE(saved.size(), dialog.size() * dialog.devicePixelRatioF());
    }
};

APP_TEST_MAIN(BaseClassesTest)
#include "baseClassesTest.moc"
