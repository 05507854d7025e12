// Waiting dialog around a job.
#include "WaitingDialog.h"

#include "ui_WaitingDialog.h"

namespace {
// A tool window with a title bar and no close button.
constexpr Qt::WindowFlags kWaitingFlags = Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
}  // namespace

WaitingDialog::WaitingDialog(QWidget* parent)
    : DelegateDlg(parent, kWaitingFlags), ui(std::make_unique<Ui::WaitingDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
}

// Defaulted here, where Ui::WaitingDialog is a complete type, as the unique_ptr needs in order to
// delete it.
WaitingDialog::~WaitingDialog() = default;

void WaitingDialog::setTitle(QString title)
{
    setWindowTitle(title);
}

void WaitingDialog::setContent(QString content)
{
    ui->label_hint->setText(content);
}

QString WaitingDialog::content() const
{
    return ui->label_hint->text();
}

QString WaitingDialog::WaitingTitle()
{
    return tr("Waiting");
}

QString WaitingDialog::WaitingHint()
{
    return tr("Please wait for completion");
}

int WaitingDialog::show(WorkerBase* worker, QString hint, QString title, QWidget* parent)
{
    WaitingDialog dialog(parent);
    dialog.setTitle(title);
    // The title is set even when empty, but an empty hint must not reach setContent(), which would
    // blank the form's text.
    if (!hint.isEmpty())
        dialog.setContent(hint);
    // The worker has to be set before exec(), which does not return until the dialog has ended.
    dialog.setWorker(worker);
    return dialog.exec();
}
