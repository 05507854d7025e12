/*
 * Fills the About form and holds both upgrade paths. The constructor loads the texts through
 * present() and the OEM settings first and hides rows and buttons last, since present() can show
 * one of them. The application path checks the chosen archive against its SHA-256 before
 * UpdateVersionDlg receives it. The firmware path runs update_fpag as a Worker job behind a
 * waiting dialog and gets two results back: the SdkError as the job's result and the
 * FpgaflashError through a pointer.
 */
#include "AboutDialog.h"

#include "devicestore/firmwareVersion.h"
#include "foundation/Translate.h"
#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "ui_AboutDialog.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/UpdateVersionDlg.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include "mark/markControl.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "utils/path.h"
#include "utils/version.h"

#include <QCryptographicHash>
#include <QFile>

SdkError update_fpag(QString path, std::shared_ptr<QovDev> device, FpgaflashError* error)
{
    FpgaflashError detail = FpgaflashError(0);
    // The board compares the file's information with its own before anything is written: a
    // file for another board is refused instead of leaving the controller unusable.
    const SdkError code = device->UpgradeFpga(FPGA_PROTOCOL_V7, utils::path(path.toStdString()), true, detail);
    // The flash detail is handed over whether or not the upgrade succeeded; a caller that needs
    // only the SdkError may pass null.
    if (error != nullptr)
        *error = detail;
    return code;
}

AboutDialog::AboutDialog(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::AboutDialog>())
{
    ui->setupUi(this);
    setupStyleSheet();
    const int em = ternvale::CalcOneEmSize();
    ui->labelLogo->setFixedSize(2 * em, 2 * em);
    ternvale::setScaledContent(ui->labelLogo, ternvale::OEMRes_FilePath(QStringLiteral("app.ico")));

    ui->label_2->setText(ternvale::aboutLabel());
    QString comment = ternvale::OEMIni_Get(QStringLiteral("About"), QStringLiteral("Comment"), QString());
    // An empty or missing About/Comment falls back to LANG/AboutComment; with neither set the
    // label is empty.
    if (comment.isEmpty())
        comment = ternvale::OEMIni_Get(QStringLiteral("LANG"), QStringLiteral("AboutComment"), QString());
    ui->label_6->setText(comment);

    ui->btn_app_update->hide();
    present();
    // Must come after present(), which shows this button whenever the current device is valid.
    ui->btn_fpga_update->hide();
    // The software version row stays: a user reporting a problem needs it.
    for (QWidget* hidden : {static_cast<QWidget*>(ui->label_4), static_cast<QWidget*>(ui->label_fpga_version),
                            static_cast<QWidget*>(ui->label_6)})
        hidden->hide();
}

AboutDialog::~AboutDialog() = default;

void AboutDialog::run()
{
    AboutDialog dialog(nullptr);
    dialog.exec();
}

QString AboutDialog::buildDate()
{
    // __DATE__ pads a one-digit day with a space: "Aug  3 2024".
    return QString::fromLatin1(__DATE__).simplified();
}

void AboutDialog::present()
{
    ui->label_app_bulid->setText(buildDate());
    // The application's own version, the project's; the SDK build it stands on is the tool tip.
    ui->label_app_version->setText(QString::fromLatin1(APP_PROJECT_VERSION));
    // Chained arg() calls fill the lowest free placeholder in turn, so the text reads "Qov", the
    // SDK build version, then "-2.0.0".
    ui->label_app_version->setToolTip(QStringLiteral("%1-%2.%3.%4")
                                          .arg(QStringLiteral("Qov") + QString::fromStdString(utils::Version::g_sdkBuildVersion.toString()))
                                          .arg(2)
                                          .arg(0)
                                          .arg(0));
    const std::shared_ptr<QovDev> device = QovDevMgr::instance()->getCurrentDev();
    // A missing device and an invalid one both give a null control, so the version label is
    // cleared and not left with an earlier device's text.
    const auto ctrl = device && device->isValid() ? device->getMarkCtrl() : nullptr;
    if (ctrl) {
        ui->label_fpga_version->setText(ternvale::firmwareVersionText(ctrl->getDevInfo()));
        ui->btn_fpga_update->show();
    } else {
        ui->label_fpga_version->clear();
        ui->btn_fpga_update->hide();
    }
}

void AboutDialog::on_buttonClose_clicked() { accept(); }

bool AboutDialog::verifyUpgradeArchive(const QString& archive)
{
    QFile sums(archive + QStringLiteral(".sha256"));
    if (!sums.open(QIODevice::ReadOnly))
        return false;
    // sha256sum writes the digest, blanks and then the file name. simplified() reduces any run of
    // blanks or line ends to one space, so the first piece is the digest alone; an empty file
    // gives an empty piece. Lower case matches what toHex() produces.
    const QByteArray expected = sums.readAll().simplified().split(' ').value(0).toLower();
    QFile file(archive);
    // A SHA-256 has 32 bytes, hence 64 hexadecimal digits; any other length is refused before the
    // archive is opened.
    if (expected.size() != 64 || !file.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // Reads the archive from the device up to its end, so it is never held in memory whole; a
    // failed read counts as a mismatch.
    if (!hash.addData(&file))
        return false;
    return hash.result().toHex() == expected;
}

void AboutDialog::on_btn_app_update_clicked()
{
    const QString path = FileDialogProxy::getOpenFileName(this, QString(), QString(), QStringLiteral("App(*.gz)"));
    if (path.isEmpty())
        return;
    if (path.contains(QLatin1Char(' '))) {
        CMessageBox::showMes(this, tr("The application directory cannot have spaces"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    // Has to precede UpdateVersionDlg::start(): a missing, malformed or different checksum ends
    // the upgrade here, with the same message for all three.
    if (!verifyUpgradeArchive(path)) {
        CMessageBox::showMes(this, tr("The upgrade package does not match its checksum file (.sha256) and is not installed"),
                             CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    UpdateVersionDlg dialog(nullptr);
    // Zero means success and shows no message here; any other code is turned into text by
    // Translate.
    const int code = dialog.start(path);
    if (code != 0)
        CMessageBox::showMes(this, Translate::upgradeAppError(code), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
}

void AboutDialog::on_btn_fpga_update_clicked()
{
    const std::shared_ptr<QovDev> device = QovDevMgr::instance()->getCurrentDev();
    if (!device)
        return;
    const QString path = FileDialogProxy::getOpenFileName(this, QString(), QString(), QStringLiteral("FPGA(*.rbf *.xrbf)"));
    if (path.isEmpty())
        return;
    // The job writes to this local through its address, so this frame must outlive the job. The
    // job also takes its own shared_ptr, which keeps the device object alive while it runs.
    FpgaflashError error = FpgaflashError(0);
    Worker<SdkError, QString, std::shared_ptr<QovDev>, FpgaflashError*> job(&update_fpag, path, device, &error);
    WaitingDialog::show(&job, WaitingDialog::WaitingHint(), WaitingDialog::WaitingTitle(), this);
    const SdkError code = job.result();
    // The SdkError decides between failure and success; a non-zero flash detail only adds a second
    // line to the failure message.
    if (code != 0) {
        QString message = Translate::qovErrorString(int(code));
        if (error != 0)
            message += QStringLiteral("\n%1").arg(Translate::upgradeFpgaError(int(error)));
        CMessageBox::showMes(this, message, CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
        return;
    }
    CMessageBox::showMes(this, tr("Upgrade successful, please power off and restart"), CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
}
