/*
 * Adds to the shared rotary dialog the choice between a gap angle and a circle count, and a range
 * check before marking. The base class drives it: it loads m_ctrl, calls showOwnControls() and
 * afterLoad(), and later readOwnControls() on edits. markDocument() runs when Mark starts a job
 * and can refuse it.
 */
#include "RotAngleMarkDlg.h"

#include "ui_RotAngleMarkDlg.h"

#include "canvas/InteractiveObject.h"
#include "editor/DocScene.h"
#include "foundation/UiParamMgr.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovDoc.h"

#include <QButtonGroup>

// The base constructor runs before the form exists, so the widgets are handed over by
// setControls() once setupUi() has created them.
RotAngleMarkDlg::RotAngleMarkDlg(QWidget* parent)
    : RotaryMarkDialog(parent, kMarkAxAngle, "MT_AXIS_ROT_ANGLE"), ui(new Ui::RotAngleMarkDlg)
{
    ui->setupUi(this);
    setupStyleSheet();
    m_rotTypes = new QButtonGroup(this);
    m_rotTypes->addButton(ui->radio_iosmeric, 0);
    m_rotTypes->addButton(ui->radio_arc360, 1);
    connect(m_rotTypes, &QButtonGroup::idClicked, this, &RotAngleMarkDlg::slot_selectRotType);
    ui->edit_MoveStep->setRange(0, 99999, 2);
    setControls(angleAndTextFormControls(ui, ui->chk_continueMark));
}

RotAngleMarkDlg::~RotAngleMarkDlg()
{
    // Must come before the form is deleted: a worker still running reports to this dialog.
    stopAndWaitMove();
    delete ui;
}

void RotAngleMarkDlg::setExtAxiToZeroVisible(bool visible) { ui->btn_extAxiToZero->setVisible(visible); }

void RotAngleMarkDlg::readOwnControls()
{
    // The record counts from 1 while the button ids count from 0: id 0 is stored as 1, id 1 as 2.
    m_ctrl.rotType = ui->radio_iosmeric->isChecked() ? 1 : 2;
    m_ctrl.circleCount = ui->edit_CircleCount->value();
    m_ctrl.angleGap = static_cast<float>(ui->edit_GapAngle->value());
    m_ctrl.bToZero = ui->chk_autoZero->isChecked();
}

void RotAngleMarkDlg::showOwnControls()
{
    const QSignalBlocker b1(ui->edit_CircleCount), b2(ui->edit_GapAngle), b3(ui->chk_autoZero);
    if (m_ctrl.rotType == 2)
        ui->radio_arc360->setChecked(true);
    else
        ui->radio_iosmeric->setChecked(true);
    ui->edit_CircleCount->setValue(m_ctrl.circleCount);
    ui->edit_GapAngle->setValue(m_ctrl.angleGap);
    ui->chk_autoZero->setChecked(m_ctrl.bToZero);
}

// Turns the stored type back into a button id, so 2 becomes 1. A stored value other than 1 or 2
// ends up as 1, for instance 0 gives id -1, which is not the per-turn choice.
void RotAngleMarkDlg::afterLoad() { slot_selectRotType(m_ctrl.rotType - 1); }

void RotAngleMarkDlg::connectOwnEditors()
{
    connect(ui->edit_GapAngle, &QLineEdit::textChanged, this, &RotAngleMarkDlg::slot_updateData);
    connect(ui->edit_CircleCount, &QLineEdit::textChanged, this, &RotAngleMarkDlg::slot_updateData);
    connect(ui->chk_autoZero, &QCheckBox::stateChanged, this, &RotAngleMarkDlg::slot_updateData);
}

// Writes the type straight into the record, then shows only the pair of label and editor that
// belongs to it.
void RotAngleMarkDlg::slot_selectRotType(int id)
{
    const bool perTurn = id == 1;
    m_ctrl.rotType = perTurn ? 2 : 1;
    {
        const QSignalBlocker block(m_rotTypes);
        (perTurn ? ui->radio_arc360 : ui->radio_iosmeric)->setChecked(true);
    }
    ui->label_GAP->setVisible(!perTurn);
    ui->edit_GapAngle->setVisible(!perTurn);
    ui->label_CC->setVisible(perTurn);
    ui->edit_CircleCount->setVisible(perTurn);
}

void RotAngleMarkDlg::on_chk_inportMark_stateChanged(int) { ui->cmb_inport->setVisible(ui->chk_inportMark->isChecked()); }

bool RotAngleMarkDlg::markDocument(std::shared_ptr<QovDoc>& doc)
{
    DocScene* scene = currentScene();
    doc = scene != nullptr ? scene->m_doc : nullptr;
    if (!doc)
        return true;  // the SDK refuses a job without a document, with its own message
    ShapeList shapes;
    InteractiveObjectList objects;
    if (m_ctrl.bSelectMark) {
        shapes = doc->getSelectedShapes();
        objects = scene->selectedObjList(false);
    } else {
        shapes = doc->getShapeList();
        objects = scene->objList();
    }
    // Carries the visibility set on the canvas over to the shapes, so the document handed to the
    // job agrees with what the scene shows.
    for (const auto& object : objects) {
        if (std::shared_ptr<ShapeEntity> shape = object->sdk_shape())
            shape->property.set("visible", object->isItemVisible());
    }
    const UiParam settings = UiParamMgr::instance()->get();
    // The area is centred on the origin. With a width of 110 the limits are -55 and 55, so a shape
    // at x = 50 that is 10 wide reaches 60 and is refused, while one ending exactly at 55 passes.
    const int halfWidth = settings.workAreaWidth / 2;
    const int halfHeight = settings.workAreaHeight / 2;
    for (const auto& shape : shapes) {
        if (!shape)
            continue;
        const RectF2d r = shape->range;
        if (r.x < -halfWidth || r.x + r.width > halfWidth || r.y < -halfHeight || r.y + r.height > halfHeight) {
            // One shape out of range refuses the whole job, and startJob() returns before it
            // reaches the client.
            showTip(tr("The Graphic Element Exceeds The Marking Range, Please Check"));
            return false;
        }
    }
    return true;
}
