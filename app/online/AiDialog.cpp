/*
 * Builds the one AI painting dialog, which the first instance() call creates and later calls
 * return whatever parent they pass, and loads the OEM page into its host widget.
 */
#include "AiDialog.h"

#include "ui_AiDialog.h"

#include <QDebug>

AiDialog* AiDialog::instance(QWidget* parent)
{
    static AiDialog* dialog = new AiDialog(parent);
    return dialog;
}

AiDialog::AiDialog(QWidget* parent)
    : QDialog(parent), ui(new Ui::AiDialog)
{
    setWindowFlags(windowFlags() | Qt::WindowMinimizeButtonHint);
    ui->setupUi(this);
    resize(1000, 800);
    setWindowTitle(tr("AI Painting"));
    layout()->setContentsMargins(0, 0, 0, 0);
    const QUrl address = EmbeddedWebPage::oemPageUrl();
    m_page.embed(ui->widget, kRoute, address);
}

AiDialog::~AiDialog() = default;

