/*
 * Shows the OEM page's fixed route inside a dialog, leaving loading and reloading to m_page.
 */
#include "LoginPageDialog.h"

#include "ui_LoginPageDialog.h"

#include <QDebug>

LoginPageDialog* LoginPageDialog::instance(QWidget* parent)
{
    // Built once per process, so the parent given on later calls is ignored.
    static LoginPageDialog* dialog = new LoginPageDialog(parent);
    return dialog;
}

LoginPageDialog::LoginPageDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags()), ui(new Ui::LoginPageDialog)
{
    ui->setupUi(this);
    resize(1000, 800);
    layout()->setContentsMargins(0, 0, 0, 0);
    const QUrl address = EmbeddedWebPage::oemPageUrl();
    qDebug().noquote() << address.toString();
    m_page.embed(ui->widget, kRoute, address);
}

LoginPageDialog::~LoginPageDialog() = default;

void LoginPageDialog::reload()
{
    m_page.reload();
}

