// The prompt that offers newer versions and starts the update of the chosen one.
#include "UpdatePromptDlg.h"

#include "ThreadSafeMessageBox.h"
#include "UpdateCheckApp.h"
#include "UpdateFrontEnd.h"
#include "UpdateProgressDlg.h"
#include "qtutils/WaitCursor.h"
#include "ui_UpdatePromptDlg.h"

#include <QIcon>
#include <QListView>
#include <QSettings>
#include <QSignalBlocker>

using ternvale::ThreadSafeMessageBox;

namespace {

// Drives the prompt from a delayed list read to the start of a download. InitDialog only arms a
// timer; OnTimer then reads the list through CheckUpdate, fills the widgets through
// UpdateVerInfoUI and shows the window if asked to, or closes the prompt when there is nothing to
// offer. Choosing a version fetches its log and details on demand, and the download button hands
// them to a progress dialog whose result becomes the prompt's own. The entries in m_entries are
// owned here and shared by these steps, so no pointer to one may be kept across a new list read.
const int kCheckDelayMs = 200;
const int kListCursorDelayMs = 10;
const int kLogCursorDelayMs = 100;
const int kIconSize = 128;

}  // namespace

UpdatePromptDlg::UpdatePromptDlg(QWidget* parent, const QString& targetVersion, bool nonModal)
    : QDialog(parent), m_nonModal(nonModal), m_targetVersion(targetVersion), ui(new Ui::UpdatePromptDlg)
{
    // setupUi also connects the on_<object>_<signal> slots by name, so renaming a widget or such a
    // slot silently breaks the link.
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::WindowModal);
    // Closed by its button, by a failed check or by its window: a non-modal prompt goes with it.
    if (nonModal)
        setAttribute(Qt::WA_DeleteOnClose);
    ui->comboBoxVerList->setView(new QListView(ui->comboBoxVerList));
    const UpdateCheckApp& app = UpdateCheckApp::instance();
    if (!app.GetAppIcon().isEmpty()) {
        const QIcon icon(app.GetAppIcon());
        setWindowIcon(icon);
        ui->labelIcon->setPixmap(icon.pixmap(kIconSize, kIconSize));
    }
    setStyleSheet(app.LoadStyleSheet());
}

UpdatePromptDlg::~UpdatePromptDlg()
{
    m_timer.stop();
    FreeAllVerList();
    delete ui;
}

// Resets the state so that the next timer tick reads the list afresh. Flag bit 2 brings up the
// auto-check box; bit 1 is looked at only in OnTimer, after the list has been read.
bool UpdatePromptDlg::InitDialog(int checkFlags)
{
    m_checkFlags = checkFlags;
    m_currentIndex = -1;
    m_listRead = false;
    ui->btnDownload->hide();
    ui->checkBoxAutoCheck->hide();
    if ((checkFlags & 2) != 0)
        ui->checkBoxAutoCheck->show();
    // UniqueConnection keeps a second InitDialog from connecting the slot twice, which would run
    // OnTimer twice per tick.
    connect(&m_timer, &QTimer::timeout, this, &UpdatePromptDlg::OnTimer, Qt::UniqueConnection);
    m_timer.start(UpdateCheckApp::displayPause(kCheckDelayMs));
    return true;
}

void UpdatePromptDlg::OnTimer()
{
    // The timer repeats by default. Without this stop, a further tick could enter here again while
    // a message box below runs its own event loop.
    m_timer.stop();
    if (!m_listRead) {
        if (!CheckUpdate()) {
            reject();
            return;
        }
        UpdateVerInfoUI();
    }
    if ((m_checkFlags & 1) != 0)
        show();
}

// Returns true only when there is at least one version to offer; on false OnTimer rejects the
// prompt. A non-modal prompt fails silently, while a modal one tells the user whether the read
// failed or the program is up to date.
bool UpdatePromptDlg::CheckUpdate()
{
    QString error;
    bool read = false;
    {
        ternvale::WaitCursor busy(UpdateCheckApp::displayPause(kListCursorDelayMs), !m_nonModal);
        // The old entries are deleted before the query fills the list again; otherwise their
        // pointers would leak or mix with the new ones.
        FreeAllVerList();
        read = VerInfoQuery::GetServerAvailableVerList(false, m_entries, error);
    }
    if (!read) {
        if (!m_nonModal)
            ThreadSafeMessageBox::warning(this, tr("Prompt"),
                                          tr("Failed to read version information from server!\r\n%1").arg(error));
        return false;
    }
    m_listRead = true;
    if (!m_entries.isEmpty())
        return true;
    if (!m_nonModal)
        ThreadSafeMessageBox::information(
            this, tr("Prompt"),
            tr("The program is already the latest version!\r\nVersion: %1").arg(UpdateCheckApp::instance().GetLocalVer()));
    return false;
}

void UpdatePromptDlg::UpdateVerInfoUI()
{
    ui->labelComment->setText(tr("The update program has found the following available versions. Please select a "
                                 "version you want to install and click the 'Download and Install...' button."));
    for (QWidget* widget : {static_cast<QWidget*>(ui->labelChecking), static_cast<QWidget*>(ui->comboBoxVerList),
                            static_cast<QWidget*>(ui->textEditVerInfo), static_cast<QWidget*>(ui->btnDownload),
                            static_cast<QWidget*>(ui->labelLog)})
        widget->show();

    // Stays -1 when the requested version is not in the list. That equals the m_currentIndex set
    // by InitDialog, so the handler called below returns at once.
    int selection = -1;
    {
        // The selection is handled once, below, not for every item added.
        const QSignalBlocker blocker(ui->comboBoxVerList);
        ui->comboBoxVerList->clear();
        if (m_entries.isEmpty()) {
        } else if (!m_targetVersion.isEmpty()) {
            for (const VERITEM* entry : qAsConst(m_entries)) {
                if (entry->version.compare(m_targetVersion, Qt::CaseInsensitive) == 0) {
                    ui->comboBoxVerList->addItem(entry->version);
                    selection = 0;
                    break;
                }
            }
        } else if ((m_checkFlags & 16) != 0) {
            ui->labelChecking->setText(tr("The latest version:"));
            ui->comboBoxVerList->addItem(m_entries.last()->version);
            selection = 0;
        } else {
            ui->labelChecking->setText(tr("Available updated versions:"));
            for (const VERITEM* entry : qAsConst(m_entries))
                ui->comboBoxVerList->addItem(entry->version);
            // The last entry is treated as the latest version, so it is preselected: with three
            // entries the selection is index 2.
            selection = m_entries.size() - 1;
        }
        ui->comboBoxVerList->setCurrentIndex(selection);
    }
    // The blocker swallowed the combo box's signal, so the handler is called by hand. It must come
    // after setCurrentIndex, because selectedEntry reads the combo box's current index.
    on_comboBoxVerList_currentIndexChanged(selection);
    ui->comboBoxVerList->setFocus();
}

// Maps the combo box to an entry, since the two indexes differ when only one version is shown.
// With three entries, flag 16 and no target version, the box holds one item at index 0, but the
// entry meant is m_entries[2]. The pointer still belongs to m_entries; nullptr means no match.
VERITEM* UpdatePromptDlg::selectedEntry() const
{
    if (m_entries.isEmpty())
        return nullptr;
    if ((m_checkFlags & 16) != 0)
        return m_entries.last();
    if (!m_targetVersion.isEmpty()) {
        for (VERITEM* entry : m_entries) {
            if (entry->version.compare(m_targetVersion, Qt::CaseInsensitive) == 0)
                return entry;
        }
        return nullptr;
    }
    const int index = ui->comboBoxVerList->currentIndex();
    return index >= 0 && index < m_entries.size() ? m_entries[index] : nullptr;
}

void UpdatePromptDlg::on_comboBoxVerList_currentIndexChanged(int index)
{
    // Skips repeated reports of the same row, so its log is not fetched or laid out again.
    // InitDialog resets the remembered row to -1.
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    // Disabled until the details are there: the download takes its removed files, scripts and
    // restart settings from entry->info. After a failed read the button stays disabled until
    // another row is chosen.
    ui->btnDownload->setEnabled(false);
    VERITEM* entry = index >= 0 && index < m_entries.size() ? selectedEntry() : nullptr;
    if (entry == nullptr) {
        ui->textEditVerInfo->clear();
        ui->btnDownload->setEnabled(true);
        return;
    }
    // An empty log counts as not read yet; an entry that already has its log is shown without
    // asking the server again.
    if (entry->info.log.isEmpty()) {
        QString error;
        bool read = false;
        {
            ternvale::WaitCursor busy(UpdateCheckApp::displayPause(kLogCursorDelayMs), !m_nonModal);
            read = VerInfoQuery::GetServerVerInfo(entry, error);
        }
        if (!read) {
            UpdateFrontEnd::current().showMessage(
                UpdateFrontEnd::Warning, this, tr("Prompt"),
                tr("Failed to read version information from server!\r\n%1").arg(error), QMessageBox::Ok,
                QMessageBox::NoButton);
            ui->textEditVerInfo->clear();
            return;
        }
    }
    // The log keeps the information file's line ends (CR CR LF, CR LF for an escaped break);
    // on screen each is one line break.
    QString shown = entry->info.log;
    // The longest sequence has to go first. For CR CR LF, replacing CR LF first would leave CR LF,
    // and the last replacement would turn that into two line breaks instead of one.
    shown.replace(QLatin1String("\r\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace('\r', '\n');
    ui->textEditVerInfo->setPlainText(shown);
    ui->btnDownload->setEnabled(true);
}

void UpdatePromptDlg::on_checkBoxAutoCheck_stateChanged(int arg1)
{
    QSettings settings(UpdateCheckApp::GetUpdaterConfigFile(), QSettings::IniFormat);
    // The codec must be set before the first value is read or written, or it would not apply to
    // that access.
    settings.setIniCodec("UTF-8");
    settings.setValue("UpdateVer/AutoCheck", arg1 == Qt::Unchecked ? 1 : 0);
}

// Fills the parameters for the chosen entry, runs the progress dialog and closes the prompt with
// its result. The call returns only after that dialog has ended.
void UpdatePromptDlg::on_btnDownload_clicked()
{
    const int index = ui->comboBoxVerList->currentIndex();
    if (index < 0 || index >= m_entries.size())
        return;
    UpdateCheckApp& app = UpdateCheckApp::instance();
    // A newer choice drops an older hand-over.
    app.DeleteUpdateConfig();
    const VERITEM* entry = selectedEntry();
    if (entry == nullptr)
        return;
    // An installed version of the entry's line takes the patch; any other the installer.
    const bool patch = VerInfoQuery::IsSubVersion(entry->baseVersion, app.GetLocalVer());

    // Hiding is not closing, so a non-modal prompt with WA_DeleteOnClose stays alive until accept
    // or reject below.
    hide();
    UpdateProgressDlg progress(app.GetMainWidget());
    UPDATEPARAM& param = progress.GetUpdateParam();
    // Address and hash are picked by the same test and must stay paired, because the worker checks
    // the downloaded package against this hash.
    param.fileUrl = patch ? entry->patchUrl : entry->installerUrl;
    param.sha256 = patch ? entry->patchSha256 : entry->installerSha256;
    param.version = entry->version;
    // The restart flag is added as a separate bit to the check flags: flags 3 with a reboot entry
    // give 0x1003.
    param.updateFlags = m_checkFlags | (entry->info.reboot ? kRestartAfterInstall : 0);
    param.removedFiles = entry->info.removedFiles;
    param.scripts = entry->info.scripts;
    // A patch that may go in while the program runs is installed at once; otherwise the
    // download waits for the program to exit.
    const unsigned runMode = patch && !entry->info.restartInstall ? kRunDownload | kRunInstall : kRunDownload;
    progress.InitDialog(runMode);
    if (UpdateFrontEnd::current().runDialog(progress) == QDialog::Accepted)
        accept();
    else
        reject();
}

void UpdatePromptDlg::on_btnCancel_clicked()
{
    reject();
}

// Deletes the entries and empties the list, so that no dangling pointer remains and a second call
// does nothing. Runs before each list read and in the destructor.
void UpdatePromptDlg::FreeAllVerList()
{
    qDeleteAll(m_entries);
    m_entries.clear();
}
