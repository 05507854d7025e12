/*
 * Copies one pen between the caller's record and the form, both ways through updateData. The
 * constructor fills the form first and connects the editing signals afterwards; from then on each
 * finished edit writes the whole form back into the record. The record therefore changes while the
 * dialog is open, and closing with reject does not undo it. A caller that wants to be able to
 * cancel passes a copy and takes it over only when exec returns Accepted, as CPenMgrDock does.
 */
#include "ALLPenPara.h"

#include "foundation/UiParamMgr.h"
#include "penText.h"
#include "ui_ALLPenPara.h"

#include <QSignalBlocker>

#include <algorithm>

// The pen is not owned: the record must outlive the dialog, since the editing slots write through
// the pointer.
ALLPenPara::ALLPenPara(QWidget* parent, QovPenParam* pen, DocSceneHandle scene)
    : CDialog(parent), m_pen(pen), m_scene(std::move(scene)), ui(std::make_unique<Ui::ALLPenPara>())
{
    ui->setupUi(this);
    setupStyleSheet();
    updateData(false);
    // Rows the operator does not set here; their values are still written back unchanged.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             ui->label_jumpMaxDelay, ui->lineEdit_jumpMaxDelay, ui->label_3, ui->label_jumpMaxDist,
             ui->lineEdit_jumpMaxDist, ui->label_4, ui->chk_vectorDot, ui->chk_jitter, ui->label_openingLag,
             ui->lineEdit_openingLag, ui->label_11, ui->btn_reset, ui->btn_defaultMgr, ui->btn_setAsDefaultPen})
        hidden->hide();

    // editingFinished comes when Enter is pressed or the field loses focus, not at each key, so a
    // half-typed number does not reach the record.
    for (QLineEdit* edit : std::initializer_list<QLineEdit*>{
             ui->lineEdit_penName, ui->lineEdit_markNum, ui->lineEdit_speed, ui->lineEdit_power,
             ui->lineEdit_current, ui->lineEdit_frequency, ui->lineEdit_mopaPulseWidth, ui->lineEdit_QPulseWidth,
             ui->lineEdit_openDelay, ui->lineEdit_offDelay, ui->lineEdit_endDelay, ui->lineEdit_cornerDelay,
             ui->lineEdit_jumpSpeed, ui->lineEdit_jumpMinDelay, ui->lineEdit_jumpMaxDelay, ui->lineEdit_jumpMaxDist,
             ui->lineEdit_perPointPulses, ui->lineEdit_circleDiameter, ui->lineEdit_space,
             ui->lineEdit_openingLag, ui->lineEdit_dotTime})
        connect(edit, &QLineEdit::editingFinished, this, &ALLPenPara::slot_editPenData);
    connect(ui->chk_vectorDot, &QGroupBox::clicked, this, &ALLPenPara::slot_editPenData);
    connect(ui->chk_jitter, &QGroupBox::clicked, this, &ALLPenPara::slot_editPenData);
    // Unlike clicked above, stateChanged also fires when code calls setChecked, so updateData has
    // to block this box while it fills the form.
    connect(ui->chk_penSwitch, &QCheckBox::stateChanged, this, &ALLPenPara::slot_editPenData);
}

// Defaulted here and not in the header, because unique_ptr needs the complete Ui::ALLPenPara to
// delete it and the header only declares that class.
ALLPenPara::~ALLPenPara() = default;

void ALLPenPara::updateData(bool fromForm)
{
    // With a null pen both directions do nothing, and the form keeps the texts it was designed
    // with.
    if (m_pen == nullptr)
        return;
    QovPenParam& p = *m_pen;
    if (fromForm) {
        pentext::setName(p, ui->lineEdit_penName->text());
        p.bEnable = ui->chk_penSwitch->isChecked();
        p.markCount = ui->lineEdit_markNum->value();
        p.runSpeed = float(ui->lineEdit_speed->value());
        p.laserPower = ui->lineEdit_power->value();
        p.current = float(ui->lineEdit_current->value());
        p.laserFreq = float(ui->lineEdit_frequency->value());
        p.mopaPulse = ui->lineEdit_mopaPulseWidth->value();
        p.pulseWidth = float(ui->lineEdit_QPulseWidth->value());
        p.openDelay = ui->lineEdit_openDelay->value();
        p.shutDelay = ui->lineEdit_offDelay->value();
        p.endDelay = ui->lineEdit_endDelay->value();
        p.cornerDelay = ui->lineEdit_cornerDelay->value();
        p.jumpSpeed = float(ui->lineEdit_jumpSpeed->value());
        p.jumpMinDelay = ui->lineEdit_jumpMinDelay->value();
        p.jumpMaxDelay = ui->lineEdit_jumpMaxDelay->value();
        p.jumpMaxDist = float(ui->lineEdit_jumpMaxDist->value());
        p.pulsePoint.bEnable = ui->chk_vectorDot->isChecked();
        // The record's field is unsigned: without the lower bound, -1 would become 4294967295
        // pulses per point.
        p.pulsePoint.pulsePerPoint = uint32_t(std::max(0, ui->lineEdit_perPointPulses->value()));
        p.wobble.bEnable = ui->chk_jitter->isChecked();
        p.wobble.wobbleDiaX = float(ui->lineEdit_circleDiameter->value());
        p.wobble.wobbleSpace = float(ui->lineEdit_space->value());
        p.openBehind = ui->lineEdit_openingLag->value();
        p.pointTime = ui->lineEdit_dotTime->value();
        return;
    }
    // Filling the form must not run the editing slots.
    const QSignalBlocker blockSwitch(ui->chk_penSwitch);
    const QSignalBlocker blockDot(ui->chk_vectorDot);
    const QSignalBlocker blockJitter(ui->chk_jitter);
    // The pen number is only shown. The other direction does not read it back, so editing cannot
    // change which pen the record stands for.
    ui->lineEdit_penID->setText(QStringLiteral("%1").arg(p.penId));
    ui->lineEdit_penName->setText(pentext::name(p));
    ui->chk_penSwitch->setChecked(p.bEnable);
    ui->lineEdit_markNum->setValue(p.markCount);
    ui->lineEdit_speed->setValue(int(p.runSpeed));
    ui->lineEdit_power->setValue(p.laserPower);
    ui->lineEdit_current->setValue(p.current);
    ui->lineEdit_frequency->setValue(p.laserFreq);
    ui->lineEdit_mopaPulseWidth->setValue(p.mopaPulse);
    ui->lineEdit_QPulseWidth->setValue(p.pulseWidth);
    ui->lineEdit_openDelay->setValue(p.openDelay);
    ui->lineEdit_offDelay->setValue(p.shutDelay);
    ui->lineEdit_endDelay->setValue(p.endDelay);
    ui->lineEdit_cornerDelay->setValue(p.cornerDelay);
    ui->lineEdit_jumpSpeed->setValue(int(p.jumpSpeed));
    ui->lineEdit_jumpMinDelay->setValue(p.jumpMinDelay);
    ui->lineEdit_jumpMaxDelay->setValue(p.jumpMaxDelay);
    ui->lineEdit_jumpMaxDist->setValue(p.jumpMaxDist);
    ui->chk_vectorDot->setChecked(p.pulsePoint.bEnable);
    ui->lineEdit_perPointPulses->setValue(int(p.pulsePoint.pulsePerPoint));
    ui->chk_jitter->setChecked(p.wobble.bEnable);
    ui->lineEdit_circleDiameter->setValue(p.wobble.wobbleDiaX);
    ui->lineEdit_space->setValue(p.wobble.wobbleSpace);
    ui->lineEdit_openingLag->setValue(p.openBehind);
    ui->lineEdit_dotTime->setValue(p.pointTime);

    const UiParam settings = UiParamMgr::instance()->get();
    // Looks the colour up by pen number; a number outside the list, such as 20 in a list of 16
    // colours, gets colour index 0.
    const int colour = (p.penId >= 0 && size_t(p.penId) < settings.penColor.size())
                           ? settings.penColor[size_t(p.penId)]
                           : 0;
    ui->label_penColorValue->setStyleSheet(QStringLiteral("background-color:") +
                                           pentext::penColor(colour).name(QColor::HexRgb));
}

// Serves all the fields at once: it does not ask which one was edited but writes the complete
// form, hidden rows included.
void ALLPenPara::slot_editPenData() { updateData(true); }

// Connected by its name in setupUi, so renaming the slot or the field breaks the connection
// without a compile error.
void ALLPenPara::on_lineEdit_markNum_textEdited(const QString& text)
{
    // toInt gives 0 for an empty or non-numeric text, so clearing the field puts 1 there, while
    // 1200 becomes 999. The record follows later, at editingFinished.
    const int n = std::clamp(text.toInt(), 1, 999);
    const QSignalBlocker block(ui->lineEdit_markNum);
    ui->lineEdit_markNum->setText(QString::number(n));
}

// Does not read the form again; the editing slots have already put the values into the record.
void ALLPenPara::on_btn_OK_clicked() { accept(); }

void ALLPenPara::on_btn_Close_clicked() { reject(); }
