// The account display at the right end of the top edit tool bar: the avatar above the account
// name, the offline picture and "Not logged in" without one.
#include "TopEditTool.h"

#include "AccountDisplay.h"

void TopEditTool::on_ShowAccount(QString name, QString photo)
{
    m_account->on_ShowAccount(name, photo);
}

void TopEditTool::on_Avatar_Click()
{
    m_account->on_Avatar_Click();
}
