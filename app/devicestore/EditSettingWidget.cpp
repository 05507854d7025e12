/*
 * Carries the edit settings between a SettingPara and the form's controls. The constructor sets
 * ranges and choices first and then loads a default-constructed record, so the controls hold
 * defined values before a caller passes its own. setParam and fetchParam mirror each other field
 * by field, so a field added to one needs its counterpart in the other. fetchParam writes into the
 * caller's record and leaves the fields this page doesn't show as they were.
 */
#include "EditSettingWidget.h"

#include "ui_EditSettingWidget.h"

namespace {
constexpr double kLargestValue = 100000000;
}

EditSettingWidget::EditSettingWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::EditSettingWidget>())
{
    ui->setupUi(this);
    ui->edit_paste_offsetx->setRange(0, kLargestValue, 2);
    ui->edit_paste_offsety->setRange(0, kLargestValue, 2);
    ui->edit_saveInterval->setRange(1, kLargestValue, 0);
    ui->edit_move_smallstep->setRange(0.01, kLargestValue, 2);
    ui->edit_move_largestep->setRange(0.01, kLargestValue, 2);
    ui->edit_rotate_step->setRange(0, 360, 1);
    ui->edit_scale_step->setRange(1, 100, 0);
    // These numbers are the values that setParam selects and fetchParam stores: "Medium" is kept
    // as smoothLevel 2. Renumbering them would change what existing records mean.
    ui->combo_smooth->insert(0, tr("Ultra low"));
    ui->combo_smooth->insert(1, tr("Low"));
    ui->combo_smooth->insert(2, tr("Medium"));
    ui->combo_smooth->insert(3, tr("High"));
    ui->combo_smooth->insert(4, tr("Ultra high"));
    ui->combo_viewRender->insert(0, tr("None"));
    ui->combo_viewRender->insert(1, tr("Antialiasing"));
    setParam(SettingPara());
}

EditSettingWidget::~EditSettingWidget() = default;

void EditSettingWidget::setParam(const SettingPara& param)
{
    ui->edit_paste_offsetx->setValue(param.pasteOffsetX);
    ui->edit_paste_offsety->setValue(param.pasteOffsetY);
    ui->combo_smooth->setCurrentValue(int(param.sysPar.smoothLevel));
    ui->combo_viewRender->setCurrentValue(param.painterRenderHint);
    ui->group_autoSave->setChecked(param.autoSaveEnable);
    ui->edit_saveInterval->setValue(param.autoSaveInterval);
    ui->edit_move_smallstep->setValue(param.keyboardSmallMoveStep);
    ui->edit_move_largestep->setValue(param.keyboardLargeMoveStep);
    ui->edit_rotate_step->setValue(param.keyboardRotate);
    ui->edit_scale_step->setValue(param.keyboardScale);
}

void EditSettingWidget::fetchParam(SettingPara& param) const
{
    param.pasteOffsetX = static_cast<float>(ui->edit_paste_offsetx->value());
    param.pasteOffsetY = static_cast<float>(ui->edit_paste_offsety->value());
    const QVariant smooth = ui->combo_smooth->getCurrentValue();
    // An invalid QVariant would convert to 0 and silently store "Ultra low"; the check keeps the
    // record's previous level instead.
    if (smooth.isValid())
        param.sysPar.smoothLevel = static_cast<uint8_t>(smooth.toInt());
    const QVariant render = ui->combo_viewRender->getCurrentValue();
    if (render.isValid())
        param.painterRenderHint = render.toInt();
    param.autoSaveEnable = ui->group_autoSave->isChecked();
    // The cast drops any fraction. The upper limit of 100000000 fits a 32-bit int, so a value
    // within the range can't overflow.
    param.autoSaveInterval = static_cast<int>(ui->edit_saveInterval->value());
    param.keyboardSmallMoveStep = static_cast<float>(ui->edit_move_smallstep->value());
    param.keyboardLargeMoveStep = static_cast<float>(ui->edit_move_largestep->value());
    param.keyboardRotate = static_cast<float>(ui->edit_rotate_step->value());
    param.keyboardScale = static_cast<float>(ui->edit_scale_step->value());
}
