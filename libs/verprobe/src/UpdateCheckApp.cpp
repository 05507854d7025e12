// The library's application object: updater.ini, the checks, language and style sheet, and the
// start of other programs.
#include "UpdateCheckApp.h"

#include "OSHelp.h"
#include "UpdateFrontEnd.h"
#include "UpdateProgressDlg.h"
#include "UpdatePromptDlg.h"
#include "UtilsApi.h"
#include "VerInfoQuery.h"
#include "qtutils/QsseFileLoader.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QThread>
#include <QWidget>

#include <memory>

using ternvale::UtilsApi;

namespace {

// The object constructed last; not owned here.
UpdateCheckApp* currentApp = nullptr;

const char* const kVersionGroup = "UpdateVer";
const char* const kStateGroup = "UpdateState";
// Used when FontSize is missing, zero or not a number, since `toInt` gives 0 for each of these.
const int kDefaultFontSize = 12;
const char* const kDefaultFontName = "Microsoft YaHei";
const int kScriptTimeoutMs = 30000;
// Time for the closing main window to go before the program it hands over to starts.
std::atomic<unsigned long> g_handOverDelayMs{500};
std::atomic<bool> g_displayPauses{true};

// Each caller gets its own object, and its changes reach the file at the latest when that object
// is destroyed. The codec has to be set before the first value is read or written.
std::unique_ptr<QSettings> openSettings()
{
    auto settings = std::make_unique<QSettings>(UpdateCheckApp::GetUpdaterConfigFile(), QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

QString today()
{
    // Year, month and day with leading zeros sort as text in calendar order, which
    // `automaticCheckDue` relies on.
    return QDate::currentDate().toString("yyyy-MM-dd");
}

QString runnerProgram()
{
    return UtilsApi::getAppFolder() + "/Runner";
}

// -w"0x<pid>": the runner waits for this process to end.
QString waitArgument()
{
    // Process 4660 gives -w"0x1234"; the quotes are part of the argument itself.
    return QString("-w\"0x%1\"").arg(QString::number(QCoreApplication::applicationPid(), 16));
}

}  // namespace

// The constructing thread is recorded as the main one, so the object has to be created on the GUI
// thread. The settings are read once here; of this group only AutoCheck and LastDate are read
// afresh later.
UpdateCheckApp::UpdateCheckApp()
    : m_mainThreadId(QThread::currentThreadId())
{
    auto settings = openSettings();
    settings->beginGroup(kVersionGroup);
    m_appLabel = settings->value("Label").toString();
    m_appIcon = settings->value("Icon").toString();
    m_versionUrl = settings->value("VersionUrl").toString();
    m_localVer = settings->value("LocalVer").toString();
    m_uiLanguage = settings->value("UiLanguage").toString();
    m_styleSheet = settings->value("StyleSheet").toString();
    m_fontSize = settings->value("FontSize").toInt();
    m_fontName = settings->value("FontName").toString();
    if (m_fontSize == 0)
        m_fontSize = kDefaultFontSize;
    if (m_fontName.isEmpty())
        m_fontName = kDefaultFontName;
    m_appIcon = UtilsApi::getAbsoluteFilePath(m_appIcon);
    currentApp = this;
}

UpdateCheckApp::~UpdateCheckApp()
{
    // A newer object may have taken the place already, and its pointer must stay.
    if (currentApp == this)
        currentApp = nullptr;
}

UpdateCheckApp& UpdateCheckApp::instance()
{
    // Callers need a live object; the assertion checks this in debug builds only.
    Q_ASSERT(currentApp != nullptr);
    return *currentApp;
}

bool UpdateCheckApp::isConfigured() const
{
    return !m_localVer.isEmpty() && !m_versionUrl.isEmpty();
}

void UpdateCheckApp::PrepareUpdate(QWidget* parent, const wchar_t* language)
{
    m_mainWidget = parent;
    // Nothing here needs the server yet; the first check of the process only marks that the
    // latest-version query may now run on other threads.
    m_prepared = true;
    if (language != nullptr && language[0] != L'\0')
        m_uiLanguage = QString::fromWCharArray(language);
    // Runs after the caller's language is taken over, which may be an unsupported one, and before
    // the translation's file name is built from it.
    CheckUiLanguage();
    // Takes out the translator of an earlier call before it is reloaded. If the load fails, none
    // is installed and the texts appear as written in the source.
    QCoreApplication::removeTranslator(&m_translator);
    if (m_translator.load(QString(":/Resource/Language/verprobe_%1.qm").arg(m_uiLanguage)))
        QCoreApplication::installTranslator(&m_translator);
}

// Only the two exact names pass. Anything else, such as "en" or an empty value, is replaced by the
// choice made from the locale.
void UpdateCheckApp::CheckUiLanguage()
{
    if (m_uiLanguage == QLatin1String("en_US") || m_uiLanguage == QLatin1String("zh_CN"))
        return;
    m_uiLanguage = ternvale::OSHelp::isChineseOS() ? "zh_CN" : "en_US";
}

bool UpdateCheckApp::automaticCheckDue() const
{
    auto settings = openSettings();
    settings->beginGroup(kVersionGroup);
    // A missing AutoCheck counts as switched on.
    const int autoCheck = settings->value("AutoCheck", 1).toInt();
    const QString lastDate = settings->value("LastDate").toString();
    // A LastDate equal to today, or later, means no check; an empty one means a check is due.
    return autoCheck != 0 && (lastDate.isEmpty() || lastDate < today());
}

int UpdateCheckApp::CheckUpdate(int flags, QWidget* parent, const wchar_t* language)
{
    m_updateFlags = flags;
    PrepareUpdate(parent, language);
    if (!isConfigured())
        return 2;
    // Has to come before the bit tests: -1 has all bits set and would pass as both automatic and
    // non-modal.
    if (flags == -1)
        return resumeUpdate(parent);
    // Tested before the non-modal case, so flags 3 (1 + 2) creates no prompt on a day already
    // checked.
    if ((flags & 2) != 0 && !automaticCheckDue())
        return 0;
    if ((flags & 1) != 0) {
        // Shows itself once the server offers something and deletes itself when closed.
        auto* prompt = new UpdatePromptDlg(m_mainWidget, QString(), true);
        prompt->InitDialog(m_updateFlags);
        prompt->hide();
        return 1;
    }
    UpdatePromptDlg prompt(parent, QString(), false);
    // The dialog runs only if `InitDialog` succeeds; otherwise, as when the user declines, the
    // result is 0.
    return prompt.InitDialog(m_updateFlags) && UpdateFrontEnd::current().runDialog(prompt) == QDialog::Accepted ? 1 : 0;
}

int UpdateCheckApp::resumeUpdate(QWidget* parent)
{
    UPDATECONFIG config;
    // No saved update is not a failure: nothing was offered, so the result is 0.
    if (!GetUpdateConfig(config))
        return 0;
    // A resume that fails is never repeated.
    DeleteUpdateConfig();

    UpdateProgressDlg progress(parent);
    UPDATEPARAM& param = progress.GetUpdateParam();
    param.fileUrl = config.fileUrl;
    param.downloadedFile = config.downloadedFile;
    param.updateFlags = config.updateFlags | kRestartAfterInstall;
    param.removedFiles = config.removedFiles;
    param.scripts = config.scripts;
    param.version = config.version;
    param.sha256 = config.sha256;
    // Without a file from the earlier run both steps are needed; with one, only the installation
    // is left.
    progress.InitDialog(config.downloadedFile.isEmpty() ? kRunDownload | kRunInstall : kRunInstall);
    if (UpdateFrontEnd::current().runDialog(progress) != QDialog::Accepted)
        return -1;

    // The update itself is done by now, so a program that cannot be started below brings a warning
    // but leaves the result at 1.
    if (config.runProgram.isEmpty())
        return 1;
    QString program = config.runProgram;
    // "./tool" becomes "<application folder>/./tool" whatever the current directory is. Other
    // names are used as given if they exist, and are looked for in the application folder if not.
    if (program.startsWith('.') || !QFile::exists(program))
        program = QString("%1/%2").arg(UtilsApi::getAppFolder(), config.runProgram);
    if (!UtilsApi::runExe(program, QString())) {
        UpdateFrontEnd::current().showMessage(UpdateFrontEnd::Warning, m_mainWidget, tr("Prompt"),
                                              tr("Failed to execute the program: %1!").arg(program),
                                              QMessageBox::Ok, QMessageBox::NoButton);
    }
    return 1;
}

int UpdateCheckApp::UpdateToVer(QWidget* parent, const wchar_t* version, const wchar_t* language)
{
    PrepareUpdate(parent, language);
    if (!isConfigured())
        return 2;
    // A null version gives an empty target, the same value that `CheckUpdate` passes for its
    // prompts.
    const QString target = version != nullptr ? QString::fromWCharArray(version) : QString();
    UpdatePromptDlg prompt(parent, target, false);
    return prompt.InitDialog(0) && UpdateFrontEnd::current().runDialog(prompt) == QDialog::Accepted ? 1 : 0;
}

int UpdateCheckApp::GetLatestVer(wchar_t* buffer, int size)
{
    if (!m_prepared) {
        qDebug() << "You must first call CheckUpdate() or UpdateToVer() on the main thread!";
        return 0;
    }
    if (!isConfigured()) {
        qDebug() << "local verion is empty!";
        return 0;
    }
    if (buffer == nullptr || size < 1)
        return 0;
    QString name;
    if (!VerInfoQuery::GetLatestVerName(name)) {
        qDebug() << "failed to GetLatestVerName!";
        return 0;
    }
    // Counts whole code points, so where wchar_t has 32 bits a character outside the basic plane
    // fills one element and is not cut in half.
    const QVector<uint> codePoints = name.toUcs4();
    // Leaves room for the terminator: a name of 6 code points and a size of 5 give 4 characters
    // and the zero. A size of 1 gives just the zero.
    const int count = qMin(codePoints.size(), size - 1);
    for (int i = 0; i < count; ++i)
        buffer[i] = static_cast<wchar_t>(codePoints[i]);
    buffer[count] = L'\0';
    return 1;
}

QString UpdateCheckApp::LoadStyleSheet() const
{
    if (m_styleSheet.isEmpty())
        return QString();
    // A path that begins with a dot is taken from the application folder, not from the current
    // directory.
    const QString path = m_styleSheet.startsWith('.') ? UtilsApi::getAppFolder() + '/' + m_styleSheet : m_styleSheet;
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    Qsse::QsseFileLoader loader(info.absolutePath());
    QString text = loader.loadStyleSheet(info.fileName());
    const int size = m_fontSize != 0 ? m_fontSize : kDefaultFontSize;
    // One below the normal size, and one less again for every two points above 11: 12 gives 11, 14
    // gives 12, 20 gives 15. Division rounds towards zero, so 10 gives 9.
    const int smallSize = size - 1 - (size - 11) / 2;
    // The order of the replacements does not matter, as no placeholder is contained in another:
    // "$(SmallFontSize)" does not contain "$(FontSize)".
    text.replace("$(FontSize)", QString::number(size));
    text.replace("$(SmallFontSize)", QString::number(smallSize));
    text.replace("$(FontName)", m_fontName);
    qDebug() << text;
    return text;
}

// Also sets LastDate, so no automatic check is due for the rest of the day. The member is updated
// too because the constructor reads LocalVer only once.
void UpdateCheckApp::ChangeLocalVer(const QString& version)
{
    auto settings = openSettings();
    settings->beginGroup(kVersionGroup);
    settings->setValue("LastDate", today());
    settings->setValue("LocalVer", version);
    m_localVer = version;
}

bool UpdateCheckApp::GetUpdateConfig(UPDATECONFIG& config) const
{
    auto settings = openSettings();
    settings->beginGroup(kStateGroup);
    config.fileUrl = settings->value("FileUrl").toString();
    // FileUrl marks whether an update is saved at all; without it the other fields of `config`
    // stay as they were.
    if (config.fileUrl.isEmpty())
        return false;
    config.downloadedFile = settings->value("DownloadedFile").toString();
    config.updateFlags = settings->value("UpdateFlags").toInt();
    config.runProgram = settings->value("RunExe").toString();
    config.version = settings->value("Version").toString();
    config.sha256 = settings->value("Sha256").toString();
    // The count decides which keys are read: RemoveNum 2 reads Removed0 and Removed1. Empty
    // entries are dropped, so the list can be shorter than the count.
    const auto readList = [&settings](const char* countKey, const char* itemKey, QStringList& list) {
        const int count = settings->value(countKey).toInt();
        for (int i = 0; i < count; ++i) {
            const QString value = settings->value(QString::asprintf(itemKey, static_cast<unsigned>(i))).toString();
            if (!value.isEmpty())
                list.append(value);
        }
    };
    readList("RemoveNum", "Removed%u", config.removedFiles);
    readList("ScriptNum", "Script%u", config.scripts);
    return true;
}

void UpdateCheckApp::SetUpdateConfig(const UPDATECONFIG& config)
{
    auto settings = openSettings();
    settings->beginGroup(kStateGroup);
    settings->setValue("DownloadedFile", config.downloadedFile);
    settings->setValue("FileUrl", config.fileUrl);
    settings->setValue("UpdateFlags", config.updateFlags);
    settings->setValue("RunExe", config.runProgram);
    settings->setValue("Version", config.version);
    settings->setValue("Sha256", config.sha256);
    // Entries of a longer, earlier list can stay in the file; they do no harm because `readList`
    // stops at the new count.
    const auto writeList = [&settings](const char* countKey, const char* itemKey, const QStringList& list) {
        settings->setValue(countKey, list.size());
        for (int i = 0; i < list.size(); ++i)
            settings->setValue(QString::asprintf(itemKey, static_cast<unsigned>(i)), list[i]);
    };
    writeList("RemoveNum", "Removed%u", config.removedFiles);
    writeList("ScriptNum", "Script%u", config.scripts);
    // The group has to be left first, since the next key names its own group in full. Saving the
    // language lets the process that resumes the update start with the same one.
    settings->endGroup();
    settings->setValue(QString("%1/UiLanguage").arg(kVersionGroup), m_uiLanguage);
}

void UpdateCheckApp::DeleteUpdateConfig()
{
    auto settings = openSettings();
    settings->beginGroup(kStateGroup);
    // An empty key removes everything in the current group, so the saved update goes and the
    // UpdateVer settings stay.
    settings->remove("");
}

QString UpdateCheckApp::GetUpdaterConfigFile()
{
    // An older build kept the file beside the program: read once from there.
    const QString path = UtilsApi::getConfigFolder() + "/updater.ini";
    const QString old = UtilsApi::getAppFolder() + "/updater.ini";
    // Copies only while the configuration folder has no file of its own, so settings changed since
    // are not replaced by the old ones.
    if (!QFileInfo::exists(path) && QFileInfo(old).isFile())
        QFile::copy(old, path);
    return path;
}

bool UpdateCheckApp::RunExe(const QString& program, const QStringList& arguments)
{
    qDebug() << "RunExe: " << program << ", " << arguments;
    // Shared by the check before the window closes and by the start itself.
    const auto failed = [&program] {
        UpdateFrontEnd::current().showMessage(UpdateFrontEnd::Warning, nullptr, tr("Prompt"),
                                              tr("Failed to restart application '%1'!").arg(program),
                                              QMessageBox::Ok, QMessageBox::NoButton);
        return false;
    };
    // Closing the main window ends the application: first make sure there is something to start.
    const QFileInfo info(QFileInfo(program).absoluteFilePath());
    if (!info.isFile() || !info.isExecutable())
        return failed();
    QWidget* top = UtilsApi::getTopWidget();
    if (top != nullptr) {
        top->close();
        // A window still visible after `close` has refused to close, so the application goes on
        // and nothing is started. No message is shown for this.
        if (top->isWindow() && top->isVisible())
            return false;
    }
    const bool started = UtilsApi::runExe(program, arguments);
    if (!started)
        failed();
    // Blocks the calling thread after the start attempt, whether or not it succeeded, and only if
    // there was a window to close.
    if (top != nullptr)
        QThread::msleep(g_handOverDelayMs);
    return started;
}

void UpdateCheckApp::setHandOverDelay(unsigned long ms)
{
    g_handOverDelayMs = ms;
}

unsigned long UpdateCheckApp::handOverDelay()
{
    return g_handOverDelayMs;
}

void UpdateCheckApp::setDisplayPauses(bool on)
{
    g_displayPauses = on;
}

bool UpdateCheckApp::displayPauses()
{
    return g_displayPauses;
}

int UpdateCheckApp::displayPause(int ms)
{
    // Callers can pass their pause unconditionally; with pauses switched off it becomes 0.
    return g_displayPauses ? ms : 0;
}

bool UpdateCheckApp::RunRunner()
{
    return RunExe(runnerProgram(), {waitArgument()});
}

bool UpdateCheckApp::RestartApp(const QString& program, bool viaRunner)
{
    if (!viaRunner)
        return RunExe(program);
    // The program travels in quotes within a single argument, so blanks in its path do not split
    // it.
    return RunExe(runnerProgram(), {waitArgument(), QString("-r\"%1\"").arg(program)});
}

void UpdateCheckApp::ExecScript(const QString& commandLine)
{
    qDebug() << "ExecScript: " << commandLine;
    // The program is the text before the first blank; all after it is one argument.
    const int blank = commandLine.indexOf(' ');
    QString program = commandLine;
    QStringList arguments;
    // "setup.sh -a b" runs setup.sh with the one argument "-a b". With no blank, or one at the
    // very start, the whole line is taken as the program.
    if (blank > 0) {
        program = commandLine.left(blank);
        arguments.append(commandLine.mid(blank + 1));
    }
    QProcess process;
    process.start(program, arguments, QIODevice::ReadWrite);
    // Returns early if the script ends or could not be started; the exit code is not looked at. A
    // script still running after 30 seconds is killed when `process` is destroyed.
    process.waitForFinished(kScriptTimeoutMs);
}
