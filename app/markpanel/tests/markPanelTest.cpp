// The marking panel over a real document scene and the SDK client: the checks a request makes
// before anything is sent, what a card on the board simulator receives when a job passes them,
// safe marking with the start switch, the device messages, the pens that come back after a
// job, the totals, and the progress window.
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "foundation/themeResources.h"
#include "markPanelSupport.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "markpanel/MarkStatusDlg.h"
#include "pen/MarkSet.h"
#include "widgets/CComboBox.h"
#include "widgets/CMessageBox.h"
#include "widgets/MenuButton.h"
#include "widgets/tests/modalAnswer.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"
#include "shape/textEntity.h"

#include <QCheckBox>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QTemporaryDir>

using namespace markpanel_test;

namespace {

// Looks through all descendants by object name and by type. A missing widget aborts the run with
// its name, so callers can use the result without a null check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// Reads the store afresh at each call, so a comparison sees what was really stored and not what a
// panel holds.
QovTolmParam defaultRecord()
{
    return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
}

// Reads the whole set, edits the default record and writes the set back, so the other parameters
// keep their values. QCOMPARE returns only from this helper: a failure is recorded, but the
// calling test runs on.
void storeRecord(const std::function<void(QovTolmParam&)>& edit)
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    edit(record);
    set.tolmPars.setParam(record);
    QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
}

// Changes only these three settings. The tests below use mode 1 for a roller job, 2 for the job
// with the Yes/No prompt and 3 for a clamp job.
void setWorkArea(int width, int height, int mode = 0)
{
    UiParam settings = UiParamMgr::instance()->get();
    settings.workAreaWidth = width;
    settings.workAreaHeight = height;
    settings.markType = mode;
    UiParamMgr::instance()->set(settings);
}

// A document scene with the given shapes and the marking panel that marks it.
struct PanelFixture : editor_test::SceneFixture {
    explicit PanelFixture(const ShapeList& shapes = {})
    {
        if (!shapes.empty())
            add(shapes);
        // Delivers the events queued while the shapes were added before the panel is set up and
        // given the document.
        QCoreApplication::processEvents();
        panel.initialize();
        panel.on_currentDoc_changed(handle);
    }
    // Takes the document away from the panel while the scene still exists; the members and then
    // the base fixture are destroyed after this body.
    ~PanelFixture() { panel.on_currentDoc_changed({}); }

    // The deleter does nothing because the scene belongs to the base fixture. The handle is
    // declared before the panel, so it outlives it.
    DocSceneHandle handle{scene, [](DocScene*) {}};
    MarkMgrDlgYvo panel;
};

}  // namespace

// Every test, and every data row, starts from the state init() restores. Tests that need a card
// create a SimulatedCard themselves; without one the SDK has no device, which some tests rely on.
class MarkPanelTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    // Parameter set 0 as read at the start; init() writes it back before each test.
    QovParam m_fresh;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The folders must be redirected before the configuration path is first asked for. Each
        // variable gets its own folder in the temporary directory, named after it, so HOME points
        // to the subfolder HOME.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        connectClient();
        m_fresh = QovParamMgr::instance()->getQovParam(0);
    }

    void init()
    {
        QCOMPARE(QovParamMgr::instance()->setQovParam(m_fresh, 0), SdkError(0));
        UiParamMgr::instance()->set(UiParam());
        setWorkArea(110, 110);
        // A failing check returns from its test at once and skips the reset at that test's end, so
        // safe marking is switched off here as well. The same holds for the flame state below,
        // which a flame row leaves set.
        ternvale::OEMIni_Set(QStringLiteral("UI"), QStringLiteral("SafeMark"), 0);
        CApp::instance()->m_client->setFlameState(false);
    }

    void constructionHidesTheUnusedOptions()
    {
        MarkMgrDlgYvo panel;
        QCOMPARE(panel.objectName(), QStringLiteral("MarkMgrDlgYvo"));
        // The panel is never shown here, so isVisible() would be false for every child. isHidden()
        // tells an option that was hidden on purpose from one that merely waits for its parent.
        QVERIFY(child<QCheckBox>(panel, "ckB_Continuous")->isHidden());
        QVERIFY(child<QCheckBox>(panel, "ckB_AutoRedlight")->isHidden());
        QVERIFY(child<QWidget>(panel, "horizontalWidget")->isHidden());
        QVERIFY(!child<QCheckBox>(panel, "ckB_Select")->isHidden());
        QVERIFY(child<QWidget>(panel, "rbtnBlueLightSource")->isHidden());
        QCOMPARE(child<MenuButton>(panel, "btnMark")->getText(), QStringLiteral("Mark(F2)"));
        QCOMPARE(panel.ctrlData().markType, 1);
        QCOMPARE(panel.ctrlData().pointTime, 100u);
    }

    // The options load from parameter set 0 without storing, and every change stores.
    void optionsFollowParameterSetZero()
    {
        QovParam set = m_fresh;
        set.ctrlData.bSelectMark = true;
        QovTolmParam record = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
        record.redParam.outlineType = 1;
        set.tolmPars.setParam(record);
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        MarkMgrDlgYvo panel;
        panel.initialize();
        QVERIFY(child<QCheckBox>(panel, "ckB_Select")->isChecked());
        QVERIFY(child<QCheckBox>(panel, "ckB_RedLightOutLine")->isChecked());

        // Of the outline types tried here, 1 is stored as 1 while 2 is stored as 0, which the next
        // check expects.
        panel.setRedOutlineType(2);
        QCOMPARE(defaultRecord().redParam.outlineType, 0);
        child<QCheckBox>(panel, "ckB_Continuous")->setChecked(true);
        QVERIFY(QovParamMgr::instance()->getQovParam(0).ctrlData.bContinuousMark);
        panel.setRedOutlineType(1);
        QCOMPARE(defaultRecord().redParam.outlineType, 1);
    }

    void anEmptyDocumentIsRefusedByThePreviewAndMarkButtons()
    {
        SimulatedCard card;
        PanelFixture f;
        ScriptedMessages boxes;
        f.panel.slot_btnMarkMainclick();
        f.panel.on_btn_RedRight_clicked();
        // One box for each button. The title is the asking one, unlike the refusals in
        // requestChecks(), which carry the tip title.
        QCOMPARE(boxes.asked().size(), 2);
        QCOMPARE(boxes.asked()[0].text, QStringLiteral("Please Add At Least One Element"));
        QCOMPARE(boxes.asked()[0].title, CMessageBox::MSG_STRING_ASK());
        QVERIFY(card.lines().empty());
    }

    // What a request checks before anything reaches the card.
    void requestChecks_data()
    {
        QTest::addColumn<int>("workArea");
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("flame");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("redLight");
        QTest::addColumn<QString>("refusal");
        const QString outside = QStringLiteral("The Graphic Element Exceeds The Marking Range, Please Check");
        const QString flame = QStringLiteral("检测到高温或者设备倾斜");
        // The rectangle starts at x = -50, so a width of 100 ends at 50 and a width of 100.5 ends
        // at 50.5. That is exactly half of 101 and is already refused.
        QTest::newRow("work area 101: -50 to 50 passes") << 101 << 100.0 << false << 0 << false << QString();
        QTest::newRow("work area 101: 50.5 fails") << 101 << 100.5 << false << 0 << false << outside;
        QTest::newRow("a red-light preview is checked too") << 101 << 100.5 << false << 0 << true << outside;
        QTest::newRow("flame or tilt input refuses marking") << 110 << 10.0 << true << 0 << false << flame;
        QTest::newRow("flame or tilt input refuses the preview") << 110 << 10.0 << true << 0 << true << flame;
        // Modes 1 and 3 repeat the flame check so that a job type with its own way to the card
        // cannot bypass it unnoticed.
        QTest::newRow("flame or tilt input refuses a roller job") << 110 << 10.0 << true << 1 << false << flame;
        QTest::newRow("flame or tilt input refuses a clamp preview") << 110 << 10.0 << true << 3 << true << flame;
    }
    void requestChecks()
    {
        QFETCH(int, workArea);
        QFETCH(double, width);
        QFETCH(bool, flame);
        QFETCH(int, mode);
        QFETCH(bool, redLight);
        QFETCH(QString, refusal);
        SimulatedCard card;
        setWorkArea(workArea, workArea, mode);
        // The flame input is enabled on number 2, the bit that the port word below raises for the
        // flame rows: 1 shifted by 2 is 4.
        storeRecord([](QovTolmParam& r) {
            r.tolmExtParam.IOExtPara.flameGpi.bEnable = true;
            r.tolmExtParam.IOExtPara.flameGpi.index = 2;
        });
        // The card's input 2 differs from the input's level: the supervision reports flame.
        card.card().setPorts(flame ? 1u << 2 : 0u, 0);
        // The supervision reads the ports on its own schedule, so the test waits until the client
        // has seen the level. A request made earlier could still find the old state.
        QTRY_COMPARE(CApp::instance()->m_client->flameState(), flame);
        PanelFixture f({editor_test::rect(-50, -5, width, 10)});
        ScriptedMessages boxes;
        ModalWatchdog watchdog;
        if (redLight)
            f.panel.on_btn_RedRight_clicked();
        else
            f.panel.slot_btnMarkMainclick();
        QVERIFY(!watchdog.fired);
        // A row with no refusal text must reach the card without any box. The others must show
        // exactly one box and leave the card without a single line.
        if (refusal.isEmpty()) {
            QVERIFY(boxes.asked().isEmpty());
            QVERIFY(!card.lines().empty());
        } else {
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.asked()[0].text, refusal);
            QCOMPARE(boxes.asked()[0].title, CMessageBox::MSG_STRING_TIP());
            QVERIFY(card.lines().empty());
        }
    }

    // The SDK's refusal is one notice and no progress window.
    void anSdkRefusalShowsOneBox()
    {
        // No SimulatedCard is created, so the panel's own checks pass and the SDK is the one that
        // refuses.
        PanelFixture f({editor_test::rect(-5, -5, 10, 10)});
        ScriptedMessages boxes;
        f.panel.slot_btnMarkMainclick();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, Translate::qovErrorString(0x10000021));
        QVERIFY(!MarkStatusDlg::m_isShowing);
    }

    // A document whose texts record what they mark waits for the operator's consent, asked once:
    // refused, nothing is sent; given, the job goes on (here to the SDK, which has no card).
    void recordFilesWaitForConsent()
    {
        auto text = std::make_shared<TextEntity>("serial", L"A1");
        DataRecordParam record;
        record.writeToFile = true;
        record.filePath = "serials.txt";
        text->setDataRecordParam(record);
        // Builds the text's path from its content before the shape goes into the scene.
        text->generateLogicPath();
        PanelFixture f({text});
        // The two answers serve the two consent questions; the SDK's refusals are plain notices
        // that come after them.
        ScriptedMessages boxes({CMessageBox::No, CMessageBox::Yes});
        f.panel.slot_btnMarkMainclick();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].mask, CMessageBox::Yes | CMessageBox::No);
        QVERIFY2(boxes.asked()[0].text.contains("serials.txt"), qPrintable(boxes.asked()[0].text));
        f.panel.slot_btnMarkMainclick();
        // The second click adds two boxes, the consent answered Yes and then the SDK's refusal,
        // which makes 1 + 2 = 3.
        QCOMPARE(boxes.asked().size(), 3);
        QCOMPARE(boxes.asked()[2].text, Translate::qovErrorString(0x10000021));
        f.panel.slot_btnMarkMainclick();
        // Only the refusal is added this time, 3 + 1 = 4, so the consent given before is
        // remembered and not asked again.
        QCOMPARE(boxes.asked().size(), 4);
        QCOMPARE(boxes.asked()[3].text, Translate::qovErrorString(0x10000021));
    }

    // With safe marking and a start input, Mark only waits for the switch; the switch sends
    // the job, and the red-light switch does not turn the waiting job into marking.
    void safeMarkingWaitsForTheStartSwitch()
    {
        SimulatedCard card;
        ternvale::OEMIni_Set(QStringLiteral("UI"), QStringLiteral("SafeMark"), 1);
        // Storing an index gives the job a start input to wait for. The next test leaves the index
        // as it was, and there Mark sends at once.
        storeRecord([](QovTolmParam& r) { r.tolmExtParam.IOExtPara.startMarkGpi.index = 3; });
        PanelFixture f({editor_test::rect(-5, -5, 10, 10)});
        ScriptedMessages boxes;
        ModalWatchdog watchdog;

        QString prompt;
        // The callback runs while slot_btnMarkMainclick() below is blocked in its window, which is
        // the only moment the waiting state can be seen. A failed check leaves just the callback,
        // so the window stays open until the watchdog rejects it.
        ModalAnswer stop([&](QDialog* dialog) {
            prompt = dialog->findChild<QLabel*>("label_tip")->text();
            QVERIFY(card.lines().empty());
            // The red-light switch arrives while a marking job waits; the card must still have
            // received nothing.
            f.panel.slot_devMsg(DevPar(), 1, QStringLiteral("redSigTrip"), QString());
            QVERIFY(card.lines().empty());
            QTest::mouseClick(dialog->findChild<QPushButton*>("btn_stop"), Qt::LeftButton);
        });
        f.panel.slot_btnMarkMainclick();
        QCOMPARE(prompt, QStringLiteral("请按下开关执行打标"));
        QVERIFY(card.lines().empty());
        QVERIFY(boxes.asked().isEmpty());

        // The switch while the window waits: the job goes to the card, the window closes at
        // its end.
        ModalAnswer trigger([&](QDialog*) {
            f.panel.slot_devMsg(DevPar(), 1, QStringLiteral("markSigTrip"), QStringLiteral("MT_FLAT_STC"));
        });
        // The same button as before, but now the start message arrives during the wait. The call
        // returns when the window closes at the job's end, so the card's lines can be read
        // straight after it.
        f.panel.slot_btnMarkMainclick();
        QVERIFY(!watchdog.fired);
        QVERIFY(!card.lines().empty());

        // The switch without a waiting window.
        f.panel.slot_devMsg(DevPar(), 1, QStringLiteral("markSigTrip"), QString());
        // This is the first box of the whole test: neither stopping the wait nor the completed job
        // has raised one.
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QStringLiteral("请先点击[标刻]"));
        ternvale::OEMIni_Set(QStringLiteral("UI"), QStringLiteral("SafeMark"), 0);
    }

    void safeMarkingWithoutAStartInputSendsAtOnce()
    {
        SimulatedCard card;
        ternvale::OEMIni_Set(QStringLiteral("UI"), QStringLiteral("SafeMark"), 1);
        PanelFixture f({editor_test::rect(-5, -5, 10, 10)});
        ModalWatchdog watchdog;
        // No start input is set, so nothing needs to answer a waiting window. If the panel waited
        // all the same, the watchdog would end it and the next check would fail.
        f.panel.slot_btnMarkMainclick();
        QVERIFY(!watchdog.fired);
        QVERIFY(!card.lines().empty());
        ternvale::OEMIni_Set(QStringLiteral("UI"), QStringLiteral("SafeMark"), 0);
    }

    // F2 marks as the button does, and not while the panel is disabled.
    void theMarkShortcutTakesTheButtonsWay()
    {
        SimulatedCard card;
        // The document is empty on purpose: a shortcut that gets through shows itself as one
        // message box and sends nothing to the card.
        PanelFixture f;
        ScriptedMessages boxes;
        f.panel.on_slot_mainAct(MarkMgrDlgYvo::kShortcutMark);
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, QStringLiteral("Please Add At Least One Element"));
        f.panel.setEnabled(false);
        f.panel.on_slot_mainAct(MarkMgrDlgYvo::kShortcutMark);
        f.panel.on_slot_mainAct(MarkMgrDlgYvo::kShortcutPreview);
        // Still the one box from before, so neither shortcut got past the disabled panel.
        QCOMPARE(boxes.asked().size(), 1);
        QVERIFY(card.lines().empty());
    }

    // A roller job marks on the card and leaves the stored axis settings as they were.
    void aRollerJobLeavesTheStoredAxesAlone()
    {
        SimulatedCard card;
        QovParam set = m_fresh;
        // The roller's own setting names axis 1 with a pitch of 7.5, while the stored roller axis
        // is 0. If the job wrote its values into the store, the checks on the axis number and on
        // axis 1's pitch would notice.
        set.extMarkerPar.rollerParExt.setting.axisId = 1;
        set.extMarkerPar.rollerParExt.setting.screwPitch = 7.5f;
        set.extMarkerPar.rollerPar.axisId = 0;
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        const QovParam before = QovParamMgr::instance()->getQovParam(0);
        setWorkArea(110, 110, 1);
        PanelFixture f({editor_test::rect(-5, -5, 10, 10)});
        ScriptedMessages boxes;
        ModalWatchdog watchdog;
        f.panel.slot_btnMarkMainclick();
        QVERIFY(!watchdog.fired);
        QVERIFY(boxes.asked().isEmpty());
        // The panel translates the mode: 1 in the settings becomes mark type 16 in the job data,
        // and the roller parameters travel with the job in extParam.
        QCOMPARE(f.panel.ctrlData().markType, 16);
        QVERIFY(!f.panel.ctrlData().extParam.empty());
        const QovParam after = QovParamMgr::instance()->getQovParam(0);
        QCOMPARE(after.extMarkerPar.rollerPar.axisId, 0);
        // Entry 1 is the axis the roller setting names, so it is the one a job would overwrite.
        const auto& axisBefore = before.tolmPars.getParam("default").axParArray[1].setting;
        const auto& axisAfter = after.tolmPars.getParam("default").axParArray[1].setting;
        QCOMPARE(axisAfter.screwPitch, axisBefore.screwPitch);
    }

    void theExpandedPromptAnsweredNoSendsNothing()
    {
        SimulatedCard card;
        setWorkArea(110, 110, 2);
        // The left edge lies 0.05 below zero, which is within the tolerance, so the job gets as
        // far as the prompt.
        PanelFixture f({editor_test::rect(-0.05, -5, 10, 10)});
        ScriptedMessages boxes({CMessageBox::No});
        f.panel.slot_btnMarkMainclick();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].mask, CMessageBox::Yes | CMessageBox::No);
        QVERIFY(card.lines().empty());

        // Left of the origin by more than the tolerance: refused before the prompt.
        PanelFixture g({editor_test::rect(-0.2, -5, 10, 10)});
        // A second panel with its own document uses the same card and the same box recorder. Its
        // edge at -0.2 is beyond the tolerance, so the count rises by the refusal alone.
        g.panel.slot_btnMarkMainclick();
        QCOMPARE(boxes.asked().size(), 2);
        QCOMPARE(boxes.asked()[1].text,
                 QStringLiteral("The Graphic Element Exceeds The Marking Range, Please Check"));
    }

    void stopAndPauseMessages_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("msg");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("stop input 3") << 0x10000042 << "3" << "Lid 3 open";
        // The texts stored below have the numbers 0 to 7, so 9 finds none and the error string
        // stands alone.
        QTest::newRow("stop input 9 has no text") << 0x10000042 << "9" << "";
        QTest::newRow("not a number counts as 0") << 0x10000042 << "x" << "Lid 0 open";
        // A pause message carries no input number, so no stop text is added although all eight are
        // stored.
        QTest::newRow("pause") << 0x10000043 << "pauseTriger" << "";
    }
    void stopAndPauseMessages()
    {
        QFETCH(int, code);
        QFETCH(QString, msg);
        QFETCH(QString, suffix);
        storeRecord([](QovTolmParam& r) {
            for (int i = 0; i < 8; ++i)
                r.tolmExtParam.IOExtPara.stopMarkMsg[i] = "Lid " + std::to_string(i) + " open";
        });
        MarkMgrDlgYvo panel;
        ScriptedMessages boxes;
        // The message goes straight into the panel's slot, so no card is needed. The box must hold
        // the error string for the code with the input's text directly after it.
        panel.slot_devMsg(DevPar(), code, msg, QString());
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, Translate::qovErrorString(code) + suffix);
    }

    // At the end of a job each shape gets back the pen it had before the job's temporary
    // pen, its enabled fill layers too; only a job in progress that ends counts.
    void pensComeBackWhenAJobEnds_data()
    {
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("restored");
        QTest::newRow("5 to 0") << 0 << 5 << true;
        QTest::newRow("5 to 1") << 1 << 5 << true;
        // State 4 is the pause: ending from there does not count as the end of a running job, and
        // neither does going from 5 into the pause in the next row.
        QTest::newRow("4 to 0") << 0 << 4 << false;
        QTest::newRow("5 to 4") << 4 << 5 << false;
    }
    void pensComeBackWhenAJobEnds()
    {
        QFETCH(int, now);
        QFETCH(int, before);
        QFETCH(bool, restored);
        auto temporary = editor_test::rect(0, 0, 5, 5, "temporary");
        auto own = editor_test::rect(10, 0, 5, 5, "own");
        PanelFixture f({temporary, own});
        for (auto& shape : {temporary, own}) {
            FillParam fill = shape->getFillParam();
            // Layer 0 is enabled and must follow its shape's pen. Both layers start at pen 9, a
            // number neither shape uses, so a change is easy to see.
            fill.layer[0].enabled = true;
            fill.layer[0].penID = 9;
            fill.layer[1].penID = 9;
            shape->setFillParam(fill);
        }
        temporary->setPenNo(7);
        // During the job the shape has pen 7, and its former pen 4 is kept in this property. After
        // 5 to 0 the shape is back at 4, its layer 0 goes from 9 to 4, and layer 1 keeps 9.
        temporary->property.set("penid", 4);
        own->setPenNo(2);
        f.panel.slot_signal_devMarkState(DevPar(), MarkState(now), MarkState(before), QString());
        QCOMPARE(int(temporary->penNo), restored ? 4 : 7);
        QCOMPARE(int(temporary->getFillParam().layer[0].penID), restored ? 4 : 9);
        QCOMPARE(int(temporary->getFillParam().layer[1].penID), 9);
        // This shape was given pen 2 and no remembered pen by the test. Its own pen stays at 2 in
        // every row, and a job's end takes that number into layer 0 in place of 9.
        QCOMPARE(int(own->penNo), 2);
        QCOMPARE(int(own->getFillParam().layer[0].penID), restored ? 2 : 9);
    }

    // The progress window's text by state, when it closes and when it animates.
    void progressWindowFollowsTheStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("focus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("animates");
        QTest::newRow("ready closes") << 0 << "" << false << "Ready status" << true << false;
        QTest::newRow("prepare to exit closes") << 1 << "" << false << "Prepare to exit" << true << false;
        QTest::newRow("waiting") << 3 << "" << false << "Waiting for marking" << false << false;
        QTest::newRow("paused") << 4 << "" << false << "Marking pause status" << false << false;
        QTest::newRow("invalid") << -1 << "" << false << "Invalid status" << false << false;
        QTest::newRow("marking animates") << 5 << "" << false << "Marking in progress..." << false << true;
        QTest::newRow("preview") << 6 << "" << false << "preview in progress..." << false << false;
        // Focus mode changes the text of the preview state, compared with the row before; the
        // window stays open without an animation in both.
        QTest::newRow("preview in focus mode") << 6 << "" << true << "In Focus Indication..." << false << false;
        // A state without a text clears the label but leaves the window open.
        QTest::newRow("unknown state") << 9 << "" << false << "" << false << false;
        QTest::newRow("marking with a text") << 5 << "doc.fcd" << false << "doc.fcd" << false << true;
        // The same state 0 closes the window when it comes without a text. With one, the text is
        // shown in place of the state's name and the window stays.
        QTest::newRow("a text does not close") << 0 << "doc.fcd" << false << "doc.fcd" << false << false;
    }
    void progressWindowFollowsTheStates()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        QFETCH(bool, focus);
        QFETCH(QString, shown);
        QFETCH(bool, closes);
        QFETCH(bool, animates);
        {
            // The inner block destroys the dialog before the last check of the test, which expects
            // m_isShowing to be false again.
            MarkStatusDlg dialog;
            QVERIFY(MarkStatusDlg::m_isShowing);
            QCOMPARE(dialog.findChild<QLabel*>("label_tip")->text(), QStringLiteral("Ready status"));
            if (focus)
                dialog.setDoFocus(true);
            // The window must be visible first, otherwise the rows that close it could not be told
            // from those that do not.
            dialog.show();
            // The previous state is 5 in every row, so the expected results depend on the new
            // state, the text and focus mode.
            dialog.slot_signal_devMarkState(DevPar(), MarkState(state), MarkState(5), text);
            QCOMPARE(dialog.findChild<QLabel*>("label_tip")->text(), shown);
            QCOMPARE(!dialog.isVisible(), closes);
            QCOMPARE(dialog.movie() != nullptr, animates);
            if (animates) {
                QCOMPARE(dialog.movie()->fileName(), ternvale::Theme_ImageFilePath(QStringLiteral("markLoading.gif")));
                QMovie* first = dialog.movie();
                QPointer<QMovie> guard(first);
                // A second marking state while the animation is running must leave the window with
                // a movie and a visible label.
                dialog.slot_signal_devMarkState(DevPar(), MarkState(5), MarkState(5), QString());
                QVERIFY(dialog.movie() != nullptr);
                QVERIFY(dialog.findChild<QLabel*>("label")->isVisible());
            }
        }
        QVERIFY(!MarkStatusDlg::m_isShowing);
    }

    // The theme's loading animation is a real animation.
    void theLoadingAnimationPlays()
    {
        // Takes the picture from the source tree and not through the theme lookup, so the test
        // judges the file itself. The path is joined at compile time, which needs APP_SOURCE_DIR
        // to be a string literal.
        QMovie movie(QStringLiteral(APP_SOURCE_DIR "/../res/ui/theme/default/images/markLoading.gif"));
        QVERIFY(movie.isValid());
        QVERIFY(movie.frameCount() > 1);
    }

    void escapeInFocusModeOnlyCloses()
    {
        SimulatedCard card;
        MarkStatusDlg dialog;
        dialog.setDoFocus(true);
        ModalAnswer escape(ModalAnswer::escape());
        // In focus mode Escape ends the dialog as accepted, where a plain QDialog would return
        // Rejected. The check after it proves that the key really reached the window.
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QVERIFY(escape.answered);
    }

    // The preview lights the red-light output while it runs, not the output that has the
    // number of the start-red-light input.
    void thePreviewSwitchesTheRedLightOutput()
    {
        SimulatedCard card;
        storeRecord([](QovTolmParam& r) {
            // The output is 5 and the input is 2, two different numbers, so a preview that took
            // the input's number would switch bit 2 and fail the comparison at the end.
            r.ioParam.redLightGpo.index = 5;
            r.tolmExtParam.IOExtPara.startRedlightGpi.index = 2;
        });
        PanelFixture f({editor_test::rect(-5, -5, 10, 10)});
        ScriptedMessages boxes;
        ModalWatchdog watchdog;
        // Drops what the card logged during the setup, so the output commands read later belong to
        // this preview.
        card.card().clearLog();
        // Stop once the card reports the preview running (before, there is nothing to stop).
        ModalAnswer stop([](QDialog* dialog) {
            auto* tip = dialog->findChild<QLabel*>("label_tip");
            // The wait keeps the event loop running inside the open window, so state messages
            // still arrive. Its limit of 20 seconds is below the watchdog's 30, so a preview that
            // never starts fails here first.
            QVERIFY(QTest::qWaitFor([tip] { return tip->text() == QStringLiteral("preview in progress..."); }, 20000));
            QTest::mouseClick(dialog->findChild<QPushButton*>("btn_stop"), Qt::LeftButton);
        });
        f.panel.on_btn_RedRight_clicked();
        QVERIFY(!watchdog.fired);
        // Immediate output commands: the port mask and the levels, the last eight bytes.
        QList<QPair<uint, uint>> switched;
        for (const auto& c : card.card().commands(0xAA22)) {
            // Joins four bytes with the lowest first: 20 00 00 00 in hexadecimal gives 32, which
            // is bit 5.
            auto le = [&c](size_t at) {
                return uint(c[at]) | uint(c[at + 1]) << 8 | uint(c[at + 2]) << 16 | uint(c[at + 3]) << 24;
            };
            // The size is unsigned, so subtracting 8 from a shorter command would wrap to a huge
            // index. Such commands are skipped.
            if (c.size() >= 10)
                switched << qMakePair(le(c.size() - 8), le(c.size() - 4));
        }
        // Exactly two commands are expected, both with mask 32: the first with level 32 switches
        // output 5 on, the second with level 0 switches it off.
        QCOMPARE(switched, (QList<QPair<uint, uint>>{{1u << 5, 1u << 5}, {1u << 5, 0u}}));
    }

    // The focusing aid with a focus input: the failure input, then the focus input decide;
    // with neither the test line runs and the focus status window opens.
    void focusingAidFollowsTheFocusInputs_data()
    {
        QTest::addColumn<uint>("inputs");
        QTest::addColumn<QString>("told");
        // 0x6 raises inputs 1 and 2 together, focused and failed at once. The failure is expected,
        // which shows that it is looked at first; 0x2 in the next row raises only the focus input.
        QTest::newRow("focus failed") << 0x6u << "对焦失败，请手动对焦";
        QTest::newRow("already focused") << 0x2u << "已经对焦成功";
        QTest::newRow("not yet focused") << 0x0u << "";
    }
    void focusingAidFollowsTheFocusInputs()
    {
        QFETCH(uint, inputs);
        QFETCH(QString, told);
        SimulatedCard card;
        storeRecord([](QovTolmParam& r) {
            QovIOPortExtParam& io = r.tolmExtParam.IOExtPara;
            // Focus is read from input 1 and its failure from input 2, matching the masks 0x2 and
            // 0x4 used in the waits below.
            io.fcousGpi = GpiPar{true, 1, true, 10};
            io.fcousFailGpi = GpiPar{true, 2, true, 10};
        });
        QovParam redSet = QovParamMgr::instance()->getQovParam(1);
        // Parameter set 1 gets the same records, so both sets name the same focus inputs.
        redSet.tolmPars = QovParamMgr::instance()->getQovParam(0).tolmPars;
        QCOMPARE(QovParamMgr::instance()->setQovParam(redSet, 1), SdkError(0));
        card.card().setPorts(inputs, 0);
        // The client learns the levels from the supervision, so both states are awaited before the
        // focusing aid is started. With inputs 0x6 both become true, with 0x2 only the focus state
        // does.
        QTRY_COMPARE(CApp::instance()->m_client->focusFailState(), bool(inputs & 0x4));
        QTRY_COMPARE(CApp::instance()->m_client->focusState(), bool(inputs & 0x2));
        int statusWindows = 0;
        // Puts a counter in place of the focus status window, so the test sees whether it would
        // open without having to close it.
        MarkMgrDlgYvo::setFocusStatusDialog([&](QWidget*) { ++statusWindows; });
        MarkMgrDlgYvo panel;
        ScriptedMessages boxes;
        card.card().clearLog();
        panel.on_focus_clicked();
        // The counter lambda refers to a local variable. It is removed before the checks, because
        // a failing check returns from the test and would leave it installed.
        MarkMgrDlgYvo::setFocusStatusDialog({});
        if (told.isEmpty()) {
            QVERIFY(boxes.asked().isEmpty());
            QCOMPARE(statusWindows, 1);
            QVERIFY(!card.card().blockCommands().empty());  // the red-light test line
        } else {
            QCOMPARE(boxes.asked().size(), 1);
            QCOMPARE(boxes.asked()[0].text, told);
            QCOMPARE(statusWindows, 0);
            QVERIFY(card.card().blockCommands().empty());
        }
    }

    void focusingAidWithoutADeviceIsRefused()
    {
        // The focus input is enabled, but there is no card to read it from. The SDK's refusal is
        // expected and not one of the focus messages.
        storeRecord([](QovTolmParam& r) { r.tolmExtParam.IOExtPara.fcousGpi = GpiPar{true, 1, true, 10}; });
        MarkMgrDlgYvo panel;
        ScriptedMessages boxes;
        panel.on_focus_clicked();
        QCOMPARE(boxes.asked().size(), 1);
        QCOMPARE(boxes.asked()[0].text, Translate::qovErrorString(0x10000021));
    }

    // Accepted controller parameters are stored and announced; cancelled ones are not.
    void controllerParametersAreStoredWhenAccepted()
    {
        MarkMgrDlgYvo panel;
        QSignalSpy saved(&panel, &MarkMgrDlgYvo::signal_controllerParamSaved);
        bool accept = false;
        MarkMgrDlgYvo::setControllerParamDialog([&](QWidget*, QovTolmParam& record) {
            // The record is changed even when the dialog reports a cancel, so the test can tell
            // whether the panel discards an edited record. The answer is read from the variable at
            // each call.
            record.redParam.outlineType = 1;
            return accept;
        });
        panel.on_slot_mainAct(MarkMgrDlgYvo::kShortcutControllerParam);  // cancelled
        PanelFixture f;
        f.panel.on_btn_Param_clicked();
        // Two cancelled dialogs, one by shortcut and one by button, have left the stored outline
        // type at 0.
        QCOMPARE(defaultRecord().redParam.outlineType, 0);
        accept = true;
        QSignalSpy fixtureSaved(&f.panel, &MarkMgrDlgYvo::signal_controllerParamSaved);
        f.panel.on_slot_mainAct(MarkMgrDlgYvo::kShortcutControllerParam);
        QCOMPARE(defaultRecord().redParam.outlineType, 1);
        QCOMPARE(fixtureSaved.count(), 1);
        // The first panel has only cancelled so far, so its count is 0: the signal comes from the
        // panel that stored the parameters.
        QCOMPARE(saved.count(), 0);
        // Without a document the shortcut still opens the parameters.
        panel.on_slot_mainAct(MarkMgrDlgYvo::kShortcutControllerParam);
        QCOMPARE(saved.count(), 1);
        MarkMgrDlgYvo::setControllerParamDialog({});
    }

    // Drawn as a user would: a rectangle given pen 2, Mark pressed with the card attached.
    // The card receives the rectangle as the SDK marks it with pen 2 (each shape at its own
    // "Speed"), the window shows the job, the totals count the piece.
    void markingADrawnRectangleReachesTheCard()
    {
        SimulatedCard card;
        auto rectangle = editor_test::rect(-10, -10, 20, 20);
        PanelFixture f({rectangle});
        QovPenArray pens = f.doc->getQovPenArray();
        pens[0].runSpeed = 2000;
        // Pen 2 runs at 250 and pen 0 at 2000, so a job that took the wrong pen would send
        // different lines.
        pens[2].runSpeed = 250;
        f.doc->setQovPenArray(pens);
        rectangle->setPenNo(2);
        ScriptedMessages boxes;
        ModalWatchdog watchdog;
        QStringList seen;
        // Collects the state texts while the blocking click below runs. The lambda writes to a
        // local list, so it is disconnected before the test ends.
        QMetaObject::Connection follow =
            connect(CApp::instance()->m_mesObject, &MesObject::signal_devMarkState, this,
                    [&](DevPar, MarkState now, MarkState, QString) { seen << Translate::markStateString(now); });
        const int countBefore = defaultRecord().tolmExtParam.markCtrlPara.totalMarkCount;

        // Clicks the real button, so the connection from the widget to the panel is tested
        // together with the job.
        QTest::mouseClick(child<MenuButton>(f.panel, "btnMark")->mainButton(), Qt::LeftButton);
        QVERIFY(!watchdog.fired);
        QVERIFY(boxes.asked().isEmpty());
        QVERIFY(seen.contains(QStringLiteral("Marking in progress...")));
        // The counter event can be handled after the progress window has closed, so the total is
        // awaited and not read once.
        QTRY_COMPARE(defaultRecord().tolmExtParam.markCtrlPara.totalMarkCount, countBefore + 1);
        disconnect(follow);
        // A count reset brings the card's count back: the totals stay.
        QCOMPARE(CApp::instance()->m_client->resetCount(card.dev), SdkError(0));
        f.panel.slot_devMarkDataChanged(card.par, kMarkDataCounters);
        QCOMPARE(defaultRecord().tolmExtParam.markCtrlPara.totalMarkCount, countBefore + 1);
        // Must be read before the reference job, which clears the card's log.
        const std::vector<CardLine> marked = card.lines();
        QVERIFY(!marked.empty());

        // The same rectangle marked through the SDK directly with pen 2.
        QCOMPARE(int(rectangle->penNo), 2);
        auto reference = [&](int pen) {
            card.card().clearLog();
            rectangle->setPenNo(uint8_t(pen));
            QovMarkCtrlData ctrl;
            // A synchronous job returns only when it has ended, so the card's lines are complete
            // when they are read.
            ctrl.bAsyn = false;
            // QCOMPARE contains a plain return, which would not compile in a lambda that returns
            // the lines. The inner lambda returns nothing and gives it a place to return from.
            [&] { QCOMPARE(CApp::instance()->m_client->doMark(card.dev, ctrl, f.doc), SdkError(0)); }();
            return card.lines();
        };
        QVERIFY(marked == reference(2));
    }

    // The parts total grows by what the card's counter gained since the last counter event,
    // whatever the last count was; a counter below the last one was reset and adds nothing.
    // The counts are set on the card's control, after one real piece has given it a time.
    void partsTotalGrowsByTheCountersGain_data()
    {
        QTest::addColumn<QVector<int>>("counts");
        QTest::addColumn<int>("added");
        QTest::newRow("from 0 to 3") << QVector<int>{3} << 3;
        // The gains are 3 - 0 = 3 and 5 - 3 = 2, together 5. Adding the raw counts would give 8.
        QTest::newRow("3 then 5: two more") << QVector<int>{3, 5} << 5;
        QTest::newRow("the same count twice") << QVector<int>{4, 4} << 4;
        // The 6 counts in full, the drop to 2 adds nothing, and 3 - 2 adds 1, together 7.
        QTest::newRow("a reset to 2, then 3") << QVector<int>{6, 2, 3} << 7;
    }
    void partsTotalGrowsByTheCountersGain()
    {
        QFETCH(QVector<int>, counts);
        QFETCH(int, added);
        SimulatedCard card;
        auto rectangle = editor_test::rect(-10, -10, 20, 20);
        PanelFixture f({rectangle});
        QovMarkCtrlData ctrl;
        ctrl.bAsyn = false;
        // The piece goes directly through the client and not through the panel's button, so no
        // progress window needs an answer.
        QCOMPARE(CApp::instance()->m_client->doMark(card.dev, ctrl, f.doc), SdkError(0));
        auto control = card.dev->getMarkCtrl();
        QVERIFY(control != nullptr);
        QVERIFY(control->getMarkStateData().elapsedTime != 0);
        // From a counter of 0, with every event of the piece handled.
        QCOMPARE(control->resetCount(0), SdkError(0));
        QCoreApplication::processEvents();
        // Lets the panel take 0 as its last count, so the first gain of each row is the row's
        // first number. The total is read only after this, which keeps the real piece out of the
        // comparison.
        f.panel.slot_devMarkDataChanged(card.par, kMarkDataCounters);
        const int before = defaultRecord().tolmExtParam.markCtrlPara.totalMarkCount;
        for (int count : counts) {
            // resetCount() also sets a count other than 0, which is how the test moves the counter
            // without marking further pieces.
            QCOMPARE(control->resetCount(count), SdkError(0));
            QCOMPARE(control->getMarkStateData().totalCount, count);
            f.panel.slot_devMarkDataChanged(card.par, kMarkDataCounters);
            QCoreApplication::processEvents();  // the control's own event reads the same count
        }
        QCOMPARE(defaultRecord().tolmExtParam.markCtrlPara.totalMarkCount, before + added);
    }

    void screenshots()
    {
        QCOMPARE(AppScreens::saveInBothLanguages("MarkMgrDlgYvo", [] {
                     auto panel = std::make_unique<MarkMgrDlgYvo>();
                     panel->initialize();
                     // The lambda's return type is deduced, so the pointer is converted to the
                     // base type explicitly.
                     return std::unique_ptr<QWidget>(std::move(panel));
                 }),
                 QStringList());
        QCOMPARE(AppScreens::saveInBothLanguages("MarkStatusDlg", [] {
                     auto dialog = std::make_unique<MarkStatusDlg>();
                     // Puts the window into the marking state before the picture is taken; a new
                     // window would show the ready text.
                     dialog->slot_signal_devMarkState(DevPar(), MarkState(5), MarkState(2), QString());
                     return std::unique_ptr<QWidget>(std::move(dialog));
                 }),
                 QStringList());
    }
};

APP_TEST_MAIN(MarkPanelTest)
#include "markPanelTest.moc"
