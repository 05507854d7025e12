// The zoom label and its levels, the line-width box, the shortcut field and the splitter bar.
#include "foundation/tests/appTestMain.h"

#include "popupAnswer.h"
#include "widgets/CAction.h"
#include "widgets/ImageZoomComponent.h"
#include "widgets/QLineWidthCombobox.h"
#include "widgets/QPenWidget.h"
#include "widgets/QPenWidth.h"
#include "widgets/ShortKeyEdit.h"
#include "widgets/SplitWidget.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>

namespace {
// Kept outside the test class because a Qt message handler is a plain function and cannot capture
// a local variable. The rows of zoomLevels share it, so it is cleared before each use.
QStringList capturedDebug;
void captureDebug(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedDebug << message;
}
}  // namespace

class ZoomAndLineWidthTest : public QObject {
    Q_OBJECT
private slots:
    void zoomLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("emits");
        QTest::addColumn<float>("factor");
        // The factor is the value that zoomLevels writes to m_fitScale; it differs from the fixed
        // factors, so level 0 cannot pass with one of those.
        QTest::newRow("0 fits the window") << 0 << true << 0.42f;
        QTest::newRow("1") << 1 << true << 1.0f;
        QTest::newRow("2") << 2 << true << 0.25f;
        QTest::newRow("3") << 3 << true << 0.5f;
        QTest::newRow("4") << 4 << true << 0.75f;
        QTest::newRow("5") << 5 << true << 1.25f;
        QTest::newRow("6") << 6 << true << 1.7f;
        QTest::newRow("7") << 7 << true << 3.0f;
        QTest::newRow("8") << 8 << true << 5.0f;
        QTest::newRow("9") << 9 << true << 10.0f;
        // Levels outside 0 to 9 emit nothing, so the factor given here is not compared.
        QTest::newRow("10 unknown") << 10 << false << 0.0f;
        QTest::newRow("-1 unknown") << -1 << false << 0.0f;
    }
    void zoomLevels()
    {
        QFETCH(int, level);
        QFETCH(bool, emits);
        QFETCH(float, factor);
        ImageZoomComponent zoom;
        zoom.m_fitScale = 0.42f;
        ActionSet set;
        set.text = "Zoom";
        set.toolTip = "Zoom level";
        set.actId = level;
        CAction* action =
            ImageZoomComponent::addMenuActionWithSlot(zoom.menu(), set, &zoom, SLOT(slot_drawTool()));
        // Declared after zoom, so the action is deleted first and takes itself out of the menu
        // while that still exists.
        std::unique_ptr<CAction> owned(action);  // made without parent
        QCOMPARE(action->getValue(), QVariant(level));
        QCOMPARE(action->toolTip(), QString("Zoom level"));
        QVERIFY(zoom.menu()->actions().contains(action));

        QSignalSpy zoomed(&zoom, &ImageZoomComponent::signal_zoomAct);
        capturedDebug.clear();
        // Installed just for the trigger and put back before the comparisons, since a failing one
        // returns at once and would leave the handler in place.
        QtMessageHandler previous = qInstallMessageHandler(captureDebug);
        action->trigger();
        qInstallMessageHandler(previous);
        QCOMPARE(zoomed.count(), emits ? 1 : 0);
        if (emits)
            QCOMPARE(zoomed[0][0].toFloat(), factor);
        else
            QCOMPARE(capturedDebug, QStringList{"Unknown Zoom Level"});
    }

    // bare is a CAction to which no value was given and plain is no CAction at all; triggering
    // either must not send a zoom factor.
    void zoomActionWithoutValueEmitsNothing()
    {
        ImageZoomComponent zoom;
        CAction bare("bare", &zoom);
        connect(&bare, SIGNAL(triggered(bool)), &zoom, SLOT(slot_drawTool()));
        QAction plain("plain", &zoom);
        connect(&plain, SIGNAL(triggered(bool)), &zoom, SLOT(slot_drawTool()));
        QSignalSpy zoomed(&zoom, &ImageZoomComponent::signal_zoomAct);
        bare.trigger();
        plain.trigger();
        QCOMPARE(zoomed.count(), 0);
    }

    void zoomMenuOpensOnLeftClickOnly()
    {
        ImageZoomComponent zoom;
        zoom.setText("100%");
        zoom.resize(80, 24);
        QAction level("100%");
        zoom.menu()->addAction(&level);
        {
            PopupAnswer answer("");
            QTest::mouseClick(&zoom, Qt::RightButton);
            QVERIFY(!answer.opened);
        }
        // A new answer for the left click; the braces above have ended the first one, which saw no
        // menu.
        PopupAnswer answer("");
        QTest::mouseClick(&zoom, Qt::LeftButton);
        QVERIFY(answer.opened);
        QCOMPARE(answer.seenEntries, QStringList{"100%"});
    }

    void lineWidthBoxReportsTheWidth()
    {
        QLineWidthCombobox box;
        QList<int> widths{1, 2, 3, 4};
        box.SetList(widths);
        QSignalSpy chosen(&box, &QLineWidthCombobox::SelectedItemChanged);

        // The argument is a width: 3 gives the pen width 3, where row 3 counted from 0 would be
        // the width 4. A choice made by the program is not reported, so the signal count stays 0.
        box.SetCurrentIndex(3);
        QCOMPARE(box.GetCurrentIndex(), 3);
        QCOMPARE(box.penLineEdit()->penWidth(), 3);
        QCOMPARE(box.penLineEdit()->numberLabel()->text(), QString("3"));
        QCOMPARE(box.penLineEdit()->sample()->penWidth(), 3);
        QCOMPARE(chosen.count(), 0);

        // Rows are in list order; a click on the row of width 2 reports the width, not a row.
        QListWidget* list = box.listWidget();
        QCOMPARE(list->count(), 4);
        // item(1) is the second row, width 2. The cast gives null if the row holds another kind of
        // widget, hence the check before use.
        auto* row = qobject_cast<QPenWidget*>(list->itemWidget(list->item(1)));
        QVERIFY(row != nullptr);
        QCOMPARE(row->penWidth(), 2);
        QTest::mouseClick(row, Qt::LeftButton);
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen[0][0].toInt(), 2);
        QCOMPARE(box.GetCurrentIndex(), 2);
        QCOMPARE(box.penLineEdit()->numberLabel()->text(), QString("2"));
    }

    void lineWidthListAndTypes()
    {
        QLineWidthCombobox box;
        QList<int> widths{1, 2};
        box.SetList(widths);
        box.appendItem(5);  // a row, but not part of the list given
        QCOMPARE(box.listWidget()->count(), 3);
        QCOMPARE(box.GetList(), (QList<int>{1, 2}));

        // Set before SetList(), because the rows are made there and take the type in force.
        box.SetType(0);  // dots from now on
        QList<int> again{7};
        box.SetList(again);
        // The list is replaced, not extended: the rows 1, 2 and 5 are gone and the one for 7 is
        // left.
        QCOMPARE(box.listWidget()->count(), 1);
        auto* row = qobject_cast<QPenWidget*>(box.listWidget()->itemWidget(box.listWidget()->item(0)));
        QCOMPARE(row->sample()->type(), 0);
        QCOMPARE(row->sample()->penWidth(), 7);
    }

    void shortKeySplit_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<unsigned>("keyPart");
        QTest::addColumn<unsigned>("modifierPart");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << int(Qt::ControlModifier) << 0x53u << 0x04000000u << "Ctrl+S";
        QTest::newRow("F2") << int(Qt::Key_F2) << int(Qt::NoModifier) << unsigned(Qt::Key_F2) << 0u << "F2";
        // Ctrl is 0x04000000 and Shift 0x02000000, which together give 0x06000000; the key part
        // 0x5A is the letter Z.
        QTest::newRow("Ctrl+Shift+Z") << int(Qt::Key_Z) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                      << 0x5Au << 0x06000000u << "Ctrl+Shift+Z";
        // A line edit would normally delete text on this key, but here it is a shortcut like the
        // others.
        QTest::newRow("Backspace is captured") << int(Qt::Key_Backspace) << int(Qt::NoModifier)
                                               << unsigned(Qt::Key_Backspace) << 0u << "Backspace";
    }
    void shortKeySplit()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(unsigned, keyPart);
        QFETCH(unsigned, modifierPart);
        QFETCH(QString, shown);
        ShortKeyEdit edit;
        QCOMPARE(edit.placeholderText(), QString("EnterKey..."));
        edit.setKeySeq(QKeySequence("Ctrl+Q"));
        QTest::keyClick(&edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(edit.text(), shown);
        // Starting from 1 shows that kesSeq() writes both values, even when the modifier part is
        // 0.
        unsigned k = 1, m = 1;
        edit.kesSeq(k, m);
        QCOMPARE(k, keyPart);
        QCOMPARE(m, modifierPart);
    }

    void shortKeyEmptyAndTyped()
    {
        ShortKeyEdit edit;
        unsigned k = 1, m = 1;
        edit.kesSeq(k, m);
        QCOMPARE(k, 0u);
        QCOMPARE(m, 0u);
        QTest::keyClicks(&edit, "ab");  // characters never enter the text: the last key counts
        // QKeySequence writes letters in upper case, so the key b shows as B.
        QCOMPARE(edit.text(), QString("B"));
        edit.setKeySeq(Qt::Key_P, Qt::AltModifier);
        QCOMPARE(edit.keySeq(), QKeySequence("Alt+P"));
        // Changes the visible text and not the stored sequence, from which present() writes the
        // text again.
        edit.setText("scribbled");
        edit.present();
        QCOMPARE(edit.text(), QString("Alt+P"));
    }

    void splitterReportsPressDragRelease()
    {
        QWidget window;
        window.setGeometry(100, 100, 200, 200);
        auto* bar = new SplitWidget(&window);
        // The bar is 10 wide and starts at 95, so the point 5, 50 used below lies inside it.
        bar->setGeometry(95, 0, 10, 200);
        QCOMPARE(bar->cursor().shape(), Qt::SplitHCursor);
        QSignalSpy moves(bar, &SplitWidget::signal_mousemove);

        // Without a press neither a move nor a release reports anything.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 50), bar->mapToGlobal(QPoint(5, 50)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        // Sent by hand because the event claims a held left button without a press before it; what
        // counts is the press the bar has seen itself.
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 50));
        QTest::mousePress(bar, Qt::RightButton, Qt::NoModifier, QPoint(5, 50));
        QCOMPARE(moves.count(), 0);

        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(5, 50));
        // Mouse tracking is on from the press to the release, which shows that a drag is under
        // way.
        QVERIFY(bar->hasMouseTracking());
        // x = 30 lies outside the bar, as it can in a real drag, where the pressed widget goes on
        // receiving the mouse.
        QMouseEvent drag(QEvent::MouseMove, QPointF(30, 60), bar->mapToGlobal(QPoint(30, 60)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &drag);
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(30, 60));
        QVERIFY(!bar->hasMouseTracking());

        QCOMPARE(moves.count(), 3);
        const QList<int> flags{moves[0][0].toInt(), moves[1][0].toInt(), moves[2][0].toInt()};
        // The first argument tells the phase: 1 for the press, 2 for the move, 0 for the release.
        QCOMPARE(flags, (QList<int>{1, 2, 0}));
        QCOMPARE(moves[0][1].toPoint(), bar->mapToGlobal(QPoint(5, 50)));
        // The points are global and so do not depend on where the bar stands in the window; this
        // one is 25 to the right of the press and 10 below it.
        QCOMPARE(moves[1][1].toPoint(), bar->mapToGlobal(QPoint(30, 60)));
    }
};

APP_TEST_MAIN(ZoomAndLineWidthTest)
#include "zoomAndLineWidthTest.moc"
