// The rotary split, text and angle marking dialogs over a private parameter store: what they
// show and keep, that edits reach parameter set 0 only when the dialog closes, the jog pulses,
// the cut lines and division steps a split job carries, the stop-input texts, closing while an
// axis move blocks its worker, and jobs marked on the card of the board simulator.
#include "axismark/CDlgAxisSplitMark.h"
#include "axismark/CSplitLineScene.h"
#include "axismark/RotAngleMarkDlg.h"
#include "axismark/RotTextMarkDlg.h"
#include "axismark/splitCutLines.h"
#include "blockingMove.h"

#include "editor/tests/editorTestSupport.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/tests/simulatedCard.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"
#include "widgets/CNumberDoubleEdit.h"
#include "widgets/CNumberIntEdit.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovClientMgr.h"
#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QGraphicsSceneMouseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

// Opens each dialog through openDialog(), works its widgets by object name or calls its slots
// directly, and compares the dialog's record, parameter set 0 and the message boxes with expected
// values. Every test starts from the same set 0 and work area, which init() writes back.
// CurrentDocument supplies the scene to mark, BlockingMove holds an axis move in the worker,
// ScriptedMessages takes the boxes, and SimulatedCard gives the last job tests a device. Because
// hooks and scene sources point at local objects, these have to live longer than the dialogs that
// use them.
Q_DECLARE_METATYPE(std::vector<float>)

namespace {

using axismark_test::BlockingMove;

constexpr int kStopInput = 0x10000042;

// Searches all descendants by type and object name. A missing widget ends the whole test program
// through qFatal, so callers may dereference the result without a check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no %s", name);
    return found;
}

QovParam setZero() { return QovParamMgr::instance()->getQovParam(0); }

QovTolmParam defaultEntry() { return setZero().tolmPars.getParam(QovTolmParamArray::kDefaultName); }

// setZero() hands out a copy, so a changed entry takes effect only once the set is written back.
// Reading the whole set first keeps its other fields as they were.
void storeDefaultEntry(const QovTolmParam& entry)
{
    QovParam set = setZero();
    set.tolmPars.setParam(entry);
    QovParamMgr::instance()->setQovParam(set, 0);
}

// Every file of the configuration folder with its content.
QMap<QString, QByteArray> configFiles()
{
    QMap<QString, QByteArray> files;
    QDirIterator it(QString::fromStdString(QovDirMgr::configPath().getPathA()), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        // A file that cannot be opened is left out of the map, so comparing two snapshots covers
        // only the files that could be read.
        if (file.open(QIODevice::ReadOnly))
            files.insert(path, file.readAll());
    }
    return files;
}

void connectClient()
{
    editor_test::connectDocumentNotices();
    if (!CApp::instance()->m_client)
        CApp::instance()->m_client = QovClientMgr::instance()->getClientList().front();
}

// The marking mode of the jobs the device's start inputs begin.
int startInputType(const std::shared_ptr<QovDev>& dev)
{
    return dev->getMarkCtrl()->jobFlags().startInputType;
}

// A mouse event delivered to the scene as the view would deliver it.
void sendSceneMouse(QGraphicsScene* scene, QEvent::Type type, Qt::MouseButton button, QPointF at,
                    QPointF last = QPointF())
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(at);
    // A null point counts as "no last position given". A real last position of exactly (0, 0) is
    // null too and would be replaced by the current one.
    event.setLastScenePos(last.isNull() ? at : last);
    event.setButton(button);
    // Qt reports in buttons() what is still held after the event, so a release carries none while
    // a press or a drag carries its button.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(button));
    QApplication::sendEvent(scene, &event);
}

void setText(QLineEdit* edit, const QString& text)
{
    // Selecting everything first makes the typed keys replace the old text. Real key events pass
    // through the validator and emit textEdited, which QLineEdit::setText() would not do.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

template <class Dialog>
std::unique_ptr<Dialog> openDialog()
{
    // The dialog is not shown here, so tests ask isHidden(), which reports an explicit hide.
    // isVisible() would also be false for each child of a window that was never shown.
    auto dialog = std::make_unique<Dialog>();
    dialog->initialize();
    return dialog;
}

// A document scene with shapes; the dialogs take it as the main window's current document.
struct CurrentDocument : editor_test::SceneFixture {
    explicit CurrentDocument(const ShapeList& shapes = {})
    {
        if (!shapes.empty())
            add(shapes);
        QCoreApplication::processEvents();
        // The lambda reads the scene member of this object at each call, so a test declares its
        // CurrentDocument before its dialogs; locals are destroyed in reverse order, and the
        // dialogs go first.
        RotaryMarkDialog::setCurrentSceneSource([this] { return scene; });
    }
    ~CurrentDocument() { RotaryMarkDialog::setCurrentSceneSource({}); }
};

}  // namespace

class RotaryMarkTest : public QObject {
    Q_OBJECT
private:
    // A member, so the temporary folder lasts for the whole run and is removed when the test
    // object is destroyed.
    QTemporaryDir m_home;
    QovParam m_fresh;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Set before anything below asks for the configuration path. Each variable gets its own
        // subfolder named after itself: HOME becomes the folder HOME inside the temporary one.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        connectClient();
        // The baseline for all tests, so it must be read before any of them has changed set 0.
        m_fresh = setZero();
    }

    // Qt Test calls this before each test function and again before each data row, so a test may
    // leave set 0 and the work area changed without affecting the next one.
    void init()
    {
        QCOMPARE(QovParamMgr::instance()->setQovParam(m_fresh, 0), SdkError(0));
        UiParam settings;
        settings.workAreaWidth = 100;
        settings.workAreaHeight = 100;
        UiParamMgr::instance()->set(settings);
    }

    void openingWithoutRecordShowsDefaults()
    {
        // Mark type 11 selects the object names of the split dialog, which differ from those the
        // other two share. A failing check returns only from this lambda: the failure is recorded,
        // but the remaining dialogs are still examined.
        auto check = [](RotaryMarkDialog& dialog, int markType) {
            auto* total = dialog.findChild<CNumberIntEdit*>(markType == 11 ? "edit_Total" : "edit_totalCount");
            QVERIFY(total != nullptr);
            QCOMPARE(total->value(), 1);
            QCOMPARE(child<CNumberDoubleEdit>(dialog, "edit_MoveStep")->value(), 10.0);
            auto* inport = dialog.findChild<CComboBox*>(markType == 11 ? "comb_Inport" : "cmb_inport");
            QCOMPARE(inport->getCurrentValue().toInt(), -1);
            QCOMPARE(inport->count(), 9);
            QVERIFY(inport->isHidden());
            QVERIFY(child<QPushButton>(dialog, "btn_extAxiToZero")->isHidden());
            auto* mark = dialog.findChild<QPushButton*>(markType == 11 ? "btn_Mark" : "btn_mark");
            QCOMPARE(mark->text(), QStringLiteral("Marking(F2)"));
        };
        // The temporary dialog lives until the end of the full statement, so the reference stays
        // valid throughout the check.
        check(*openDialog<CDlgAxisSplitMark>(), 11);
        check(*openDialog<RotTextMarkDlg>(), 12);
        check(*openDialog<RotAngleMarkDlg>(), 13);
    }

    // Typing, ticking and choosing change the dialog's record at once, but parameter set 0 and
    // its file only when the dialog closes.
    void editsAreStoredWhenTheDialogCloses()
    {
        const QMap<QString, QByteArray> before = configFiles();
        // With an empty snapshot the later "nothing has changed" comparison could pass merely
        // because the wrong folder was read.
        QVERIFY(!before.isEmpty());
        auto dialog = openDialog<RotTextMarkDlg>();
        setText(child<QLineEdit>(*dialog, "edit_Diameter"), "35");
        setText(child<QLineEdit>(*dialog, "edit_totalCount"), "12");
        child<QCheckBox>(*dialog, "chk_redlightEndAutoZero")->click();
        child<CComboBox>(*dialog, "cmb_inport")->setCurrentIndex(3);
        emit child<CComboBox>(*dialog, "cmb_inport")->currentIndexChanged(3);
        QCOMPARE(dialog->ctrl().diameter, 35.0f);
        QCOMPARE(dialog->ctrl().markCount, 12u);
        QVERIFY(dialog->ctrl().bRedMarkToZero);
        // Entry 3 after the closed port: input port 3, number 2 of the port records.
        const int input = 2;
        QCOMPARE(child<CComboBox>(*dialog, "cmb_inport")->getCurrentValue().toInt(), input);
        QCOMPARE(dialog->ctrl().markGpi.index, input);
        QVERIFY(!dialog->ctrl().markGpi.bEnable);  // input-port marking is off

        QVERIFY(configFiles() == before);
        QCOMPARE(setZero().extMarkerPar.rotTextPar.diameter, 20.0f);

        // Switching input-port marking on enables the chosen input.
        child<QCheckBox>(*dialog, "chk_inportMark")->click();
        QVERIFY(dialog->ctrl().markGpi.bEnable);
        QVERIFY(!child<CComboBox>(*dialog, "cmb_inport")->isHidden());

        dialog->close();
        const QovRotTextCtrlData stored = setZero().extMarkerPar.rotTextPar;
        QCOMPARE(stored.diameter, 35.0f);
        QCOMPARE(stored.markCount, 12u);
        QVERIFY(stored.bRedMarkToZero);
        QCOMPARE(stored.markGpi.index, input);
        QVERIFY(stored.markGpi.bEnable);
        QVERIFY(configFiles() != before);

        // Escape (a rejection) ends the dialog without a close event: it stores too.
        auto angle = openDialog<RotAngleMarkDlg>();
        setText(child<QLineEdit>(*angle, "edit_GapAngle"), "15");
        QCOMPARE(setZero().extMarkerPar.rotAnglePar.angleGap, 10.0f);
        angle->reject();
        QCOMPARE(setZero().extMarkerPar.rotAnglePar.angleGap, 15.0f);
    }

    void jogAndHomePulses_data()
    {
        QTest::addColumn<int>("pulsesPerRev");
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("pulses");
        QTest::addColumn<int>("mvMode");
        // 10000 * 10 / 360 is 277.78, and the fraction is dropped toward zero: right gives 277 and
        // left -277, not the -278 that rounding down would give. The third row divides evenly,
        // 12800 * 45 / 360 = 1600.
        QTest::newRow("left 10 degrees truncates") << 10000 << "10" << "btn_left" << -277 << 0;
        QTest::newRow("right 10 degrees") << 10000 << "10" << "btn_right" << 277 << 0;
        QTest::newRow("right 45 degrees of 12800") << 12800 << "45" << "btn_right" << 1600 << 0;
        // Homing passes 0 pulses and mode 1 whatever step is typed, while the jogs pass mode 0.
        QTest::newRow("home is a zero search") << 12800 << "45" << "btn_extAxiToZero" << 0 << 1;
    }

    // The move runs on the dialog's worker: the controls wait in the move state until it returns.
    void jogAndHomePulses()
    {
        QFETCH(int, pulsesPerRev);
        QFETCH(QString, step);
        QFETCH(QString, button);
        QFETCH(int, pulses);
        QFETCH(int, mvMode);
        QovTolmParam entry = defaultEntry();
        entry.axParArray[0].setting.pitchPulse = pulsesPerRev;
        // The home button is hidden with the default entry; this flag brings it up. The entry is
        // stored before the dialog opens, so initialize() already finds both values.
        entry.axParArray[0].setting.zeroEnable = true;
        storeDefaultEntry(entry);
        // Declared before the dialog, so that at the end the dialog is destroyed first, while the
        // hooks and the mutex its worker may still use exist.
        BlockingMove move;
        auto dialog = openDialog<RotAngleMarkDlg>();
        QVERIFY(!child<QPushButton>(*dialog, "btn_extAxiToZero")->isHidden());
        setText(child<QLineEdit>(*dialog, "edit_MoveStep"), step);
        child<QPushButton>(*dialog, button.toUtf8().constData())->click();
        QVERIFY(move.waitEntered());
        QVERIFY(dialog->busy());
        QVERIFY(!child<QPushButton>(*dialog, "btn_mark")->isEnabled());
        QVERIFY(!child<QPushButton>(*dialog, "btn_left")->isEnabled());
        QVERIFY(child<QPushButton>(*dialog, "btn_emergencyStop")->isEnabled());
        // Lets the move return by itself, without a stop. QTRY_VERIFY keeps processing events
        // while it waits, so queued reports from the worker can reach the dialog.
        move.setBlocking(false);
        QTRY_VERIFY(!dialog->busy());
        QVERIFY(child<QPushButton>(*dialog, "btn_mark")->isEnabled());
        // The braces build a list with one element, so this also proves that exactly one move was
        // made. With parentheses the home row, 0 pulses, would compare against an empty vector.
        QCOMPARE(move.pulses(), std::vector<int>{pulses});
        QCOMPARE(move.mvMode(), mvMode);
        QCOMPARE(dialog->ctrl().moveStep, step.toFloat());
    }

    // Closing (or destroying) a dialog while its move blocks stops the move and waits for the
    // worker, so nothing reports to a freed dialog.
    void closingWhileTheAxisMovesStopsAndWaits()
    {
        auto run = [](std::unique_ptr<RotaryMarkDialog> dialog, bool close) {
            BlockingMove move;
            dialog->initialize();
            child<QPushButton>(*dialog, "btn_left")->click();
            QVERIFY(move.waitEntered());
            if (close) {
                dialog->close();
                // Checked directly after close() with no event processing between, so close()
                // itself must have waited for the worker.
                QVERIFY(move.returned());
            }
            // The dialog is a parameter and would outlive the local move object. It is destroyed
            // explicitly here, while the hooks are still installed and the worker's state can
            // still be read.
            dialog.reset();
            QVERIFY(move.returned());
            // One stop also when closing is followed by destruction: the destructor must not stop
            // a move that has already ended.
            QCOMPARE(move.stops(), 1);
            // Delivers events still queued by the worker; one aimed at the destroyed dialog would
            // show up here.
            QCoreApplication::processEvents();
        };
        run(std::make_unique<RotTextMarkDlg>(), true);
        run(std::make_unique<RotAngleMarkDlg>(), true);
        run(std::make_unique<CDlgAxisSplitMark>(), true);
        run(std::make_unique<RotTextMarkDlg>(), false);
    }

    void emergencyStopEndsTheMove()
    {
        BlockingMove move;
        auto dialog = openDialog<CDlgAxisSplitMark>();
        child<QPushButton>(*dialog, "btn_right")->click();
        QVERIFY(move.waitEntered());
        QVERIFY(child<QPushButton>(*dialog, "btn_emergencyStop")->isEnabled());
        child<QPushButton>(*dialog, "btn_emergencyStop")->click();
        // click() runs the connected slot before it returns, so the stop has been counted by now.
        // The dialog stays busy until the worker's end reaches it, hence the polling below.
        QCOMPARE(move.stops(), 1);
        QTRY_VERIFY(!dialog->busy());
        QVERIFY(move.returned());
        QVERIFY(child<QPushButton>(*dialog, "btn_right")->isEnabled());
    }

    // The pause input asks once whether to go on; the answer is the operator's.
    void pauseInputAsks()
    {
        auto dialog = openDialog<RotTextMarkDlg>();
        ScriptedMessages boxes({2});
        // The last argument names the module a message is meant for. Under another module's name
        // the text dialog stays silent; the same code under its own name brings up one box.
        dialog->slot_devMsg(DevPar(), 0x10000043, QString(), "MT_AXIS_ROT_ANGLE");
        QVERIFY(boxes.asked().isEmpty());
        dialog->slot_devMsg(DevPar(), 0x10000043, QString(), "MT_AXIS_TEXT");
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, Translate::pauseMarkString());
        QCOMPARE(boxes.asked()[0].title, CMessageBox::MSG_STRING_ASK());
        QCOMPARE(boxes.asked()[0].mask, 3);
    }

    void resetClearsTheCounters()
    {
        auto dialog = openDialog<RotAngleMarkDlg>();
        child<CNumberIntEdit>(*dialog, "edit_num")->setValue(7);
        // The arguments give the new state first and the previous one second. Waiting until the
        // time has left zero matters, because otherwise the check after the reset could pass
        // without the clock ever having run.
        dialog->slot_signal_devMarkState(DevPar(), MarkState(2), MarkState(0), QString());
        QTRY_VERIFY(child<QLineEdit>(*dialog, "edit_totalTime")->text() != QStringLiteral("00:00:00.000"));
        dialog->slot_signal_devMarkState(DevPar(), MarkState(0), MarkState(2), QString());
        child<QPushButton>(*dialog, "btn_reset")->click();
        QCOMPARE(child<CNumberIntEdit>(*dialog, "edit_num")->value(), 0);
        QCOMPARE(child<QLineEdit>(*dialog, "edit_totalTime")->text(), QStringLiteral("00:00:00.000"));
    }

    void stopInputTexts_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("first input") << 0 << "input 0";
        QTest::newRow("last input") << 7 << "input 7";
        // Only 0 to 7 have a text of their own. An index outside that range must yield the bare
        // error text instead of reading beyond the eight stored messages.
        QTest::newRow("no input") << -1 << "";
        QTest::newRow("one past the inputs") << 8 << "";
        QTest::newRow("far outside") << 1000000 << "";
    }

    void stopInputTexts()
    {
        QFETCH(int, index);
        QFETCH(QString, suffix);
        QovTolmParam entry = defaultEntry();
        for (int i = 0; i < 8; ++i)
            entry.tolmExtParam.IOExtPara.stopMarkMsg[i] = "input " + std::to_string(i);
        storeDefaultEntry(entry);
        const QString expected = Translate::qovErrorString(kStopInput) + suffix;
        QCOMPARE(RotaryMarkDialog::stopInputText(entry, index), expected);

        // A stop message of the dialog's own module names the input in its text.
        auto dialog = openDialog<RotTextMarkDlg>();
        ScriptedMessages boxes;
        dialog->slot_devMsg(DevPar(), kStopInput, QString::number(index), "MT_AXIS_TEXT");
        // The same message for a different module must add no box, which is why the count below
        // stays at one.
        dialog->slot_devMsg(DevPar(), kStopInput, QString::number(index), "MT_AXIS_DIVISION");
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, expected);
    }

    void markingStatesDriveTheControls()
    {
        auto dialog = openDialog<RotAngleMarkDlg>();
        auto* mark = child<QPushButton>(*dialog, "btn_mark");
        auto* red = child<QPushButton>(*dialog, "btn_redLight");
        auto* state = child<QLabel>(*dialog, "label_tip");
        dialog->slot_signal_devMarkState(DevPar(), MarkState(5), MarkState(2), QString());
        QTRY_COMPARE(mark->text(), QStringLiteral("Stop"));
        QVERIFY(dialog->markRunning());
        QVERIFY(!red->isEnabled());
        QVERIFY(!child<QGroupBox>(*dialog, "groupBox_ctrl")->isEnabled());
        const QString shown = state->text();
        // A report from 0 to 0 with a text must neither change the label nor end the running job;
        // the step from 5 to 0 below does that.
        dialog->slot_signal_devMarkState(DevPar(), MarkState(0), MarkState(0), QString("x"));
        QCOMPARE(state->text(), shown);
        QVERIFY(dialog->markRunning());
        dialog->slot_signal_devMarkState(DevPar(), MarkState(0), MarkState(5), QString());
        QTRY_COMPARE(mark->text(), QStringLiteral("Marking(F2)"));
        QVERIFY(!dialog->markRunning());
        QVERIFY(child<QGroupBox>(*dialog, "groupBox_ctrl")->isEnabled());
        // State 6 belongs to the red light: now its button turns into the stop button and the mark
        // button is locked, the reverse of state 5.
        dialog->slot_signal_devMarkState(DevPar(), MarkState(6), MarkState(0), QString());
        QTRY_COMPARE(red->text(), QStringLiteral("Stop"));
        QVERIFY(!mark->isEnabled());
        QVERIFY(dialog->redLightRunning());
    }

    void rotationType()
    {
        QovParam set = setZero();
        // 0 is neither of the two choices, 1 and 2. The dialog takes it as 1, and closing writes
        // the corrected value back to set 0.
        set.extMarkerPar.rotAnglePar.rotType = 0;
        QovParamMgr::instance()->setQovParam(set, 0);
        {
            auto dialog = openDialog<RotAngleMarkDlg>();
            QVERIFY(child<QRadioButton>(*dialog, "radio_iosmeric")->isChecked());
            QVERIFY(!child<QWidget>(*dialog, "edit_GapAngle")->isHidden());
            QVERIFY(child<QWidget>(*dialog, "edit_CircleCount")->isHidden());
            QCOMPARE(dialog->ctrl().rotType, 1);
            dialog->close();
        }
        QCOMPARE(setZero().extMarkerPar.rotAnglePar.rotType, 1);
        auto dialog = openDialog<RotAngleMarkDlg>();
        child<QRadioButton>(*dialog, "radio_arc360")->click();
        QCOMPARE(dialog->ctrl().rotType, 2);
        QVERIFY(child<QWidget>(*dialog, "edit_GapAngle")->isHidden());
        QVERIFY(child<QWidget>(*dialog, "label_GAP")->isHidden());
        QVERIFY(!child<QWidget>(*dialog, "edit_CircleCount")->isHidden());
        dialog->close();
        QCOMPARE(setZero().extMarkerPar.rotAnglePar.rotType, 2);
    }

    void angleMarkChecksTheWorkArea_data()
    {
        QTest::addColumn<int>("areaWidth");
        QTest::addColumn<double>("right");
        QTest::addColumn<bool>("refused");
        QTest::newRow("edge to edge") << 100 << 50.0 << false;
        QTest::newRow("past the edge") << 100 << 50.01 << true;
        // The limit is half the width in whole numbers: 101 / 2 gives 50, so a right edge at 50.4
        // is refused although the exact half would be 50.5.
        QTest::newRow("odd width halves down") << 101 << 50.4 << true;
    }

    void angleMarkChecksTheWorkArea()
    {
        QFETCH(int, areaWidth);
        QFETCH(double, right);
        QFETCH(bool, refused);
        UiParam settings = UiParamMgr::instance()->get();
        settings.workAreaWidth = areaWidth;
        UiParamMgr::instance()->set(settings);
        // The third argument is a width, so the shape runs from -50 to exactly the row's right
        // edge. With 50.01 the width is 100.01.
        CurrentDocument doc({editor_test::rect(-50, -10, 50 + right, 20)});
        auto dialog = openDialog<RotAngleMarkDlg>();
        ScriptedMessages boxes;
        dialog->on_btn_mark_clicked();  // no card: a job that passes the check is refused by the SDK
        // A box appears in both cases, so only its text tells a range refusal from the refusal by
        // the SDK.
        QCOMPARE(boxes.asked().size(), 1);
        const QString rangeText = QStringLiteral("The Graphic Element Exceeds The Marking Range, Please Check");
        QCOMPARE(boxes.asked()[0].text == rangeText, refused);
    }

    void splitPreviewAndSteps_data()
    {
        QTest::addColumn<int>("direction");
        QTest::addColumn<std::vector<float>>("lines");
        QTest::newRow("X") << 0 << std::vector<float>{10, 20};
        // Along Y the lines are counted down from the upper edge of the 30 high range: 30 - 10 =
        // 20, then 10. No line is laid on the far edge itself in either direction.
        QTest::newRow("Y from the top") << 1 << std::vector<float>{20, 10};
    }

    // The preview covers the document's range; the job's steps come from the lines as the
    // operator left them.
    void splitPreviewAndSteps()
    {
        QFETCH(int, direction);
        QFETCH(std::vector<float>, lines);
        CurrentDocument doc({editor_test::rect(0, 0, 30, 30)});
        auto dialog = openDialog<CDlgAxisSplitMark>();
        child<CComboBox>(*dialog, "comb_AxisDir")->setCurrentIndex(direction);
        setText(child<QLineEdit>(*dialog, "edit_Step"), "10");
        // Direction and step are set first, so the lines laid out by this call already follow
        // them.
        dialog->SetDoc(doc.scene);
        // The rectangle's y is the upper edge, since Y grows upward in the document: a shape from
        // 0 to 30 gives y = 30 with height 30.
        QCOMPARE(dialog->range(), QRectF(0, 30, 30, 30));
        QCOMPARE(dialog->previewDoc()->getShapeList().size(), size_t(1));
        QVERIFY(dialog->previewDoc() != doc.doc);
        CSplitLineScene* scene = dialog->scene();
        QCOMPARE(scene->getCutLine(), lines);

        ScriptedMessages boxes;
        dialog->on_btn_RedLight_clicked();
        // Two lines split the range into three steps: 0 to 10, 10 to 20 and 20 to 30. There is one
        // step more than there are lines, and together they add up to the range.
        QCOMPARE(dialog->ctrl().vDivStep, (std::vector<float>{10, 10, 10}));

        // Drag the second line by 5, delete the first with the right button, add one at 5.
        auto at = [direction](float v) { return direction == 0 ? QPointF(v, 15) : QPointF(15, v); };
        const float second = lines[1];
        // Both directions drag toward the far edge, from 20 to 25 along X and from 10 to 5 along
        // Y, so the resulting steps are the same.
        const float moved = direction == 0 ? second + 5 : second - 5;
        // A move without a button comes before each of the two presses, as when the pointer first
        // travels to the line in a real view.
        sendSceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, at(second));
        sendSceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::LeftButton, at(second));
        sendSceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::LeftButton, at(moved), at(second));
        sendSceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::LeftButton, at(moved));
        sendSceneMouse(scene, QEvent::GraphicsSceneMouseMove, Qt::NoButton, at(lines[0] + 0.1f));
        sendSceneMouse(scene, QEvent::GraphicsSceneMousePress, Qt::RightButton, at(lines[0] + 0.1f));
        sendSceneMouse(scene, QEvent::GraphicsSceneMouseRelease, Qt::RightButton, at(lines[0] + 0.1f));
        sendSceneMouse(scene, QEvent::GraphicsSceneMouseDoubleClick, Qt::LeftButton, at(direction == 0 ? 5 : 25));
        // The list keeps the order of editing, not of position: the dragged line comes first and
        // the new one last, so X gives 25, 5.
        QCOMPARE(scene->getCutLine(), (std::vector<float>{moved, direction == 0 ? 5.0f : 25.0f}));
        dialog->on_btn_RedLight_clicked();
        QCOMPARE(dialog->ctrl().vDivStep, (std::vector<float>{5, 20, 5}));

        // Preview replaces the edited lines.
        dialog->on_btn_Preview_clicked();
        QCOMPARE(scene->getCutLine(), lines);
    }

    void cutLineHitTolerance()
    {
        CDlgAxisSplitMark dialog;
        dialog.initialize();
        dialog.SetDoc(nullptr);
        CSplitLineScene* scene = dialog.scene();
        scene->m_dir = 0;
        scene->setCutLine({0.5f});
        scene->initialize();
        // The line stands at 0.5: a point 0.1 away hits it, one 0.25 away does not. Direction 0
        // means only the x distance counts here.
        QVERIFY(scene->getCurrLine(QPointF(0.6, 3)) != nullptr);
        QVERIFY(scene->getCurrLine(QPointF(0.75, 3)) == nullptr);
        // Without a document there is nothing to measure, so the range is empty.
        QVERIFY(dialog.range().isEmpty());
    }

    // A step of zero or less would generate lines without end: the preview refuses it and keeps
    // the lines it had.
    void aStepThatNeverEndsIsRefused()
    {
        CurrentDocument doc({editor_test::rect(0, 0, 30, 30)});
        auto dialog = openDialog<CDlgAxisSplitMark>();
        setText(child<QLineEdit>(*dialog, "edit_Step"), "10");
        dialog->SetDoc(doc.scene);
        for (const char* step : {"0", "-5"}) {
            ScriptedMessages boxes;
            setText(child<QLineEdit>(*dialog, "edit_Step"), step);
            child<QPushButton>(*dialog, "btn_Preview")->click();
            QCOMPARE(boxes.asked().size(), 1);
            // The text says that the step must be above 0 and that the lines may not exceed the
            // limit filled in for %1, so one message covers both refusals.
            QCOMPARE(boxes.asked()[0].text,
                     CDlgAxisSplitMark::tr("运动步长必须大于0，且分割线不能超过%1条").arg(axismark::kMaxCutLines));
            // These are the lines of the earlier step 10, still in place after the refused values.
            QCOMPARE(dialog->scene()->getCutLine(), (std::vector<float>{10, 20}));
        }
    }

    void selectMarkRange()
    {
        auto left = editor_test::rect(0, 0, 10, 10);
        auto right = editor_test::rect(40, 0, 20, 10);
        CurrentDocument doc({left, right});
        doc.doc->setShapeSelected(ShapeList{right}, true);
        auto dialog = openDialog<CDlgAxisSplitMark>();
        dialog->SetDoc(doc.scene);
        // The union of both shapes, gap included: from 0 to 40 + 20 = 60. Ticking the box below
        // narrows it to the selected right one.
        QCOMPARE(dialog->range(), QRectF(0, 10, 60, 10));
        child<QCheckBox>(*dialog, "chk_SelectMark")->click();
        QCOMPARE(dialog->range(), QRectF(40, 10, 20, 10));
        // Selected marking with nothing selected: the whole document.
        QovParam set = setZero();
        set.extMarkerPar.rotDivPar.bSelectMark = true;
        QovParamMgr::instance()->setQovParam(set, 0);
        doc.doc->setShapeSelected(ShapeList{right}, false);
        auto none = openDialog<CDlgAxisSplitMark>();
        none->SetDoc(doc.scene);
        QVERIFY(none->ctrl().bSelectMark);
        QCOMPARE(none->range(), QRectF(0, 10, 60, 10));
    }

    // Each dialog hands its mode to the current device when it opens, so the device's start
    // inputs follow the mode while the dialog is open.
    void theDialogsHandTheirModeToTheDevice()
    {
        app_test::SimulatedCard card;
        QCOMPARE(startInputType(card.dev), 1);
        // The returned dialog is destroyed at the end of this statement, so the check reads the
        // mode it left on the device.
        openDialog<CDlgAxisSplitMark>();
        QCOMPARE(startInputType(card.dev), 11);
        openDialog<RotTextMarkDlg>();
        QCOMPARE(startInputType(card.dev), 12);
        openDialog<RotAngleMarkDlg>();
        QCOMPARE(startInputType(card.dev), 13);
    }

    // Jobs through the SDK on the card of the board simulator: the text dialog marks the main
    // document, the split dialog's red light its preview copy. A job takes its mode to the
    // device it runs on.
    void markingOnTheSimulatedCard()
    {
        app_test::SimulatedCard card;
        CurrentDocument doc({editor_test::rect(-10, -10, 20, 20)});
        ScriptedMessages boxes;
        QList<int> states;
        // The lambda writes to the local list, so the connection must not outlive this function.
        // With this object as context, a signal from another thread is queued and arrives while
        // QTRY processes events.
        QMetaObject::Connection follow =
            connect(CApp::instance()->m_mesObject, &MesObject::signal_devMarkState, this,
                    [&states](DevPar, MarkState now, MarkState, QString) { states << int(now); });
        {
            auto dialog = openDialog<RotTextMarkDlg>();
            // Opening the dialog has already set mode 12. Putting it back to 1 makes the check
            // below prove that the job itself brings its mode.
            QovClientProcess::setStartInputType(card.dev, 1);
            dialog->on_btn_mark_clicked();
            QCOMPARE(startInputType(card.dev), 12);
            QVERIFY(boxes.asked().isEmpty());
            // A final 0 alone could be an idle report from before the job, so state 5 must have
            // been seen too. That test also comes first, which keeps last() off an empty list.
            QTRY_VERIFY_WITH_TIMEOUT(states.contains(5) && states.last() == 0, 30000);
            QVERIFY(!card.lines().empty());
            QVERIFY(!dialog->markRunning());
            QCOMPARE(child<QPushButton>(*dialog, "btn_mark")->text(), QStringLiteral("Marking(F2)"));
        }
        disconnect(follow);
        // Empties the log of the text job, so the commands found below come from the red light.
        card.card().clearLog();
        auto split = openDialog<CDlgAxisSplitMark>();
        split->SetDoc(doc.scene);
        split->on_btn_RedLight_clicked();
        QVERIFY(boxes.asked().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(split->redLightRunning(), 30000);
        QVERIFY(!card.card().blockCommands().empty());
        split->on_btn_RedLight_clicked();  // stops the preview
        QTRY_VERIFY_WITH_TIMEOUT(!split->redLightRunning(), 30000);
    }

    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("RotAngleMarkDlg",
                                                 [] { return std::unique_ptr<QWidget>(openDialog<RotAngleMarkDlg>()); }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("RotTextMarkDlg",
                                                 [] { return std::unique_ptr<QWidget>(openDialog<RotTextMarkDlg>()); }),
                 QStringList());
        CurrentDocument doc({editor_test::rect(-20, -10, 40, 20), editor_test::line(-20, -10, 20, 10)});
        // The document outlives the call, so the captured scene is still there whenever the lambda
        // builds a dialog. SetDoc() runs before the dialog is handed over, so that the picture
        // includes the preview.
        QCOMPARE(AppScreens::saveInBothLanguages("CDlgAxisSplitMark",
                                                 [scene = doc.scene] {
                                                     auto dialog = openDialog<CDlgAxisSplitMark>();
                                                     dialog->SetDoc(scene);
                                                     // The named pointer has to be moved to pass
                                                     // ownership on as a plain QWidget. Deleting it
                                                     // through that base is fine because the destructor
                                                     // is virtual.
                                                     return std::unique_ptr<QWidget>(std::move(dialog));
                                                 }),
                 QStringList());
    }
};

// The moc file is included below because the Q_OBJECT class is defined in this source file, not in
// a header; without it the class's meta-object code would be missing at link time.
APP_TEST_MAIN(RotaryMarkTest)
#include "rotaryMarkTest.moc"
