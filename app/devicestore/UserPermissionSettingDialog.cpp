/*
 * Turns a list of rights into check boxes and back. set lays the given rights over the defaults in
 * m_param and calls present, which builds one row per entry; fetch rebuilds m_param from the rows.
 * Of the two buttons only Yes runs fetch, so after a cancel m_param still holds what set put
 * there.
 */
#include "UserPermissionSettingDialog.h"

#include "foundation/CUiPropertyObj.h"
#include "foundation/appLog.h"
#include "ui_UserPermissionSettingDialog.h"
#include "widgets/CCheckBox.h"

#include <QListWidgetItem>
#include <QScrollBar>

#include <algorithm>

UserPermissionSettingDialog::UserPermissionSettingDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::UserPermissionSettingDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    // Kept aside so that set can start from the plain form title: after a call for A and then one
    // for B the title ends in [B], not [A][B].
    m_baseTitle = windowTitle();
    // The buttons are bound by name when the form is set up.
}

UserPermissionSettingDialog::~UserPermissionSettingDialog() = default;

void UserPermissionSettingDialog::set(const std::vector<PermissionItemSetting>& list, const QString& userName)
{
    if (!userName.isEmpty())
        setWindowTitle(QStringLiteral("%1[%2]").arg(m_baseTitle, userName));
    m_param = defaultPermissionList();
    // The loop walks the default list, so the order of the given list does not matter, and a given
    // entry whose type the defaults lack is dropped.
    for (PermissionItemSetting& item : m_param) {
        if (const PermissionItemSetting* given = findItemFromList(list, item.type))
            item.hasPermision = given->hasPermision;
    }
    present();
}

void UserPermissionSettingDialog::present()
{
    ui->listWidget->clear();
    int widest = 0;
    for (const PermissionItemSetting& item : m_param) {
        auto* row = new QListWidgetItem(ui->listWidget);
        auto* box = new CCheckBox(ui->listWidget);
        box->setText(CUiPropertyObj::permissionString(item.type));
        box->setChecked(item.hasPermision);
        // The row's link back to its right: fetch takes the type from here, not from the row's
        // position or its translated text.
        box->setProperty("Type", int(item.type));
        ui->listWidget->setItemWidget(row, box);
        widest = std::max(widest, box->sizeHint().width());
    }
    // Every right's name stays readable in every language.
    ui->listWidget->setMinimumWidth(widest + ui->listWidget->verticalScrollBar()->sizeHint().width() + 8);
}

void UserPermissionSettingDialog::fetch()
{
    std::vector<PermissionItemSetting> result;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        auto* box = qobject_cast<CCheckBox*>(ui->listWidget->itemWidget(ui->listWidget->item(i)));
        // A row without a check box or without a type adds nothing to the result.
        if (box == nullptr || !box->property("Type").isValid())
            continue;
        PermissionItemSetting item;
        item.hasPermision = box->isChecked();
        item.type = static_cast<PermissionType>(box->property("Type").toInt());
        result.push_back(item);
    }
    for (const PermissionItemSetting& item : result)
        ternvale::appLog(QStringLiteral("result: %1, hasPermission: %2")
                             .arg(CUiPropertyObj::permissionString(item.type))
                             .arg(int(item.hasPermision))
                             .toUtf8()
                             .constData());
    m_param = std::move(result);
    // result has been moved from by now, so the second log reads m_param.
    for (const PermissionItemSetting& item : m_param)
        ternvale::appLog(QStringLiteral("m_param: %1, hasPermission: %2")
                             .arg(CUiPropertyObj::permissionString(item.type))
                             .arg(int(item.hasPermision))
                             .toUtf8()
                             .constData());
}

void UserPermissionSettingDialog::on_btn_yes_clicked()
{
    fetch();
    accept();
}

void UserPermissionSettingDialog::on_btn_no_clicked() { reject(); }
