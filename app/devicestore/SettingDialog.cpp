/*
 * Shows the settings pages beside a tree and gathers their values into m_param on confirmation.
 * edit makes the full round trip: it loads the caller's record, runs the dialog, and copies the
 * result back if accepted. The general, edit and system pages take part in this exchange; the user
 * and shortcut pages don't. initialize ties the tree items to their pages and sets up the
 * permission guards, which the destructor removes.
 */
#include "SettingDialog.h"

#include "foundation/UiParamMgr.h"
#include "ui_SettingDialog.h"

#include "qovlink/qovParamMgr.h"

#include <QTreeWidgetItem>

#include <algorithm>

SettingDialog::SettingDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::SettingDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    initialize();
}

SettingDialog::~SettingDialog()
{
    // The guards come off while the page widgets still exist, since the base class deletes them
    // only after this body. A page added to the entries in initialize belongs in this list too.
    for (QWidget* page : {static_cast<QWidget*>(ui->widget_general), static_cast<QWidget*>(ui->widget_edit),
                          static_cast<QWidget*>(ui->widget_userManage), static_cast<QWidget*>(ui->widget_shortkey),
                          static_cast<QWidget*>(ui->widget_system)})
        CUiPropertyObj::removeWidgetPermision(page);
}

void SettingDialog::initialize()
{
    ui->stackedWidget->setCurrentWidget(ui->page_general);
    ui->tree_list->clear();
    ui->tree_list->setColumnCount(1);
    // Clearing the tree deletes its items, so the map keyed by their pointers must be emptied with
    // it.
    m_pages.clear();
    // page is what the stack switches to; guarded is the widget that the right applies to.
    struct Entry {
        QString text;
        QWidget* page;
        QWidget* guarded;
        PermissionType right;
    };
    const Entry entries[] = {
        {tr("General"), ui->page_general, ui->widget_general, PermissionSystemSettingGeneral},
        {tr("Edit"), ui->page_edit, ui->widget_edit, PermissionSystemSettingEdit},
        {tr("User Manage"), ui->page_userManage, ui->widget_userManage, PermissionSystemSettingUserManage},
        {tr("Shortcut key"), ui->page_shortkey, ui->widget_shortkey, PermissionSystemSettingShortkey},
        {tr("System Setting"), ui->page_system, ui->widget_system, PermissionSystemSettingSystem},
    };
    for (const Entry& entry : entries) {
        auto* item = new QTreeWidgetItem(QStringList{entry.text});
        m_pages.insert(item, entry.page);
        ui->tree_list->addTopLevelItem(item);
        CUiPropertyObj::setupWidgetPermision(entry.guarded, entry.right, PermissionModeDisable);
    }
    ui->tree_list->setCurrentItem(ui->tree_list->topLevelItem(0));
    ui->tree_list->expandAll();
    // The page list is as wide as its longest entry in the language shown.
    QTreeWidget* list = ui->tree_list;
    int widest = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->topLevelItem(i)->text(0)));
    // The entries keep a little room either side of their text.
    const int least = widest + 2 * list->frameWidth() + 2 * list->fontMetrics().averageCharWidth();
    // Raising the maximum first keeps it from falling below the minimum: with a maximum of 120 and
    // a need of 150 both become 150, while a maximum of 200 stays.
    list->setMaximumWidth(std::max(list->maximumWidth(), least));
    list->setMinimumWidth(least);
    // The tree and the buttons are bound by name when the form is set up.
}

void SettingDialog::setParam(const SettingPara& param)
{
    // The whole record is kept, so fields that no page shows come back unchanged.
    m_param = param;
    ui->widget_general->setParam(m_param);
    ui->widget_edit->setParam(m_param);
    ui->widget_system->setParam(m_param);
}

void SettingDialog::on_tree_list_itemPressed(QTreeWidgetItem* item, int)
{
    // An item without a page leaves the current page showing.
    const auto found = m_pages.constFind(item);
    if (found != m_pages.constEnd())
        ui->stackedWidget->setCurrentWidget(found.value());
}

void SettingDialog::on_btn_yes_clicked()
{
    // The pages write in turn into the same record, and this must happen before accept(), because
    // edit reads the record once exec() returns.
    ui->widget_general->fetchParam(m_param);
    ui->widget_edit->fetchParam(m_param);
    ui->widget_system->fetchParam(m_param);
    accept();
}

// The pages aren't read here, so what was typed is dropped along with the dialog.
void SettingDialog::on_btn_no_clicked() { reject(); }

SettingPara SettingDialog::storedSettings()
{
    return SettingPara(UiParamMgr::instance()->get(), QovParamMgr::instance()->getQovParam(0).sysPar);
}

bool SettingDialog::edit(SettingPara& param, QWidget* parent)
{
    SettingDialog dialog(parent);
    dialog.setParam(param);
    // On any result but Accepted the caller's record stays untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    param = dialog.param();
    return true;
}
