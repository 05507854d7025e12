/*
 * Edits the load settings of a group that takes its shape from a vector file: path, fitted size,
 * kept ratio and anchor. setObject() copies the group's record, present() fills the form from it,
 * and fetch() reads the form back. The check boxes only run updateUi(), which opens and closes
 * dependent controls. The group changes only through apply() or after a file is picked, and both
 * call fetch() first.
 */
#include "VectorWidget.h"

#include "editor/DxfPreviewDialog.h"
#include "ui_VectorWidget.h"
#include "widgets/QObjectBlockSignal.h"

#include <QCheckBox>

VectorWidget::VectorWidget(QWidget* parent) : PropWidget(parent), ui(std::make_unique<Ui::VectorWidget>())
{
    ui->setupUi(this);
    // The lower limit keeps a size above zero.
    for (CNumberDoubleEdit* size : {ui->edit_sizeX, ui->edit_sizeY})
        size->setRange(0.001, 9999, 3);
    for (CNumberDoubleEdit* centre : {ui->edit_fixCenterX, ui->edit_fixCenterY})
        centre->setRange(-9999, 9999, 3);
    for (QCheckBox* box : {ui->chk_keepRate, ui->chk_keepX, ui->chk_keepY, ui->chk_fixCenterPos})
        connect(box, &QCheckBox::stateChanged, this, &VectorWidget::updateUi);
    connect(ui->chk_dynLoad, &QGroupBox::toggled, this, &VectorWidget::updateUi);
    present();
}

VectorWidget::~VectorWidget() = default;

void VectorWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    // An object that is no group clears the target, while the form keeps the last record.
    m_obj = obj.dynamicCast<GroupObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void VectorWidget::present()
{
    const DyLoad& load = m_prop.dynLoad;
    ui->edit_vectorPath->setText(QString::fromStdWString(m_prop.fileName));
    QObjectBlockSignal blockAuto(ui->chk_autoCon);
    ui->chk_autoCon->setChecked(load.bAutoCon);
    {
        QObjectBlockSignal blockLoad(ui->chk_dynLoad);
        ui->chk_dynLoad->setChecked(load.bDynLoad);
    }
    for (auto pair : {std::make_pair(ui->chk_keepRate, load.bKeepRate), std::make_pair(ui->chk_keepX, load.bKeepX),
                      std::make_pair(ui->chk_keepY, load.bKeepY),
                      std::make_pair(ui->chk_fixCenterPos, load.ap.type == DyLoad::kAnchorOwnPoint)}) {
        // updateUi() must not run on a half-filled form. Say Y was kept before and the new record
        // keeps the ratio and X: once X is checked, both sizes would look fixed, and the ratio
        // just set would be cleared.
        QObjectBlockSignal block(pair.first);
        pair.first->setChecked(pair.second);
    }
    ui->edit_sizeX->setValue(load.size.x);
    ui->edit_sizeY->setValue(load.size.y);
    ui->edit_fixCenterX->setValue(load.ap.point.x);
    ui->edit_fixCenterY->setValue(load.ap.point.y);
    // The own-point type is no position of the anchor control, which then keeps its earlier
    // choice.
    if (load.ap.type != DyLoad::kAnchorOwnPoint)
        ui->anchor_fixPos->setAnchorType(AnchorType(load.ap.type));
    // Runs once here, since the signals that normally trigger it were blocked.
    updateUi();
}

// The settings of a fitted load are open only while the load is fitted; both sizes fixed
// leave no ratio to keep; the centre edits replace the anchor.
void VectorWidget::updateUi()
{
    const bool dynamic = ui->chk_dynLoad->isChecked();
    for (QWidget* box : {static_cast<QWidget*>(ui->chk_keepRate), static_cast<QWidget*>(ui->chk_keepX),
                         static_cast<QWidget*>(ui->chk_keepY), static_cast<QWidget*>(ui->chk_fixCenterPos)})
        box->setEnabled(dynamic);
    ui->edit_sizeX->setEnabled(dynamic && ui->chk_keepX->isChecked());
    ui->edit_sizeY->setEnabled(dynamic && ui->chk_keepY->isChecked());
    // Has to follow the loop above, which enables the ratio box again. The block avoids a nested
    // call. When one size is released later, the box opens again but stays unchecked.
    if (ui->chk_keepX->isChecked() && ui->chk_keepY->isChecked()) {
        QObjectBlockSignal block(ui->chk_keepRate);
        ui->chk_keepRate->setChecked(false);
        ui->chk_keepRate->setEnabled(false);
    }
    const bool centre = ui->chk_fixCenterPos->isChecked();
    ui->edit_fixCenterX->setEnabled(dynamic && centre);
    ui->edit_fixCenterY->setEnabled(dynamic && centre);
    // Centre edits and anchor control are open in turn, matching the choice fetch() makes between
    // them.
    ui->gBox_fixPos->setEnabled(dynamic && !centre);
}

void VectorWidget::fetch()
{
    DyLoad& load = m_prop.dynLoad;
    m_prop.fileName = ui->edit_vectorPath->text().toStdWString();
    load.bAutoCon = ui->chk_autoCon->isChecked();
    load.bDynLoad = ui->chk_dynLoad->isChecked();
    // Disabled controls are read as well, so settings of a fitted load survive while fitting is
    // switched off.
    load.bKeepRate = ui->chk_keepRate->isChecked();
    load.bKeepX = ui->chk_keepX->isChecked();
    load.bKeepY = ui->chk_keepY->isChecked();
    load.size = {ui->edit_sizeX->value(), ui->edit_sizeY->value()};
    if (ui->chk_fixCenterPos->isChecked()) {
        load.ap.type = AnchorType(DyLoad::kAnchorOwnPoint);
        load.ap.point = {ui->edit_fixCenterX->value(), ui->edit_fixCenterY->value()};
    } else {
        // Only the type changes here; the record keeps its last centre point.
        load.ap.type = ui->anchor_fixPos->getAnchorType();
    }
}

void VectorWidget::apply()
{
    fetch();
    if (m_obj)
        m_obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void VectorWidget::on_btn_loadVector_clicked()
{
    DxfPreviewDialog dialog(this, tr("Open File"), QStringLiteral("VectorFile (*.dxf *.plt *.ai *.svg)"), QString());
    // Cancelling or an empty path leaves the form, the record and the group as they were.
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.resultFile();
    if (path.isEmpty())
        return;
    ui->edit_vectorPath->setText(path);
    // Takes in the new path together with settings edited but not yet applied, so the load uses
    // the form as it stands. Without a group only the record is updated.
    fetch();
    if (m_obj)
        m_obj->loadDynVector(m_prop);
}
