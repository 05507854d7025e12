// The marking settings panel over a real document scene: what selection shows, how edits reach
// the document's pen table and the selected objects (one undo step each), the marking modes by
// OEM and controller, and the stored mode across a restart.
#include "editor/DocView.h"
#include "editor/ruler/AxisPerview.h"
#include "editor/tests/editorTestSupport.h"
#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/screenLanguages.h"
#include "pen/MarkSet.h"
#include "pen/penText.h"
#include "shape/imageEntity.h"
#include "widgets/AxisDirection.h"
#include "widgets/CComboBox.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDevMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>

#include <map>

namespace {

// An OEM that supports the modes it is given.
class FakeOem : public IOEMObject {
public:
    // Keyed by the oemcap names. init() empties it, so a test must grant the modes it wants to see
    // in the list.
    std::map<QString, bool> caps;
    const char* GetName() override { return "fake"; }
    void GetAdminPwd(QString& pwd) override { pwd.clear(); }
    QVariant QueryCapacity(const QString& name) override
    {
        // A name not in the map is answered with an empty string instead of false. The panel must
        // take that as not supported, which modesByOemAndController() relies on for the clamp
        // mode.
        auto it = caps.find(name);
        return it != caps.end() ? QVariant(it->second) : QVariant(QString());
    }
    QWidget* InstallToolbarParts(QWidget*) override { return nullptr; }
    void NotifyLanguageChanged(const QString&) override {}
    void Release() override {}
};

// A picture of 4 by 4 equal grey pixels at x, using pen 3. Only the segment method matters to the
// test, since it decides which speed row the panel shows.
std::shared_ptr<ImageEntity> pictureShape(uint8_t method, double x)
{
    auto e = std::make_shared<ImageEntity>("picture");
    GreyImage g;
    g.width = 4;
    g.height = 4;
    g.pixels.assign(16, 90);
    e->setImage(g);
    e->setImageRect(RectF2d(x, 0, 4, 4));
    SegmentParam segment = e->segmentParam();
    segment.method = method;
    e->setSegmentParam(segment);
    e->generateLogicPath();
    e->setPenNo(3);
    return e;
}

// Finds a widget by its object name. qFatal() ends the run with the missing name, so callers may
// use the result without a null check.
template <class T>
T* child(QWidget& w, const char* name)
{
    T* found = w.findChild<T*>(name);
    if (found == nullptr)
        qFatal("no child %s", name);
    return found;
}

// The item data as text in list order, so that one comparison checks both which modes are offered
// and their sequence: "0", "2", "1" is flat, ModeRotMove, roller.
QStringList modeCodes(MarkSet& panel)
{
    QStringList codes;
    auto* box = child<CComboBox>(panel, "comboMark");
    for (int i = 0; i < box->count(); ++i)
        codes << box->itemData(i).toString();
    return codes;
}

// Sets and saves the mode before a panel is built, as if an earlier session had chosen it.
void storeMode(int mode)
{
    UiParam settings = UiParamMgr::instance()->get();
    settings.markType = mode;
    UiParamMgr::instance()->set(settings);
    QCOMPARE(UiParamMgr::instance()->save(), SdkError(0));
}

// A document scene with two rectangles, the second one filled, pens from parameter set 0.
struct PanelFixture : editor_test::SceneFixture {
    // Gives each pen a power of its own, 10 plus its index, so a test can tell which pen a value
    // came from: pen 3 has 13 and pen 6 has 16. Both rectangles use pen 3. The panel is connected
    // last and thus meets a finished document.
    PanelFixture()
    {
        QovPenArray pens = QovParamMgr::instance()->getQovParam(0).penPars;
        for (size_t i = 0; i < pens.size(); ++i) {
            pens[i].laserPower = int(10 + i);
            pens[i].markCount = 1;
            pens[i].penExt.SpeedPer = 5;
        }
        doc->setQovPenArray(pens);
        first = editor_test::rect(0, 0, 10, 10, "first");
        second = editor_test::rect(20, 0, 10, 10, "second");
        FillParam fill = second->getFillParam();
        fill.layer[0].enabled = true;
        second->setFillParam(fill);
        first->setPenNo(3);
        second->setPenNo(3);
        add({first, second});
        // Notices still waiting after the shapes were added are delivered first, so that they
        // cannot mark the document as changed after the flag is cleared.
        QCoreApplication::processEvents();
        doc->content().setContentChanged_s(false);
        panel.on_currentDoc_changed(handle);
    }
    // Takes the document away from the panel while the scene still lives. The members go after
    // this body has run, and the base fixture with the scene goes last.
    ~PanelFixture() { panel.on_currentDoc_changed({}); }
    QSharedPointer<InteractiveObject> object(const std::shared_ptr<ShapeEntity>& s) const
    {
        return DocScene::findObjectByShape(scene->objList(), s);
    }
    // Selects the shapes and then calls on_docChanged() directly, so the panel shows the new
    // selection by the time this returns.
    void select(std::initializer_list<std::shared_ptr<ShapeEntity>> shapes)
    {
        InteractiveObjectList objs;
        for (const auto& s : shapes)
            objs.push_back(object(s));
        scene->setItemsSelected(objs, true);
        QCoreApplication::processEvents();
        panel.on_docChanged(QString::fromStdString(scene->uuid()));
    }
    // Returns -1 when the shape has no such property, which tells an object never written by the
    // panel from one holding a real value.
    int objValue(const std::shared_ptr<ShapeEntity>& s, const char* key) const
    {
        int v = -1;
        s->property.get(key, v);
        return v;
    }

    // The handle does not own the fixture's scene.
    DocSceneHandle handle{scene, [](DocScene*) {}};
    MarkSet panel;
    std::shared_ptr<ShapeEntity> first;
    std::shared_ptr<ShapeEntity> second;
};

}  // namespace

// Tests the panel through its child widgets, as an operator would use it, and checks the document,
// the stores and the view. The tests share one parameter store, one settings store and one OEM
// object, which init() brings back to a known state.
class MarkSetTest : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_home;
    FakeOem m_oem;
    QovParam m_fresh;

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The home and XDG folders are moved below the temporary folder before this class asks for
        // a path or a parameter set, so that the tests read and write there.
        for (const char* var : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            qputenv(var, m_home.path().toUtf8() + "/" + var);
        QVERIFY(QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA())));
        editor_test::connectDocumentNotices();
        MarkSet::setOemObject(&m_oem);
        // Kept as the starting point: init() writes this set back before each test, whatever the
        // one before it stored.
        m_fresh = QovParamMgr::instance()->getQovParam(0);
    }
    // MarkSet keeps the OEM object beyond a single panel, so the pointer is withdrawn before m_oem
    // goes away with this class.
    void cleanupTestCase() { MarkSet::setOemObject(nullptr); }

    // With caps empty, a panel offers flat marking alone. The UI settings are reset in memory
    // only; tests that care about the file call save() or load() themselves.
    void init()
    {
        QCOMPARE(QovParamMgr::instance()->setQovParam(m_fresh, 0), SdkError(0));
        UiParamMgr::instance()->set(UiParam());
        m_oem.caps.clear();
    }

    // Without a document the panel lists the 32 pens of parameter set 0 and keeps the power and
    // speed rows hidden.
    void constructionListsTheStoredMaterials()
    {
        QovParam set = m_fresh;
        pentext::setName(set.penPars[1], QStringLiteral("Steel"));
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        MarkSet panel;
        QCOMPARE(MarkSet::m_pMarkSet, &panel);
        auto* materials = child<CComboBox>(panel, "comboMaterial");
        QCOMPARE(materials->count(), 32);
        QCOMPARE(materials->itemText(1), QStringLiteral("Steel"));
        QVERIFY(child<QSlider>(panel, "sliderPower")->isHidden());
        QVERIFY(child<QSlider>(panel, "sliderDeep")->isHidden());
        QCOMPARE(child<QSlider>(panel, "sliderDeep")->maximum(), 5000);
        QVERIFY(child<QPushButton>(panel, "pbTurn")->isHidden());
    }

    // The preset materials show in the panel's language, also after a switch while it is
    // open; the choice stays where it was.
    void presetMaterialsFollowTheLanguage()
    {
        QovParam set = m_fresh;
        pentext::setName(set.penPars[1], QStringLiteral("Fur"));
        pentext::setName(set.penPars[2], QStringLiteral("Steel"));
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        const QString previousFolder = CUiPropertyObj::getLanguageDirection();
        const QString previousLanguage = CUiPropertyObj::getCurrentLanguage();
        CUiPropertyObj::setLanguageDirection(QStringLiteral(":/Resources/lang"));
        CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_chs"));
        {
            MarkSet panel;
            auto* materials = child<CComboBox>(panel, "comboMaterial");
            QCOMPARE(materials->itemText(1), QString::fromUtf8("皮草"));
            // A row other than 0 is chosen before the switch, since refilling the list could
            // otherwise lose the choice unnoticed.
            materials->setCurrentIndex(2);
            CUiPropertyObj::setCurrentLanguage(QStringLiteral("tr_en"));
            // An open panel renews its texts on this signal, so setting the language must come
            // first.
            emit CApp::instance()->signalLanguageChanage();
            QCOMPARE(materials->itemText(1), QStringLiteral("Fur"));
            QCOMPARE(materials->itemText(2), QStringLiteral("Steel"));
            QCOMPARE(materials->currentIndex(), 2);
        }
        CUiPropertyObj::setLanguageDirection(previousFolder);
        if (!previousLanguage.isEmpty())
            CUiPropertyObj::setCurrentLanguage(previousLanguage);
    }

    void aDefaultPenOutsideTheTableMakesPenZeroCurrent()
    {
        PanelFixture f;
        // The table has 32 pens, so 40 points past its end. The fixture has already connected the
        // document once, hence the second on_currentDoc_changed() to make the panel read the id
        // again.
        f.doc->setDefaultPenId(40);
        f.panel.on_currentDoc_changed(f.handle);
        QCOMPARE(f.panel.currentPenIndex(), 0);
        QCOMPARE(f.doc->getDefaultPenId(), 0);
    }

    void oneSelectedObjectShowsItsValues()
    {
        PanelFixture f;
        // Pen 3 has power 13, so 42 on the slider proves that the object's own value is shown and
        // not that of its pen.
        f.first->property.set("Power", 42);
        f.select({f.first});
        QVERIFY(!child<QSlider>(f.panel, "sliderPower")->isHidden());
        QCOMPARE(child<QSlider>(f.panel, "sliderPower")->value(), 42);
        QCOMPARE(f.panel.currentPenIndex(), 3);
        QCOMPARE(child<CComboBox>(f.panel, "comboMaterial")->currentIndex(), 3);
        // Flat marking shows the galvo speed row.
        QVERIFY(!child<QSlider>(f.panel, "sliderDeep")->isHidden());
        QVERIFY(child<QSlider>(f.panel, "sliderDeep2")->isHidden());
    }

    // A pen edit is one undo step for the pen table and the objects, and marks the document.
    void penEditsAreOneUndoStepAndMarkTheDocument()
    {
        PanelFixture f;
        f.select({f.first});
        QVERIFY(!f.doc->content().isContentChanged_s());
        const size_t before = f.undoSteps();
        child<QSlider>(f.panel, "sliderPower")->setValue(77);
        QCOMPARE(f.undoSteps(), before + 1);
        QVERIFY(f.doc->content().isContentChanged_s());
        QCOMPARE(f.doc->getQovPenArray()[3].laserPower, 77);
        QCOMPARE(f.objValue(f.first, "Power"), 77);
        // The second rectangle uses pen 3 too but is not selected, so the edit must not write to
        // it.
        QCOMPARE(f.objValue(f.second, "Power"), -1);

        f.scene->undo();
        QCoreApplication::processEvents();
        // 13 is the fixture's value for pen 3, that is 10 + 3.
        QCOMPARE(f.doc->getQovPenArray()[3].laserPower, 13);
        QVERIFY(f.objValue(f.first, "Power") != 77);
        // The panel holds a copy of the current pen, so after the undo it has to read the document
        // again before currentPen() is compared.
        f.panel.on_docChanged(QString::fromStdString(f.scene->uuid()));
        QCOMPARE(f.panel.currentPen().laserPower, 13);

        f.scene->redo();
        QCoreApplication::processEvents();
        QCOMPARE(f.doc->getQovPenArray()[3].laserPower, 77);
        QCOMPARE(f.objValue(f.first, "Power"), 77);
    }

    // Between sliderPressed and sliderReleased four values arrive, but the history must grow by
    // one. The undo therefore leads back to 13, the value before the drag, and not to 50.
    void aSliderDragIsOneStep()
    {
        PanelFixture f;
        f.select({f.first});
        const size_t before = f.undoSteps();
        auto* power = child<QSlider>(f.panel, "sliderPower");
        // setValue() does not emit the pressed and released signals, so the test sends them around
        // the changes to imitate a drag.
        emit power->sliderPressed();
        for (int v : {30, 40, 50, 60})
            power->setValue(v);
        emit power->sliderReleased();
        QCOMPARE(f.undoSteps(), before + 1);
        QCOMPARE(f.objValue(f.first, "Power"), 60);
        f.scene->undo();
        QCOMPARE(f.doc->getQovPenArray()[3].laserPower, 13);
    }

    // The box reports one choice as a changed index and as activated: one step for both; the
    // same item chosen again later applies the pen again.
    void aMaterialChoiceIsOneStep()
    {
        PanelFixture f;
        f.select({f.first});
        auto* materials = static_cast<QComboBox*>(child<CComboBox>(f.panel, "comboMaterial"));
        const size_t before = f.undoSteps();
        // Together with the activated signal below, this repeats what the box sends for one choice
        // by the user.
        materials->setCurrentIndex(8);
        emit materials->activated(8);
        QCOMPARE(f.undoSteps(), before + 1);
        // The event loop runs once here, which separates the next activated signal from the pair
        // above. Choosing row 8 again then counts as a new step.
        QCoreApplication::processEvents();
        emit materials->activated(8);
        QCOMPARE(f.undoSteps(), before + 2);
        QCOMPARE(int(f.first->penNo), 8);
    }

    void countTypingIsCorrected()
    {
        PanelFixture f;
        f.select({f.first});
        auto* count = child<QLineEdit>(f.panel, "labelTimes");
        count->clear();
        // keyClicks() sends real key events and so triggers textEdited. A count of 0 is raised to
        // 1, in the field as well as in the pen.
        QTest::keyClicks(count, "0");
        QCOMPARE(count->text(), QStringLiteral("1"));
        QCOMPARE(f.doc->getQovPenArray()[3].markCount, 1);
        // Three characters at most; the count is not held to the slider's range.
        QCOMPARE(count->maxLength(), 3);
        // setText() does not emit textEdited, so the signal is sent by hand below.
        count->setText("999");
        emit count->textEdited(count->text());
        QCOMPARE(count->text(), QStringLiteral("999"));
        QCOMPARE(f.doc->getQovPenArray()[3].markCount, 999);
        QCOMPARE(f.objValue(f.first, "Times"), 999);
        // The slider ends at 100 while the pen keeps 999, so moving the slider along must not
        // write its own limit back into the pen.
        QCOMPARE(child<QSlider>(f.panel, "sliderTimes")->value(), 100);
    }

    // With two objects there is no single value to show, so the rows are hidden, but a material
    // still applies to both in one step. Power 16 is that of pen 6, 10 + 6, and pen 6 also becomes
    // the document's default.
    void twoObjectsHideTheRowsAndTakeTheMaterialTogether()
    {
        PanelFixture f;
        f.select({f.first, f.second});
        QVERIFY(child<QSlider>(f.panel, "sliderPower")->isHidden());
        QVERIFY(child<QRadioButton>(f.panel, "rb_blue")->isHidden());
        const size_t before = f.undoSteps();
        static_cast<QComboBox*>(child<CComboBox>(f.panel, "comboMaterial"))->setCurrentIndex(6);
        QCOMPARE(f.undoSteps(), before + 1);
        QCOMPARE(int(f.first->penNo), 6);
        QCOMPARE(int(f.second->penNo), 6);
        QCOMPARE(f.objValue(f.second, "Power"), 16);
        QCOMPARE(f.doc->getDefaultPenId(), 6);
    }

    void lightSourceAndDotTime()
    {
        PanelFixture f;
        f.select({f.first});
        QSignalSpy updated(&f.panel, &MarkSet::signal_updateParam);
        child<QRadioButton>(f.panel, "rb_blue")->click();
        // One click must give one signal, even though it changes both the pen and the object.
        QCOMPARE(updated.size(), 1);
        QCOMPARE(f.objValue(f.first, "LightId"), 0);
        QCOMPARE(f.doc->getQovPenArray()[3].penExt.LightId, 0);

        // The dot time is no pen value.
        const QovPenArray pens = f.doc->getQovPenArray();
        auto* dot = child<QLineEdit>(f.panel, "labelDeep3");
        dot->setText("250");
        emit dot->editingFinished();
        // The dot time field is named like the speed fields, so the test makes sure that it leaves
        // both speed values of pen 3 as they were.
        QCOMPARE(f.doc->getQovPenArray()[3].penExt.SpeedPer, pens[3].penExt.SpeedPer);
        QCOMPARE(f.doc->getQovPenArray()[3].runSpeed, pens[3].runSpeed);
    }

    // The second rectangle is filled and gets five digits and a range up to 5000. The first is
    // not, and is held to three digits and the roller's fSpeedMotor from the controller's
    // parameters.
    void axisModeSpeedRangeFollowsTheFill()
    {
        m_oem.caps[oemcap::kModeSupportROLLER] = true;
        PanelFixture f;
        auto* modes = static_cast<QComboBox*>(child<CComboBox>(f.panel, "comboMark"));
        modes->setCurrentIndex(modes->findData(MarkSet::ModeRoller));
        f.select({f.second});
        auto* axis = child<QLineEdit>(f.panel, "labelDeep2");
        QVERIFY(!axis->isHidden());
        QCOMPARE(axis->maxLength(), 5);
        QCOMPARE(child<QSlider>(f.panel, "sliderDeep2")->maximum(), 5000);
        f.select({f.first});
        QCOMPARE(axis->maxLength(), 3);
        QCOMPARE(child<QSlider>(f.panel, "sliderDeep2")->maximum(),
                 int(m_fresh.extMarkerPar.rollerPar.fSpeedMotor));
    }

    // A grey picture shows the galvo speed slider, an error-diffusion picture the dot time field
    // instead, here with 100 as its text.
    void picturesChooseTheirSpeedRow()
    {
        PanelFixture f;
        auto grey = pictureShape(kSegmentGray, 40);
        auto dither = pictureShape(kSegmentErrorDiffusion, 50);
        f.add({grey, dither});
        QCoreApplication::processEvents();
        auto* galvo = child<QSlider>(f.panel, "sliderDeep");
        auto* dot = child<QLineEdit>(f.panel, "labelDeep3");
        f.select({grey});
        QVERIFY(!galvo->isHidden());
        QVERIFY(dot->isHidden());
        f.select({dither});
        QVERIFY(galvo->isHidden());
        QVERIFY(!dot->isHidden());
        QCOMPARE(dot->text(), QStringLiteral("100"));
    }

    void synchronisingTakesTheStoredPensAsOneStep()
    {
        PanelFixture f;
        // Stored after the fixture has built its document, so the document (power 10 for pen 0)
        // and the store (66) differ and the button has something to take over.
        QovParam set = m_fresh;
        set.penPars[0].laserPower = 66;
        pentext::setName(set.penPars[0], QStringLiteral("Brass"));
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        f.select({f.first});
        const size_t before = f.undoSteps();
        child<QPushButton>(f.panel, "restButton")->click();
        QCoreApplication::processEvents();
        QCOMPARE(f.doc->getQovPenArray()[0].laserPower, 66);
        QCOMPARE(child<CComboBox>(f.panel, "comboMaterial")->itemText(0), QStringLiteral("Brass"));
        QVERIFY(f.scene->selectedObjList(true).empty());
        // Taking over the whole table and clearing the selection must add only one step, and
        // undoing it brings back 10.
        QCOMPARE(f.undoSteps(), before + 1);
        f.scene->undo();
        QCOMPARE(f.doc->getQovPenArray()[0].laserPower, 10);
    }

    // Suspending is counted. Two calls with false need two with true, and until then
    // ShowParamSet() only remembers its last argument.
    void showingIsSuspendedWhileNested()
    {
        MarkSet panel;
        auto* power = child<QSlider>(panel, "sliderPower");
        panel.setEnableShowParamSet(false, true);
        panel.setEnableShowParamSet(false, true);
        panel.ShowParamSet(true);
        panel.ShowParamSet(false);
        // This lowers the count from 2 to 1, so showing is still suspended.
        panel.setEnableShowParamSet(true, true);
        QVERIFY(power->isHidden());
        panel.ShowParamSet(true);
        panel.ShowParamSet(false);
        panel.ShowParamSet(true);
        panel.ShowParamSet(false);
        QVERIFY(power->isHidden());
        // The pending flag is the last one given: false, then true after one more.
        panel.ShowParamSet(true);
        // The count reaches 0 and the remembered value, now true, is applied.
        panel.setEnableShowParamSet(true, true);
        QVERIFY(!power->isHidden());
    }

    // The controller allows all three modes throughout, so the first list lacks clamp only because
    // the OEM has not granted it. Once granted, it comes last, following the order of kModes.
    void modesByOemAndController()
    {
        QovParam set = m_fresh;
        set.tolmPars.getParam("default").IsClamp = true;
        set.tolmPars.getParam("default").IsRoller = true;
        set.tolmPars.getParam("default").IsRotMove = true;
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        m_oem.caps[oemcap::kModeSupportROLLER] = true;
        m_oem.caps[oemcap::kModeSupportROTMOVE] = true;
        m_oem.caps[oemcap::kModeSupport3D] = true;
        {
            MarkSet panel;
            QCOMPARE(modeCodes(panel), (QStringList{"0", "2", "1"}));
        }
        m_oem.caps[oemcap::kModeSupportCLAMP] = true;
        MarkSet panel;
        // 3DInToolbar is absent (1): no relief entry.
        QCOMPARE(modeCodes(panel), (QStringList{"0", "2", "1", "3"}));
    }

    // After a restart the list shows the mode marking will use.
    void theStoredModeIsShown()
    {
        m_oem.caps[oemcap::kModeSupportCLAMP] = true;
        storeMode(MarkSet::ModeClamp);
        {
            MarkSet panel;
            QCOMPARE(child<CComboBox>(panel, "comboMark")->currentData().toInt(), int(MarkSet::ModeClamp));
            QVERIFY(!child<QWidget>(panel, "widget_rbAxis")->isHidden());
            QCOMPARE(UiParamMgr::instance()->get().markType, int(MarkSet::ModeClamp));
        }
        // A stored mode the list does not offer becomes flat marking, stored too.
        m_oem.caps.clear();
        // Building the panel is enough to replace the stored mode, because update_comboMark() no
        // longer finds clamp in the list.
        MarkSet panel;
        QCOMPARE(child<CComboBox>(panel, "comboMark")->currentData().toInt(), int(MarkSet::ModeFlat));
        UiParamMgr::instance()->set(UiParam());
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QCOMPARE(UiParamMgr::instance()->get().markType, int(MarkSet::ModeFlat));
    }

    void choosingRollerWithADocument()
    {
        QovParam set = m_fresh;
        // The value 1 must arrive as m_direction in the view's direction strip.
        set.extMarkerPar.rollerPar.nProjectType = 1;
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        m_oem.caps[oemcap::kModeSupportROLLER] = true;
        PanelFixture f;
        f.select({f.first});
        QSignalSpy workArea(&f.panel, &MarkSet::signal_workAreaChanged);
        auto* modes = static_cast<QComboBox*>(child<CComboBox>(f.panel, "comboMark"));
        modes->setCurrentIndex(modes->findData(MarkSet::ModeRoller));
        QVERIFY(!child<QWidget>(f.panel, "widget_rbAxis")->isHidden());
        QVERIFY(!child<QWidget>(f.panel, "widget_AxisTurn")->isHidden());
        // The document's view shows the roller's axis running vertically.
        QVERIFY(!f.view.axisDirection()->isHidden());
        QCOMPARE(f.view.axisDirection()->m_direction, 1);
        QCOMPARE(workArea.size(), 1);
        // Changing the mode clears the selection made above.
        QVERIFY(f.scene->selectedObjList(true).empty());
        // The settings in memory are reset before load(), so the roller mode compared next comes
        // from the saved file.
        UiParamMgr::instance()->set(UiParam());
        QCOMPARE(UiParamMgr::instance()->load(), SdkError(0));
        QCOMPARE(UiParamMgr::instance()->get().markType, int(MarkSet::ModeRoller));

        auto* diameterEdit = child<QLineEdit>(f.panel, "leClamp");
        // clear() does not emit textEdited, so it adds nothing to the signal count checked below;
        // only the digits 5 and 0 do.
        diameterEdit->clear();
        QTest::keyClicks(diameterEdit, "50");
        QCOMPARE(f.view.axisPerview()->m_diameter, 50.0f);
        QCOMPARE(workArea.size(), 1 + 2);  // each typed digit
        int type = -1;
        float diameter = 0;
        f.panel.getAxisType(type, diameter);
        QCOMPARE(type, 0);
        QCOMPARE(diameter, 50.0f);

        modes->setCurrentIndex(modes->findData(MarkSet::ModeFlat));
        QVERIFY(f.view.axisDirection()->isHidden());
        QVERIFY(f.view.axisPerview()->isHidden());
        // Values that no mode would give, so a write by getAxisType() in flat marking would be
        // noticed.
        type = 7;
        diameter = 3;
        f.panel.getAxisType(type, diameter);
        QCOMPARE(type, 7);
        QCOMPARE(diameter, 3.0f);
        QVERIFY(child<QWidget>(f.panel, "widget_rbAxis")->isHidden());
    }

    void heightIsKeptInWholeMillimetres()
    {
        MarkSet panel;
        auto* height = child<QLineEdit>(panel, "borderWidth");
        height->clear();
        // The setting is rewritten with each key, and the full text 12.6 ends as 13.
        QTest::keyClicks(height, "12.6");
        QCOMPARE(UiParamMgr::instance()->get().borderWidth, 13);
    }

    // The outcome depends on the machine. With a device the runner is called once, without one the
    // operator gets a message with the error code and the runner is not called.
    void jogsNeedADevice()
    {
        ScriptedMessages messages;
        std::vector<std::pair<bool, double>> jogs;
        MarkSet::setAxisJogRunner([&jogs](QWidget*, const ExtAxisPar&, bool circumference, double distance, bool) {
            jogs.emplace_back(circumference, distance);
        });
        storeMode(MarkSet::ModeClamp);
        MarkSet panel;
        child<QPushButton>(panel, "btn_test_zheng")->click();
        if (QovDevMgr::instance()->getCurrentDev()) {
            QCOMPARE(jogs.size(), size_t(1));
        } else {
            QCOMPARE(jogs.size(), size_t(0));
            QCOMPARE(messages.asked().size(), 1);
            QVERIFY(messages.asked()[0].text.contains("0x10000020"));
        }
        // The runner refers to the local vector jogs, so it must not stay installed after this
        // test returns.
        MarkSet::setAxisJogRunner({});
    }

    // The panel in flat marking and in the two axis modes, whose jog buttons show their
    // direction as a picture.
    void screenshot_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::newRow("flat") << "MarkSet" << int(MarkSet::ModeFlat);
        QTest::newRow("roller") << "MarkSet_roller" << int(MarkSet::ModeRoller);
        QTest::newRow("clamp") << "MarkSet_clamp" << int(MarkSet::ModeClamp);
    }
    void screenshot()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        m_oem.caps[oemcap::kModeSupportROLLER] = true;
        m_oem.caps[oemcap::kModeSupportCLAMP] = true;
        QovParam set = m_fresh;
        set.tolmPars.getParam("default").IsClamp = true;
        set.tolmPars.getParam("default").IsRoller = true;
        pentext::setName(set.penPars[3], QStringLiteral("Steel"));
        // A preset material: the Chinese window shows it translated.
        pentext::setName(set.penPars[2], QStringLiteral("Bamboo"));
        QCOMPARE(QovParamMgr::instance()->setQovParam(set, 0), SdkError(0));
        // Stored before the panels are built, so that they open in this mode without a change of
        // row, which would clear the selection.
        storeMode(mode);
        {
            MarkSet panel;
            QCOMPARE(child<CComboBox>(panel, "comboMark")->currentData().toInt(), mode);
            // The jog controls belong to the roller and clamp modes, so they are hidden in the
            // flat row of the data alone.
            QCOMPARE(child<QWidget>(panel, "widget_AxisTurn")->isHidden(), mode == MarkSet::ModeFlat);
        }
        // Static, so that the lambda can use it without a capture and the scene outlives the panel
        // that the lambda hands over.
        static std::unique_ptr<PanelFixture> f;
        QCOMPARE(AppScreens::saveInBothLanguages(name, [] {
                     // Each call builds a new scene and a new panel, so the pictures do not depend
                     // on what an earlier call left behind.
                     f = std::make_unique<PanelFixture>();
                     auto panel = std::make_unique<MarkSet>();
                     panel->on_currentDoc_changed(f->handle);
                     f->scene->setItemsSelected({f->object(f->first)}, true);
                     QCoreApplication::processEvents();
                     panel->on_docChanged(QString::fromStdString(f->scene->uuid()));
                     return std::unique_ptr<QWidget>(std::move(panel));
                 }),
                 QStringList());
        // Releases the last scene within the test instead of at the end of the program, when the
        // managers it uses may be gone.
        f.reset();
    }
};

// The .moc include that follows is needed because MarkSetTest declares Q_OBJECT in a .cpp and not
// in a header.
APP_TEST_MAIN(MarkSetTest)
#include "markSetTest.moc"
