/*
 * Lets the operator pick a pen and edit its power, count, light and speeds, and writes each edit
 * to the document and its selected objects. m_docPens is a local copy of the document's pen table,
 * and m_curPen is a working copy of the entry at m_curPenIndex. A control's handler changes
 * m_curPen first; commitPen then stores it in the table and writes the same value to the objects.
 * In the other direction, on_currentDoc_changed and on_docChanged read the table back from the
 * document and refill the controls. Refills run with signals blocked, because a control that
 * reported its new value would write it back as an edit.
 */
#include "MarkSet.h"

#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/themeResources.h"
#include "penText.h"
#include "ui_MarkSet.h"

#include "doc/actionGroupGuard.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovParamMgr.h"
#include "shape/imageEntity.h"
#include "shape/shapeType.h"

#include <QButtonGroup>
#include <QListView>
#include <QSignalBlocker>
#include <QTimer>
#include <QtDebug>

#include <algorithm>

// A plain pointer that owns nothing. The constructor sets it, so it names the panel created last.
MarkSet* MarkSet::m_pMarkSet = nullptr;

namespace {

// Upper limit for the material list; a parameter set with more pens shows just the first 32.
constexpr int kPenCount = 32;

// A function-local static is built on first use, so a caller running during static initialisation
// still finds it. The reference lets setAxisJogRunner assign to the same object that
// markSetJogRunner copies.
MarkSet::AxisJogRunner& jogRunner()
{
    static MarkSet::AxisJogRunner runner;
    return runner;
}

IOEMObject*& oemOverride()
{
    static IOEMObject* oem = nullptr;
    return oem;
}

// An object given to setOemObject wins over the application's own; setting null brings the
// application's back. The result is null when there is neither an override nor an application, so
// callers must test it.
IOEMObject* oemObject()
{
    if (oemOverride() != nullptr)
        return oemOverride();
    return CApp::instance() != nullptr ? CApp::instance()->m_oemObject : nullptr;
}


// Returns the default-named record of parameter set 0 by value, so changing the result does not
// change the store.
QovTolmParam controllerRecord()
{
    return QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
}

// Blocks the signals of several controls for one scope.
class Silence {
public:
    // The blockers last as long as this object, so it needs a named variable; an unnamed temporary
    // would unblock again at the end of its own statement. Each blocker puts back the earlier
    // state, so nesting inside an already blocked scope does not unblock too soon.
    Silence(std::initializer_list<QObject*> objects)
    {
        for (QObject* o : objects)
            m_blockers.emplace_back(std::make_unique<QSignalBlocker>(o));
    }

private:
    std::vector<std::unique_ptr<QSignalBlocker>> m_blockers;
};

}  // namespace

// Without an OEM object every capability counts as not supported.
bool markSetOemSupports(const char* capability)
{
    IOEMObject* oem = oemObject();
    return oem != nullptr && oem->QueryCapacity(QString::fromLatin1(capability)).toBool();
}

// Hands out a copy, so a caller that keeps it does not notice a later setAxisJogRunner.
MarkSet::AxisJogRunner markSetJogRunner() { return jogRunner(); }

void MarkSet::setAxisJogRunner(AxisJogRunner runner) { jogRunner() = std::move(runner); }

void MarkSet::setOemObject(IOEMObject* oem) { oemOverride() = oem; }

MarkSet::MarkSet(CWidget* parent) : CWidget(parent), ui(std::make_unique<Ui::MarkSet>())
{
    // Registered before the form is built, so code reached from the rest of the constructor
    // already finds the pointer set.
    m_pMarkSet = this;
    ui->setupUi(this);
    connect(CApp::instance(), &CApp::signalLanguageChanage, this, &MarkSet::onNotifyLanguage);

    const UiParam settings = UiParamMgr::instance()->get();
    borderWidth_show(controllerRecord().IsAxisZ);
    // Runs before the material list is filled; fillMaterialList below supplies names in the
    // current language itself.
    notifyLanguage();

    // The ids match the LightId values the click handlers store: 0 for blue, 1 for red.
    auto* lights = new QButtonGroup(this);
    lights->setExclusive(true);
    lights->addButton(ui->rb_blue, 0);
    lights->addButton(ui->rb_Red, 1);
    ui->btn_test_zheng->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("jog_forward.svg"))));
    ui->btn_test_fan->setIcon(QIcon(ternvale::Theme_ImageFilePath(QStringLiteral("jog_reverse.svg"))));
    ui->comboMaterial->setView(new QListView(ui->comboMaterial));
    ui->comboResolution->setView(new QListView(ui->comboResolution));
    ui->comboResolution->hide();
    ui->label_3->hide();
    ui->sliderTimes->hide();
    setupStyleSheet();
    m_curPenIndex = 0;

    // Adding entries to an empty combo box can make the first one current and run the index
    // handler. No scene is attached yet, so that reaches no document.
    fillMaterialList();
    ui->comboResolution->addItems({QStringLiteral("1K"), QStringLiteral("1.3K"), QStringLiteral("2K")});

    // Setting a range can move a slider's value and run its handler. That is harmless to documents
    // here: without a scene commitPen touches just the local table, which on_currentDoc_changed
    // replaces.
    ui->sliderPower->setRange(1, 100);
    ui->labelPower->setRange(1, 100, 0);
    ui->sliderTimes->setRange(1, 100);
    ui->labelTimes->setRange(1, 100, 0);
    ui->leClamp->setRange(1.0, 1000.0, 2);
    ui->borderWidth->setRange(0.0, 200.0, 1);
    setParamRange();

    ui->borderWidth->setText(QString::number(settings.borderWidth));
    ui->leClamp->setText(QString::number(double(settings.leClamp), 'g', 6));

    // The parameter rows start hidden and appear once on_docChanged finds a selected object with a
    // valid pen.
    ShowParamSet(false);
    ui->pbTurn->hide();
    ui->borderWidth_auto->hide();

    // A drag is one undo step, however many values it passes.
    for (QSlider* slider : {ui->sliderTimes, ui->sliderPower, ui->sliderDeep, ui->sliderDeep2}) {
        // commitPen checks for this open group and then adds none of its own. Value changes that
        // come without a press, such as from the keyboard or the wheel, find no group and become
        // one step each.
        connect(slider, &QSlider::sliderPressed, this, [this] {
            if (hasDoc())
                m_scene->linkedDoc()->actionMgr().startActionGroup();
        });
        connect(slider, &QSlider::sliderReleased, this, [this] {
            if (hasDoc())
                m_scene->linkedDoc()->actionMgr().finishActionGroup();
        });
    }
}

MarkSet::~MarkSet()
{
    // A newer panel may have registered itself meanwhile; its pointer must survive the destruction
    // of this one.
    if (m_pMarkSet == this)
        m_pMarkSet = nullptr;
}

// A scene can be attached without a linked document, so both are tested before linkedDoc() is
// used.
bool MarkSet::hasDoc() const { return !m_scene.isNull() && m_scene->linkedDoc() != nullptr; }

// The mode is the item's data, not its position. With nothing chosen the data is invalid and
// converts to 0, which on_docChanged treats as the mode without an axis row.
int MarkSet::currentMode() const { return ui->comboMark->currentData().toInt(); }

// Names come from parameter set 0, while the values shown for a pen come from the document's
// table. Entries are inserted by position, so the combo box has to be empty beforehand or the old
// entries stay behind the new ones.
void MarkSet::fillMaterialList()
{
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    const size_t count = std::min<size_t>(set.penPars.size(), kPenCount);
    for (size_t i = 0; i < count; ++i)
        ui->comboMaterial->insert(int(i), Translate::penNameString(int(i), pentext::name(set.penPars[i])));
}

// ---- speeds and rows

void MarkSet::getMaxMinSpeed(int type, int& min, int& max)
{
    // Types 1, 2 and 3 take the motor speed of the roller, rotary move and clamp as maximum, with
    // any fraction cut off: 99.9 gives 99. Any other type takes the galvo limits, where a negative
    // value means unset and becomes 1 or 5000. A limit of 0 is kept as it is.
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    const QovExtMarkerParam& ext = set.extMarkerPar;
    switch (type) {
    case 1:
        min = 1;
        max = int(ext.rollerPar.fSpeedMotor);
        return;
    case 2:
        min = 1;
        max = int(ext.rotMovePar.fSpeedMotor);
        return;
    case 3:
        min = 1;
        max = int(ext.clampPar.fSpeedMotor);
        return;
    default:
        break;
    }
    const QovMarkCtrlParam& limits =
        set.tolmPars.getParam(QovTolmParamArray::kDefaultName).tolmExtParam.markCtrlPara;
    min = limits.galvMinSpeed < 0 ? 1 : limits.galvMinSpeed;
    max = limits.galvMaxSpeed < 0 ? 5000 : limits.galvMaxSpeed;
}

void MarkSet::setParamRange()
{
    int min = 0;
    int max = 0;
    getMaxMinSpeed(0, min, max);
    {
        // A narrower range makes the slider clamp its value. With signals blocked that stays a
        // matter of display: if the maximum drops to 3000 while the pen runs at 4000, the slider
        // shows 3000 and the pen keeps 4000.
        const Silence quiet{ui->sliderDeep, ui->labelDeep};
        ui->sliderDeep->setRange(min, max);
        ui->labelDeep->setRange(min, max, 0);
    }
    getMaxMinSpeed(1, min, max);
    {
        const Silence quiet{ui->sliderDeep2, ui->labelDeep2};
        ui->sliderDeep2->setRange(min, max);
        ui->labelDeep2->setRange(min, max, 0);
    }
    ui->labelDeep3->setRange(1, 10000, 0);
}

void MarkSet::setEnableShowParamSet(bool enable, bool apply)
{
    // Counts nested requests, so each disable needs its own enable. After two disables the count
    // is 2; the first enable leaves 1 and does nothing more, the second reaches 0 and, with apply
    // set, calls ShowParamSet with the state last requested while the count was not zero.
    m_disableCount += enable ? -1 : 1;
    if (enable && apply && m_disableCount == 0)
        ShowParamSet(m_pendingShow);
}

void MarkSet::ShowParamSet(bool show)
{
    if (m_disableCount != 0)
        m_pendingShow = show;
    for (QWidget* w : std::initializer_list<QWidget*>{ui->rb_blue, ui->rb_Red, ui->label_8, ui->label_4, ui->label_7,
                                                      ui->sliderPower, ui->labelPower, ui->labelTimes,
                                                      ui->sliderTimes})
        w->setVisible(show);
    // Hiding takes the speed rows along. Showing leaves them alone, since which row fits depends
    // on the selection; the caller picks it with ShowSpeed afterwards.
    if (!show)
        ShowSpeed(-1);
    qDebug() << "MarkSet::ShowParamSet: " << (show ? "true" : "false");
}

void MarkSet::ShowSpeed(int mode)
{
    qDebug() << "MarkSet::ShowSpeed" << mode;
    // Row 0 is the galvo speed, row 1 the axis speed, row 2 the dot time. At most one is visible;
    // -1 matches no row and so hides all three, and other values change nothing.
    if (mode < -1 || mode > 2)
        return;
    const std::initializer_list<QWidget*> rows[3] = {{ui->label_9, ui->sliderDeep, ui->labelDeep},
                                                     {ui->label_11, ui->sliderDeep2, ui->labelDeep2},
                                                     {ui->label_12, ui->labelDeep3, ui->label_14}};
    for (int r = 0; r < 3; ++r)
        for (QWidget* w : rows[r])
            w->setVisible(r == mode);
}

void MarkSet::updateSpeed(int row, int value)
{
    // Shows a value without storing it: signals are blocked and m_curPen is not touched. For
    // example, row 1 with 80 sets slider and edit to 80 and the tip to "Z:80 mm/s". A row outside
    // 0 to 2 is ignored.
    const QString text = QString::number(value);
    if (row == 0 || row == 1) {
        QSlider* slider = row == 0 ? ui->sliderDeep : ui->sliderDeep2;
        CNumberIntEdit* edit = row == 0 ? ui->labelDeep : ui->labelDeep2;
        const Silence quiet{slider, edit};
        slider->setValue(value);
        edit->setValue(value);
        const QString tip = (row == 0 ? QStringLiteral("G:") : QStringLiteral("Z:")) + text + QStringLiteral(" mm/s");
        slider->setToolTip(tip);
        edit->setToolTip(tip);
    } else if (row == 2) {
        const QSignalBlocker block(ui->labelDeep3);
        ui->labelDeep3->setText(text);
        ui->labelDeep3->setToolTip(text + QStringLiteral(" us"));
    }
}

// ---- documents

void MarkSet::on_currentDoc_changed(DocSceneHandle scene)
{
    qDebug() << "MarkSet::on_currentDoc_changed";
    // The old scene's connections go first; otherwise its changes would keep refreshing the panel
    // after the switch. On the first call both connections are still empty, and disconnecting an
    // empty one does nothing.
    disconnect(m_docChangedConnection);
    disconnect(m_paramSetConnection);
    m_scene = std::move(scene);
    if (!hasDoc())
        return;
    m_docChangedConnection = connect(m_scene.data(), &Scene::signal_doc_changed, this, &MarkSet::on_docChanged);
    m_paramSetConnection =
        connect(m_scene.data(), &DocScene::signal_enableShowParamSet, this, &MarkSet::setEnableShowParamSet);
    const auto doc = m_scene->linkedDoc();
    m_docPens = doc->getQovPenArray();

    // A default pen id that does not fit the table falls back to pen 0.
    int index = doc->getDefaultPenId();
    if (index < 0 || size_t(index) >= m_docPens.size())
        index = 0;
    // The combo box is blocked because its index handler also applies the pen to the selected
    // objects, and merely switching documents must not change them. set_comboMaterial_currentIndex
    // then does the rest directly.
    auto makeCurrent = [this](int i) {
        {
            const QSignalBlocker block(ui->comboMaterial);
            ui->comboMaterial->setCurrentIndex(i);
        }
        set_comboMaterial_currentIndex(i);
    };
    makeCurrent(index);

    // The selection's pen takes precedence over the document's default. An id outside the table
    // means there is no pen to show, so the rows are hidden.
    const int n = m_scene->selectedObjsId();
    if (n < 0 || size_t(n) >= m_docPens.size()) {
        ShowParamSet(false);
        return;
    }
    if (n != m_curPenIndex)
        makeCurrent(n);
    m_scene->setItemsSelected({}, true);
    ShowParamSet(false);
}

void MarkSet::on_docChanged(QString id)
{
    // Changes of other scenes are ignored; reloadPens passes the scene's own uuid to get through
    // this check.
    if (m_scene.isNull() || id != QString::fromStdString(m_scene->uuid()))
        return;
    // The document is the truth: an undo may have put another pen table back.
    if (const auto doc = m_scene->linkedDoc()) {
        // Must come before the controls are filled, because m_curPen feeds the value queries
        // further down and would otherwise still hold the undone pen.
        m_docPens = doc->getQovPenArray();
        if (size_t(m_curPenIndex) < m_docPens.size())
            m_curPen = m_docPens[size_t(m_curPenIndex)];
    }
    const int n = m_scene->selectedObjsId();
    if (n < 0 || size_t(n) >= m_docPens.size()) {
        ShowParamSet(false);
        return;
    }
    const InteractiveObjectList selected = m_scene->selectedObjList(false);
    if (selected.empty()) {
        ShowParamSet(false);
        return;
    }
    ShowParamSet(true);

    // An empty entry counts as not a picture. A mix of pictures and other shapes matches neither
    // branch below, but it has at least two objects, so the size check hides the rows anyway.
    bool allPictures = true;
    bool anyPicture = false;
    bool lastPictureGrey = false;
    for (const auto& obj : selected) {
        const auto shape = obj ? obj->sdk_shape() : nullptr;
        const bool picture = shape && shape->type == kShapeImage;
        allPictures = allPictures && picture;
        anyPicture = anyPicture || picture;
        if (picture) {
            auto image = std::dynamic_pointer_cast<ImageEntity>(shape);
            lastPictureGrey = image && image->segmentParam().method == kSegmentGray;
        }
    }
    const auto first = selected.front() ? selected.front()->sdk_shape() : nullptr;
    const bool firstFilled = first && first->getFillParam().isFillEnabled();

    if (allPictures) {
        // A grey picture is marked with a speed, so it gets row 0; other pictures get the dot time
        // in row 2.
        ShowSpeed(lastPictureGrey ? 0 : 2);
    } else if (!anyPicture) {
        const int mode = currentMode();
        if (mode < 1) {
            ShowSpeed(0);
        } else {
            int min = 0;
            int max = 0;
            // Changing the range may move the slider's value, which must not be written to the pen
            // as an edit. A filled first shape uses the galvo limits and up to five digits;
            // otherwise the axis limits of the current mode apply, with three digits.
            const Silence quiet{ui->sliderDeep2, ui->labelDeep2};
            getMaxMinSpeed(firstFilled ? 0 : mode, min, max);
            ui->labelDeep2->setMaxLength(firstFilled ? 5 : 3);
            ui->sliderDeep2->setRange(min, max);
            ui->labelDeep2->setRange(min, max, 0);
            ShowSpeed(1);
        }
    }
    // The values below describe a single object, so with two or more selected the rows are hidden
    // again, whichever one was chosen above.
    if (selected.size() >= 2)
        ShowParamSet(false);

    // Follows the selected object's pen. The call at the end also makes that pen the document's
    // default.
    if (n != m_curPenIndex) {
        m_curPenIndex = n;
        m_curPen = m_docPens[size_t(n)];
        {
            const QSignalBlocker block(ui->comboMaterial);
            ui->comboMaterial->setCurrentIndex(n);
        }
        set_comboMaterial_currentIndex(n);
    }

    // These values come from the scene, with the current pen's value passed along to each query,
    // so m_curPen has to be up to date by now. They can differ from the pen's, as objects carry
    // their own.
    const int power = m_scene->getObjValue(DocScene::MarkValue::Power, int(m_curPen.laserPower));
    const int count = m_scene->getObjValue(DocScene::MarkValue::Times, int(m_curPen.markCount));
    const int light = m_scene->getObjValue(DocScene::MarkValue::LightId, 1);
    {
        const Silence quiet{ui->sliderTimes, ui->labelTimes, ui->sliderPower, ui->labelPower};
        ui->sliderTimes->setValue(count);
        ui->labelTimes->setText(QString::number(count));
        ui->sliderPower->setValue(power);
        ui->labelPower->setText(QString::number(power));
    }
    {
        const Silence quiet{ui->rb_blue, ui->rb_Red};
        (light != 0 ? ui->rb_Red : ui->rb_blue)->setChecked(true);
    }
    updateSpeed(0, int(m_scene->getObjValue(DocScene::MarkValue::Speed, m_curPen.runSpeed)));
    int axisSpeed = m_scene->getObjValue(DocScene::MarkValue::SpeedPer, int(m_curPen.penExt.SpeedPer));
    qDebug() << "axisSpeed:" << axisSpeed;
    // Limits just what is displayed; neither the object nor the pen is changed.
    axisSpeed = std::min(axisSpeed, ui->sliderDeep2->maximum());
    updateSpeed(1, axisSpeed);
    updateSpeed(2, m_scene->getObjValue(DocScene::MarkValue::DotTime, 0));
}

// ---- material and pen writes

void MarkSet::set_comboMaterial_currentIndex(int index)
{
    // An index of -1, as a cleared combo box reports, is ignored, as is one beyond the table.
    // Otherwise this loads the pen into m_curPen and the controls and makes it the document's
    // default, but writes neither the pen table nor any object.
    if (index < 0 || size_t(index) >= m_docPens.size())
        return;
    m_curPenIndex = index;
    m_curPen = m_docPens[size_t(index)];
    {
        const Silence quiet{ui->rb_blue, ui->rb_Red};
        (m_curPen.penExt.LightId != 0 ? ui->rb_Red : ui->rb_blue)->setChecked(true);
    }
    {
        const Silence quiet{ui->sliderTimes, ui->labelTimes, ui->sliderPower, ui->labelPower};
        ui->sliderTimes->setValue(m_curPen.markCount);
        ui->labelTimes->setText(QString::number(m_curPen.markCount));
        ui->sliderPower->setValue(m_curPen.laserPower);
        ui->labelPower->setText(QString::number(m_curPen.laserPower));
    }
    updateSpeed(0, int(m_curPen.runSpeed));
    updateSpeed(1, m_curPen.penExt.SpeedPer);
    if (hasDoc())
        m_scene->linkedDoc()->setDefaultPenId(index);
}

// Puts the working pen back into its slot and hands the whole table to the scene. An edit that
// skips this is lost at the next on_docChanged, which reloads m_curPen from the document.
void MarkSet::saveDocPenData()
{
    if (m_curPenIndex < 0 || size_t(m_curPenIndex) >= m_docPens.size())
        return;
    m_docPens[size_t(m_curPenIndex)] = m_curPen;
    if (hasDoc())
        m_scene->setDocPenTable(m_docPens);
}

// Call it after changing m_curPen. It stores the pen and then runs objectWrite for the selected
// objects, both within one undo group. Without a document just the local table is updated and
// objectWrite is not run.
void MarkSet::commitPen(const std::function<void(DocScene&)>& objectWrite)
{
    if (!hasDoc()) {
        saveDocPenData();
        return;
    }
    // Inside a slider drag the drag's group collects the step.
    const auto doc = m_scene->linkedDoc();
    // Held by pointer because the guard is created conditionally yet must live to the end of the
    // function; inside the if block it would close the group before the writes.
    std::unique_ptr<ActionGroupGuard> oneStep;
    if (!doc->actionMgr().isActionGroupStarted())
        oneStep = std::make_unique<ActionGroupGuard>(doc);
    saveDocPenData();
    if (objectWrite)
        objectWrite(*m_scene);
}

void MarkSet::applyPenToSelection()
{
    if (m_scene.isNull())
        return;
    // Copies, because on_docChanged replaces m_curPen and m_curPenIndex; if it ran between two of
    // the writes below, the members could give the objects a mix of two pens.
    const QovPenParam pen = m_curPen;
    const int index = m_curPenIndex;
    const auto doc = m_scene->linkedDoc();
    if (!doc || m_scene->selectedShapeList().empty())
        return;
    const ActionGroupGuard oneStep(doc);
    m_scene->setObjPenId(index);
    m_scene->setObjValue(DocScene::MarkValue::Speed, pen.runSpeed);
    m_scene->setObjValue(DocScene::MarkValue::Power, int(pen.laserPower));
    m_scene->setObjValue(DocScene::MarkValue::Times, int(pen.markCount));
    m_scene->setObjValue(DocScene::MarkValue::LightId, int(pen.penExt.LightId));
    m_scene->setObjValue(DocScene::MarkValue::SpeedPer, int(pen.penExt.SpeedPer));
}

void MarkSet::on_comboMaterial_currentIndexChanged(int index)
{
    // Going from entry 2 to entry 5 runs this handler first and then the activated one, both with
    // 5. m_justApplied makes the second call return. The timer clears the mark on the next pass of
    // the event loop, so an index change that no activation follows does not swallow a later
    // choice.
    set_comboMaterial_currentIndex(index);
    applyPenToSelection();
    // The choice that changed the index is also reported as activated: one step for both.
    m_justApplied = index;
    QTimer::singleShot(0, this, [this] { m_justApplied = -1; });
}

void MarkSet::on_comboMaterial_activated(int index)
{
    // Choosing the entry that is already current changes no index, so just this handler runs and
    // applies the pen again, for example to objects selected since.
    if (index == m_justApplied) {
        m_justApplied = -1;
        return;
    }
    const QSignalBlocker block(ui->comboMaterial);
    set_comboMaterial_currentIndex(index);
    applyPenToSelection();
}

void MarkSet::on_sliderTimes_valueChanged(int value)
{
    m_curPen.markCount = value;
    ui->labelTimes->setText(QString::number(value));
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::Times, value); });
}

void MarkSet::on_labelTimes_textEdited(const QString& text)
{
    // Empty or non-numeric text converts to 0 and so becomes 1, like any value below 2; 1000 and
    // above become 999. The slider ends at 100, so a text of 250 leaves it at 100 while the pen
    // and the objects get 250; its blocked signal keeps the 100 from being written back.
    int n = text.toInt();
    if (n < 2)
        n = 1;
    else if (n >= 1000)
        n = 999;
    m_curPen.markCount = n;
    {
        const Silence quiet{ui->labelTimes, ui->sliderTimes};
        ui->labelTimes->setText(QString::number(n));
        ui->sliderTimes->setValue(n);
    }
    commitPen([n](DocScene& s) { s.setObjValue(DocScene::MarkValue::Times, n); });
}

void MarkSet::on_sliderPower_valueChanged(int value)
{
    m_curPen.laserPower = value;
    ui->labelPower->setText(QString::number(value));
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::Power, value); });
}

void MarkSet::on_labelPower_editingFinished()
{
    const int value = ui->labelPower->value();
    m_curPen.laserPower = value;
    {
        // Without the block the slider's own handler would commit the same value a second time, as
        // a separate undo step.
        const QSignalBlocker block(ui->sliderPower);
        ui->sliderPower->setValue(value);
    }
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::Power, value); });
}

void MarkSet::on_sliderDeep_valueChanged(int value)
{
    // Keeps the edit from reporting the value set here and committing it again.
    const Silence quiet{ui->sliderDeep, ui->labelDeep};
    m_curPen.runSpeed = float(value);
    ui->labelDeep->setValue(value);
    const QString tip = QString::number(value) + QStringLiteral(" mm/s");
    ui->sliderDeep->setToolTip(tip);
    ui->labelDeep->setToolTip(tip);
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::Speed, float(value)); });
}

void MarkSet::on_labelDeep_editingFinished()
{
    // The edit's value also moves the slider; blocking both leaves the commit at the end as the
    // one write. The axis speed handlers below follow the same pattern.
    const Silence quiet{ui->sliderDeep, ui->labelDeep};
    const int value = ui->labelDeep->value();
    m_curPen.runSpeed = float(value);
    const QString tip = QString::number(value) + QStringLiteral(" mm/s");
    ui->sliderDeep->setToolTip(tip);
    ui->labelDeep->setToolTip(tip);
    ui->sliderDeep->setValue(value);
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::Speed, float(value)); });
}

void MarkSet::on_sliderDeep2_valueChanged(int value)
{
    const Silence quiet{ui->sliderDeep2, ui->labelDeep2};
    m_curPen.penExt.SpeedPer = value;
    ui->labelDeep2->setValue(value);
    const QString tip = QString::number(value) + QStringLiteral(" mm/s");
    ui->sliderDeep2->setToolTip(tip);
    ui->labelDeep2->setToolTip(tip);
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::SpeedPer, value); });
}

void MarkSet::on_labelDeep2_editingFinished()
{
    const Silence quiet{ui->sliderDeep2, ui->labelDeep2};
    const int value = ui->labelDeep2->value();
    m_curPen.penExt.SpeedPer = value;
    const QString tip = QString::number(value) + QStringLiteral(" mm/s");
    ui->sliderDeep2->setToolTip(tip);
    ui->labelDeep2->setToolTip(tip);
    ui->sliderDeep2->setValue(value);
    commitPen([value](DocScene& s) { s.setObjValue(DocScene::MarkValue::SpeedPer, value); });
}

// The dot time belongs to the pictures, not to the pen.
void MarkSet::on_labelDeep3_editingFinished()
{
    const int value = ui->labelDeep3->value();
    ui->labelDeep3->setToolTip(QString::number(value) + QStringLiteral(" us"));
    if (!m_scene.isNull())
        m_scene->setObjValue(DocScene::MarkValue::DotTime, value);
}

void MarkSet::on_rb_blue_clicked()
{
    m_curPen.penExt.LightId = 0;
    commitPen([](DocScene& s) { s.setObjValue(DocScene::MarkValue::LightId, 0); });
    // Sent after the commit, so receivers run when the pen already holds the new light id.
    emit signal_updateParam();
}

void MarkSet::on_rb_Red_clicked()
{
    m_curPen.penExt.LightId = 1;
    commitPen([](DocScene& s) { s.setObjValue(DocScene::MarkValue::LightId, 1); });
    emit signal_updateParam();
}

// Keeps the chosen position while the names and the table are read anew. The last call puts the
// selected object's own values over the pen's; with nothing selected the pen's values stay in the
// controls.
void MarkSet::reloadPens()
{
    if (hasDoc())
        m_docPens = m_scene->linkedDoc()->getQovPenArray();
    {
        const QSignalBlocker block(ui->comboMaterial);
        ui->comboMaterial->clear();
        fillMaterialList();
        ui->comboMaterial->setCurrentIndex(m_curPenIndex);
    }
    set_comboMaterial_currentIndex(m_curPenIndex);
    if (!m_scene.isNull())
        on_docChanged(QString::fromStdString(m_scene->uuid()));
}

// Takes parameter set 0's pens into the document as one undo step.
void MarkSet::on_restButton_clicked()
{
    if (!m_scene.isNull())
        m_scene->setItemsSelectState(m_scene->selectedObjList(true), false);
    // Replaced before set_comboMaterial_currentIndex runs, since that loads m_curPen and the
    // controls from this table. The document receives the table afterwards in a single write.
    m_docPens = QovParamMgr::instance()->getQovParam(0).penPars;
    int index = ui->comboMaterial->currentIndex();
    if (index < 0)
        index = 0;
    if (size_t(index) < m_docPens.size())
        m_curPen = m_docPens[size_t(index)];
    {
        // Clearing and refilling changes the index several times; unblocked, each change could
        // apply a pen to the selection.
        const QSignalBlocker block(ui->comboMaterial);
        ui->comboMaterial->clear();
        fillMaterialList();
        ui->comboMaterial->setCurrentIndex(index);
    }
    set_comboMaterial_currentIndex(index);
    if (hasDoc())
        m_scene->setDocPenTable(m_docPens);
    // The speed limits also come from parameter set 0 and may have changed with it.
    setParamRange();
}

void MarkSet::onNotifyLanguage() { notifyLanguage(); }

void MarkSet::notifyLanguage()
{
    // Has to run first: it writes the form's own texts again and would undo the cleared labels and
    // the count set below.
    ui->retranslateUi(this);
    ui->labelTimes->setText(QString());
    ui->btn_test_zheng->setText(QString());
    ui->btn_test_fan->setText(QString());
    // The jog buttons show their direction as a picture; the tip names it.
    ui->btn_test_zheng->setToolTip(tr("正转"));
    ui->btn_test_fan->setToolTip(tr("反转"));
    // The count shows the current pen's again; the texts above cleared it.
    ui->labelTimes->setText(QString::number(m_curPen.markCount));
    update_comboMark();
    // The preset materials' names follow the language; renaming in place changes no choice.
    const QovParam set = QovParamMgr::instance()->getQovParam(0);
    // The list and the parameter set can differ in length, so the shorter one ends the loop. When
    // called from the constructor, the material list has not been filled yet.
    const int materials = std::min(ui->comboMaterial->count(), int(set.penPars.size()));
    for (int i = 0; i < materials; ++i)
        ui->comboMaterial->setItemText(i, Translate::penNameString(i, pentext::name(set.penPars[size_t(i)])));
}
