// The account display at the right end of the top edit tool bar: the account name under the
// avatar, "Not logged in" without one.
#include "TopEditTool.h"

#include "ui_TopEditTool.h"

void TopEditTool::on_ShowAccount(QString name, QString)
{
    m_accountName = name;
    showAccountTexts();
}

void TopEditTool::showAccountTexts()
{
    ui->label_UserId->setText(m_accountName.isEmpty() ? tr("未登陆") : m_accountName);
}

void TopEditTool::on_Avatar_Click() {}
