// Import size prompt.
#include "ImportTipsDialog.h"

#include "foundation/UiParamMgr.h"
#include "ui_ImportTipsDialog.h"

#include <QDebug>

namespace {
// Values of UiParam::IsTips.
constexpr int kShrinkToFit = 1;
constexpr int kKeepSize = 2;
}  // namespace

ImportTipsDialog::ImportTipsDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::ImportTipsDialog>())
{
    // The buttons and the check box reach their slots by name through setupUi.
    ui->setupUi(this);
    // With the title hints of the base flags the toolkit keeps the title bar regardless.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
}

ImportTipsDialog::~ImportTipsDialog() = default;

void ImportTipsDialog::remember(int answer)
{
    if (!ui->remain->isChecked())
        return;
    UiParamMgr* settings = UiParamMgr::instance();
    UiParam param = settings->get();
    param.IsTips = answer;
    settings->set(param);
    // Written at once: the import goes on with the file already holding the choice.
    if (const SdkError error = settings->save())
        qWarning() << "ImportTipsDialog: the choice was not saved, error" << error;
}

void ImportTipsDialog::on_pbt_yes_clicked()
{
    remember(kShrinkToFit);
    accept();
}

void ImportTipsDialog::on_pbt_no_clicked()
{
    remember(kKeepSize);
    reject();
}

void ImportTipsDialog::on_remain_stateChanged(int)
{
    // The check box is read when a button is pressed.
}
