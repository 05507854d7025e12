/*
 * Builds a titled dialog around the gallery route of the OEM address; m_page does the loading, and
 * reload() is passed on to it.
 */
#include "OnlineGalleryPageDialog.h"

#include "ui_OnlineGalleryPageDialog.h"

#include <QDebug>

OnlineGalleryPageDialog* OnlineGalleryPageDialog::instance(QWidget* parent)
{
    // The first call alone initialises the static, so only that call's parent takes effect.
    static OnlineGalleryPageDialog* dialog = new OnlineGalleryPageDialog(parent);
    return dialog;
}

OnlineGalleryPageDialog::OnlineGalleryPageDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags()), ui(new Ui::OnlineGalleryPageDialog)
{
    ui->setupUi(this);
    resize(1000, 800);
    setWindowTitle(tr("Online Gallery"));
    layout()->setContentsMargins(0, 0, 0, 0);
    const QUrl address = EmbeddedWebPage::oemPageUrl();
    qDebug().noquote() << address.toString();
    m_page.embed(ui->widget, kRoute, address);
}

OnlineGalleryPageDialog::~OnlineGalleryPageDialog() = default;

void OnlineGalleryPageDialog::reload()
{
    m_page.reload();
}

