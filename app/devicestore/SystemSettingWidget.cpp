/*
 * Fills a language list and moves the choice between the form and a UiParam. setParam selects the
 * language that param.language() gives, and fetchParam writes the shown one back only when it
 * counts as a choice. The network slot opens NetworkDialog with the host's current addresses.
 */
#include "SystemSettingWidget.h"

#include "NetworkDialog.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/HardInterface.h"
#include "foundation/Translate.h"
#include "ui_SystemSettingWidget.h"

SystemSettingWidget::SystemSettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::SystemSettingWidget>())
{
    ui->setupUi(this);
    for (const QString& id : CUiPropertyObj::getLanguageList())
        ui->combo_lang->insert(id, Translate::langString(id));
    CUiPropertyObj::setWidgetMinimumWidth(ui->combo_lang, 200);
    ui->group_network->hide();
}

SystemSettingWidget::~SystemSettingWidget() = default;

void SystemSettingWidget::setParam(const UiParam& param)
{
    ui->combo_lang->setCurrentValue(QString::fromStdString(param.language()));
}

void SystemSettingWidget::fetchParam(UiParam& param) const
{
    // The page shows the system's language until the user has chosen one: keeping it shown is
    // no choice, so the setting keeps following the system.
    const std::string shown = ui->combo_lang->getCurrentValue().toString().toStdString();
    // With currentLang empty and language() giving "en", leaving "en" shown keeps currentLang
    // empty, while picking "de" stores "de". Once currentLang is set, the shown language is stored
    // whatever it is.
    if (!param.currentLang.empty() || shown != param.language())
        param.currentLang = shown;
}

void SystemSettingWidget::updateNetwork() { ui->group_network->hide(); }

void SystemSettingWidget::on_btn_set_network_clicked()
{
    NetworkTag tag;
    HardInterface::GetHostInfo(tag.ip, tag.mask, tag.gateway);
    NetworkDialog dialog(this);
    dialog.setParam(tag);
    dialog.exec();
    updateNetwork();
}
