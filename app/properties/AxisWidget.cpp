// Extension-axis move page.
#include "AxisWidget.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "qovlink/qovParamMgr.h"
#include "ui_AxisWidget.h"
#include "widgets/CMessageBox.h"
#include "widgets/QObjectBlockSignal.h"

namespace {

// One editor serves all pages. The function-local static is built on first use, so the editor can
// be set before any page exists.
AxisWidget::AxisSettingEditor& axisSettingEditor()
{
    static AxisWidget::AxisSettingEditor editor;
    return editor;
}

}  // namespace

void AxisWidget::setAxisSettingEditor(AxisSettingEditor editor) { axisSettingEditor() = std::move(editor); }

AxisWidget::AxisWidget(QWidget* parent) : PropWidget(parent), ui(new Ui::AxisWidget)
{
    ui->setupUi(this);
    // Unit names are not translated.
    ui->combo_type->insert(0, "mm");
    ui->combo_type->insert(2, "degree");
    ui->combo_type->insert(1, "pulse");
    ui->edit_step->setRange(-99999999, 99999999, 3);
    connect(ui->edit_step, &QLineEdit::editingFinished, this, &AxisWidget::on_edit);
    connect(ui->check_relative, &QCheckBox::stateChanged, this, &AxisWidget::on_edit);
    connect(ui->check_zeroEnable, &QCheckBox::stateChanged, this, &AxisWidget::on_edit);
    connect(ui->combo_type, &CComboBox::currentValue_changed, this, &AxisWidget::on_edit);
    connect(ui->radio_axis1, &QRadioButton::clicked, this, &AxisWidget::on_edit);
    present();
}

AxisWidget::~AxisWidget() { delete ui; }

// An object of another type casts to null: the page then keeps showing the last record, and edits
// change that record without reaching an element.
void AxisWidget::setObject(QSharedPointer<InteractiveObject> obj)
{
    m_obj = obj.dynamicCast<AxisObject>();
    if (m_obj)
        m_prop = m_obj->prop();
    present();
}

void AxisWidget::present()
{
    QObjectBlockSignal blockRadio(ui->radio_axis1);
    // Setting a check box emits stateChanged, which runs on_edit. Without the block, a new
    // element's relative flag would trigger a fetch while edit_step still shows the previous
    // element's distance, and that old distance would be written to the new element.
    QObjectBlockSignal blockRelative(ui->check_relative);
    QObjectBlockSignal blockZero(ui->check_zeroEnable);
    // A lone auto-exclusive radio button cannot be unchecked otherwise.
    ui->radio_axis1->setAutoExclusive(false);
    ui->radio_axis1->setChecked(m_prop.axis == 0);
    ui->radio_axis1->setAutoExclusive(true);
    ui->check_relative->setChecked(m_prop.relative);
    ui->check_zeroEnable->setChecked(m_prop.zeroEnable);
    ui->edit_step->setValue(m_prop.step);
    ui->combo_type->setCurrentValue(int(m_prop.unitType));
}

void AxisWidget::fetch()
{
    if (ui->radio_axis1->isChecked())
        m_prop.axis = 0;
    m_prop.relative = ui->check_relative->isChecked();
    m_prop.zeroEnable = ui->check_zeroEnable->isChecked();
    m_prop.step = float(ui->edit_step->value());
    // Without a valid current item the record keeps its unit instead of falling to 0, which toInt
    // would give.
    const QVariant unit = ui->combo_type->getCurrentValue();
    if (unit.isValid())
        m_prop.unitType = uint8_t(unit.toInt());
}

void AxisWidget::on_edit()
{
    fetch();
    // The local pointer keeps the element alive until the call returns, even if setObject replaces
    // m_obj meanwhile.
    if (const QSharedPointer<AxisObject> obj = m_obj)
        obj->setPropertyApplyToDoc(m_prop, nullptr);
}

void AxisWidget::apply() { on_edit(); }

void AxisWidget::on_btn_axisSet_clicked()
{
    // Works on a copy, so replacing the shared editor while its dialog is open does not destroy
    // the function that is running.
    const AxisSettingEditor editor = axisSettingEditor();
    if (!editor)
        return;
    // Parameter set 0 is controller configuration: only users with that right change it.
    if (CUiPropertyObj::isItemHasPermision(PermissionConfigOther)) {
        CMessageBox::showMes(this, CUiPropertyObj::hasNoPermissionString(PermissionConfigOther),
                             CMessageBox::MSG_STRING_WARN(), 8);
        return;
    }
    // The set is read anew on each run and edited as a local copy; if the editor returns false,
    // the copy is dropped and nothing is written.
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    if (!editor(this, set))
        return;
    // Despite its name, a nonzero value here means the write failed; success passes without a
    // message.
    const SdkError saved = QovParamMgr::instance()->setQovParam(set, 0);
    if (saved)
        CMessageBox::showMes(this, Translate::qovErrorString(int(saved)), CMessageBox::MSG_STRING_WARN(), 8);
}
