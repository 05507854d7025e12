// The rotate-and-move controls every mode page shares (placement, speeds, thresholds, the two
// options), shown and read the same way by the cart, clamp and roller pages.
#pragma once

#include "widgets/CComboBox.h"
#include "widgets/CNumberIntEdit.h"

#include "qovlink/qovExtMarkerParam.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QString>

#include <cmath>

namespace axismark {

// Six significant digits, so longer values lose precision on their way through the form: 1234567
// is shown as 1.23457e+06 and read back as 1234570.
inline QString rotMoveNumberText(float value) { return QString::number(value, 'g', 6); }

// Form is the page's generated Ui class. It must have controls with exactly these object names, or
// the page does not compile.
template <class Form>
void presentRotMoveFields(Form* ui, const QovRotMoveCtrlData& rec)
{
    // Signals are blocked so that filling the page does not look like a choice made by the
    // operator.
    ui->PlacementMode->blockSignals(true);
    // Any non-zero type selects entry 1, so a record with type 5 comes back from
    // fetchRotMoveFields() as 1.
    ui->PlacementMode->setCurrentIndex(rec.nProjectType != 0 ? 1 : 0);
    ui->PlacementMode->blockSignals(false);
    ui->JointAcceleration->setText(rotMoveNumberText(rec.fAccSpeed));
    ui->RollerMaxSpeed->setText(rotMoveNumberText(rec.fSpeedMotor));
    ui->RollerAcceleration->setText(rotMoveNumberText(rec.fAccSpeedMotor));
    ui->GalvanometerMaxSpeed->setText(rotMoveNumberText(rec.fSpeedScan));
    ui->GalvanometerAcceleration->setText(rotMoveNumberText(rec.fAccSpeedScan));
    ui->DeduplicationThreshold->setText(rotMoveNumberText(rec.fSamePosFilter));
    ui->SharpArcThreshold->setText(rotMoveNumberText(rec.fSharpArcFilter));
    // 2.7 is cut to 2, not rounded to 3; the range from initRotMoveFields() then limits the value
    // to 1 to 10.
    ui->SpeedInterpolationThreshold->setValue(static_cast<int>(std::trunc(rec.fSpeedStep)));
    ui->chk_Return->setChecked(rec.bToZero);
    ui->chk_ChangePower->setChecked(rec.bChangePower);
}

// toFloat() returns 0 for text that is not a number, and that 0 goes into the record. Members
// without a line here, such as axisId, keep their value.
template <class Form>
void fetchRotMoveFields(Form* ui, QovRotMoveCtrlData& rec)
{
    rec.nProjectType = ui->PlacementMode->currentIndex();
    rec.fAccSpeed = ui->JointAcceleration->text().toFloat();
    rec.fSpeedMotor = ui->RollerMaxSpeed->text().toFloat();
    rec.fAccSpeedMotor = ui->RollerAcceleration->text().toFloat();
    rec.fSpeedScan = ui->GalvanometerMaxSpeed->text().toFloat();
    rec.fAccSpeedScan = ui->GalvanometerAcceleration->text().toFloat();
    rec.fSamePosFilter = ui->DeduplicationThreshold->text().toFloat();
    rec.fSharpArcFilter = ui->SharpArcThreshold->text().toFloat();
    rec.fSpeedStep = static_cast<float>(ui->SpeedInterpolationThreshold->value());
    rec.bToZero = ui->chk_Return->isChecked();
    rec.bChangePower = ui->chk_ChangePower->checkState() != Qt::Unchecked;
}

// Run this before presentRotMoveFields(), which selects entry 0 or 1 by index and relies on the
// range set here.
template <class Form>
void initRotMoveFields(Form* ui, const QString& sideways, const QString& upright)
{
    ui->PlacementMode->insert(0, sideways);
    ui->PlacementMode->insert(1, upright);
    ui->SpeedInterpolationThreshold->setRange(1, 10, 0);
}

}  // namespace axismark
