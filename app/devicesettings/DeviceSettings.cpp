/*
 * Runs the device settings dialog with its three pages: basic information with the versions,
 * switches for the accessories, and font and theme. An accessory switch is written at once to the
 * default record of parameter set 0, while display choices go to the UI cache and wait for a
 * restart. A worker thread asks for the newest software version, leaves it in a static text behind
 * a mutex and signals the dialog, which compares it with the version in updater.ini; a timer
 * watches that file for a change. The main window supplies a login check and access to its MarkSet
 * through two hooks, and until the login hook is set no accessory dialog opens.
 */
#include "DeviceSettings.h"

#include "axismark/AxisZDialog.h"
#include "axismark/ClampDialog.h"
#include "axismark/RollerDialog.h"
#include "axismark/WhirlHitDialog.h"
#include "devicestore/DisclaimerDialog.h"
#include "devicestore/firmwareVersion.h"
#include "foundation/CApp.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/CheckUpdateLib.h"
#include "foundation/IOEMObject.h"
#include "foundation/appFolders.h"
#include "foundation/iniConfig.h"
#include "foundation/styleClass.h"
#include "foundation/styleText.h"
#include "foundation/textUtils.h"
#include "foundation/themeResources.h"
#include "pen/MarkSet.h"
#include "ui_DeviceSettings.h"

#include "mark/markControl.h"
#include "qovlink/qovDev.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovParamMgr.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDebug>
#include <QListView>
#include <QSettings>
#include <QTextCodec>

#include <mutex>

namespace {

const char* const kDefaultFont = "Microsoft YaHei";
// Index into the five sizes offered by the dialog, 0 to 4; 2 is the middle one, "正常".
constexpr int kDefaultFontSizeIndex = 2;

// Guards latestVersionText, which the worker thread writes and the dialog's thread reads. As a
// function-local static it is created on first use, safely even if two threads arrive together.
std::mutex& latestVersionLock()
{
    static std::mutex lock;
    return lock;
}

QString& latestVersionText()
{
    static QString text;
    return text;
}

// Static, so the hooks outlast single dialogs and serve each later one. Both start out empty and
// are tested before they are called.
DeviceSettings::LoginJudge& loginJudgeHook()
{
    static DeviceSettings::LoginJudge hook;
    return hook;
}

DeviceSettings::MarkSetSource& markSetHook()
{
    static DeviceSettings::MarkSetSource hook;
    return hook;
}

QString readLocalVersion()
{
    QSettings settings(DeviceSettings::updaterIniPath(), QSettings::IniFormat);
    // Has to come before the first value is read: without a codec, Qt 5 reads ini files as
    // Latin-1.
    settings.setIniCodec(QTextCodec::codecForName("UTF-8"));
    // Until an updater has recorded what it installed, the installed version is the one this
    // program was built as.
    const QString recorded = settings.value(QStringLiteral("UpdateVer/LocalVer"), QString()).toString();
    return recorded.isEmpty() ? QString::fromLatin1(APP_PROJECT_VERSION) : recorded;
}

// Entry i of the theme list of app.ini: {id, display name}; fewer than two parts when the
// entry is not usable.
QStringList themeEntry(int i)
{
    // A missing entry is an empty string, which splits into one empty part and so falls under the
    // callers' test for fewer than two.
    return ternvale::AppIni_Get(QStringLiteral("Theme"), QStringLiteral("Theme%1").arg(i), QString()).split(QLatin1Char('|'));
}

int themeCount() { return ternvale::AppIni_GetI(QStringLiteral("UI"), QStringLiteral("ThemeNum"), 1); }

}  // namespace

// Runs outside the dialog's thread, so a slow answer does not hold up the window. The version is
// stored before the signal goes out, because onFinishEvent reads it from there; if none was
// obtained the text stays empty.
void DeviceSettingsWorkThread::run()
{
    QString version;
    ternvale::CheckUpdateLib::GetLatestVer(version);
    DeviceSettings::storeLatestVersion(version);
    emit finishEvent(0);
}

void DeviceSettings::setMainWindowHooks(LoginJudge loginJudge, MarkSetSource markSet)
{
    loginJudgeHook() = std::move(loginJudge);
    markSetHook() = std::move(markSet);
}

// Returns a copy made under the lock, so the caller can go on using it while the worker stores a
// new one.
QString DeviceSettings::latestVersion()
{
    std::lock_guard<std::mutex> lock(latestVersionLock());
    return latestVersionText();
}

void DeviceSettings::storeLatestVersion(const QString& version)
{
    std::lock_guard<std::mutex> lock(latestVersionLock());
    latestVersionText() = version;
}

QString DeviceSettings::updaterIniPath() { return ternvale::UserConfig_FilePath(QStringLiteral("updater.ini")); }

// setupUi connects the on_..._ slots by name, so filling the lists in init already triggers them.
// They return while m_initialised is false; it is set at the end, or merely opening the dialog
// would rewrite the cache and show the restart warning.
DeviceSettings::DeviceSettings(QWidget* parent)
    : CDialog(parent, CDialog::defaultWindowFlags(), QString()), ui(std::make_unique<Ui::DeviceSettings>())
{
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &DeviceSettings::onNotifyLanguage);
    ui->stackedWidget->setCurrentIndex(0);
    markNavigation(ui->BasicInformation_ptn);
    init();
    ui->versionCode_ptn_2->hide();
    ui->LaserType_lab->hide();
    ui->label_5->hide();
    // Opens on the accessory page: the click switches away from the first page set above and moves
    // the highlight with it.
    ui->ModeSettings_ptn->click();
    ui->labelWarnRestartApp->hide();
    ui->labelWarnRestartApp->setText(tr("You need to restart the program for modifications."));
    m_initialised = true;
    // The size is frozen a little later, with the event loop running, instead of at construction.
    // Passing this as context cancels the call if the dialog is gone by then.
    QTimer::singleShot(100, this, [this] { setFixedSize(size()); });
}

// The worker is not waited for. It has no parent, deletes itself when finished and writes only
// static data, and Qt drops its connection to a destroyed dialog.
DeviceSettings::~DeviceSettings() { m_versionTimer.stop(); }

void DeviceSettings::run(QWidget* parent)
{
    DeviceSettings dialog(parent);
    dialog.exec();
}

void DeviceSettings::init()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);

    slot_forceUpdate(QString(), QString());
    m_strLocalVer = readLocalVersion();
    ui->versionCode_ptn->hide();
    qDebug() << "m_strLocalVer:" << m_strLocalVer;
    ui->versionCode_lab_2->setText(m_strLocalVer);
    ui->versionCode_lab_3->setText(QStringLiteral("-.-.-"));
    // The queued connection makes onFinishEvent run in the dialog's thread, where widgets may be
    // touched.
    auto* worker = new DeviceSettingsWorkThread();
    connect(worker, &DeviceSettingsWorkThread::finishEvent, this, &DeviceSettings::onFinishEvent, Qt::QueuedConnection);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start(QThread::InheritPriority);

    ternvale::GetSupportFontSizeList();
    int fontSize = ternvale::UiCache_GetI(QStringLiteral("UI"), QStringLiteral("FontSize"), kDefaultFontSizeIndex);
    ui->cbbFontSize->setView(new QListView(ui->cbbFontSize));
    ui->cbbFontSize->addItems({tr("极小"), tr("小"), tr("正常"), tr("大"), tr("极大")});
    // The cache may hold any number; one outside 0 to 4 would leave the list without a selection.
    if (fontSize < 0 || fontSize > 4)
        fontSize = kDefaultFontSizeIndex;
    ui->cbbFontSize->setCurrentIndex(fontSize);

    const QString currentTheme = ternvale::UiCache_Get(QStringLiteral("UI"), QStringLiteral("CurrentTheme"), QString());
    ui->cbbTheme->setView(new QListView(ui->cbbTheme));
    int selected = 0;
    // i counts the entries of app.ini and shown the rows of the list, which differ once an entry
    // is skipped. With entry 1 unusable, theme 2 stands in row 1, and that is the row to select.
    for (int i = 0, shown = 0; i < themeCount(); ++i) {
        const QStringList entry = themeEntry(i);
        if (entry.size() < 2)
            continue;
        ui->cbbTheme->addItem(entry[1]);
        if (entry[0] == currentTheme)
            selected = shown;
        ++shown;
    }
    ui->cbbTheme->setCurrentIndex(ui->cbbTheme->count() > 0 ? selected : -1);

    const QString fontName = ternvale::UiCache_Get(QStringLiteral("UI"), QStringLiteral("FontName"), QString::fromLatin1(kDefaultFont));
    ui->cbbFontName->setCurrentFont(QFont(fontName));

    // The timer re-reads updater.ini every second, so a version recorded by the updater appears
    // while the dialog is open.
    connect(&m_versionTimer, &QTimer::timeout, this, &DeviceSettings::OnTimer);
    m_versionTimer.start(1000);

    initCards();
    // Undoes the override cursor set at the top; Qt keeps these on a stack, so the calls must pair
    // up. It has no context object, so it runs even if the dialog has been closed.
    QTimer::singleShot(100, [] { QApplication::restoreOverrideCursor(); });
}

void DeviceSettings::initCards()
{
    const QovTolmParam entry = QovParamMgr::instance()->getQovParam(0).tolmPars.getParam(QovTolmParamArray::kDefaultName);
    // The cards get their state before the signals are connected below, so that showing the stored
    // values cannot save them again.
    ui->widget_expansion->init(QStringLiteral("device_expansion.jpg"), tr("小车扩幅"), entry.IsRotMove, true);
    ui->widget_roller->init(QStringLiteral("device_rolle.jpg"), tr("滚轴"), entry.IsRoller, true);
    ui->widget_clamp->init(QStringLiteral("device_clamp.jpg"), tr("夹爪"), entry.IsClamp, true);
    ui->widget_radioDoor->init(QStringLiteral("device_door"), tr("安全门"), entry.IsradioDoor, false);
    ui->widget_axisZ->init(QString(), tr("Z轴"), entry.IsAxisZ, true);

    IOEMObject* oem = CApp::instance() != nullptr ? CApp::instance()->m_oemObject : nullptr;
    // Without an OEM object each query counts as "no", which hides four of the cards. The door
    // card depends on no capability and stays.
    auto capable = [oem](const char* name) { return oem != nullptr && oem->QueryCapacity(QString::fromLatin1(name)).toBool(); };
    ui->widget_expansion->setVisible(capable("ModeSupportROTMOVE"));
    ui->widget_roller->setVisible(capable("ModeSupportROLLER"));
    ui->widget_clamp->setVisible(capable("ModeSupportCLAMP"));
    ui->widget_axisZ->setVisible(capable("ModeSupportAxisZ"));

    connect(ui->widget_expansion, &AxisShowWidget::signal_CheckedChange, this, [](bool checked) { SavePara(checked, 1); });
    // The signal goes out before the value is saved, so a receiver connected directly still finds
    // the old setting in the parameter manager.
    connect(ui->widget_roller, &AxisShowWidget::signal_CheckedChange, this, [this](bool checked) {
        emit signal_whirlHitCheckedChange(checked);
        SavePara(checked, 2);
    });
    connect(ui->widget_clamp, &AxisShowWidget::signal_CheckedChange, this, [this](bool checked) {
        emit signal_whirlHitCheckedChange(checked);
        SavePara(checked, 3);
    });
    connect(ui->widget_radioDoor, &AxisShowWidget::signal_CheckedChange, this, [](bool checked) {
        qDebug() << "signal_CheckedChange" << (checked ? "true" : "false");
        SavePara(checked, 4);
    });
    connect(ui->widget_axisZ, &AxisShowWidget::signal_CheckedChange, this, [](bool checked) { SavePara(checked, 5); });
    connect(ui->widget_expansion, &AxisShowWidget::signal_setting_clicked, this, [this] { openAccessoryDialog(m_whirlHit); });
    connect(ui->widget_roller, &AxisShowWidget::signal_setting_clicked, this, [this] { openAccessoryDialog(m_roller); });
    connect(ui->widget_clamp, &AxisShowWidget::signal_setting_clicked, this, [this] { openAccessoryDialog(m_clamp); });
    connect(ui->widget_axisZ, &AxisShowWidget::signal_setting_clicked, this, [this] { openAccessoryDialog(m_axisZ); });
}

// Opens nothing unless the login hook is set and agrees. Each call builds a new dialog with this
// one as its parent, which destroys it in the end; last points to the newest.
template <class Dialog>
void DeviceSettings::openAccessoryDialog(Dialog*& last)
{
    const LoginJudge judge = loginJudgeHook();
    if (!judge || !judge())
        return;
    last = new Dialog(this);
    last->exec();
}

// Changes one flag by copying the set, altering its default entry and writing both back. The entry
// must go into the set before the set goes to the manager, since each is a copy. The codes 1 to 5
// are those passed by the connections in initCards.
void DeviceSettings::SavePara(bool flag, int code)
{
    QovParam set = QovParamMgr::instance()->getQovParam(0);
    QovTolmParam entry = set.tolmPars.getParam(QovTolmParamArray::kDefaultName);
    MarkSet* markSet = markSetHook() ? markSetHook()() : nullptr;
    switch (code) {
    case 1: entry.IsRotMove = flag; break;
    case 2: entry.IsRoller = flag; break;
    case 3: entry.IsClamp = flag; break;
    case 4: entry.IsradioDoor = flag; break;
    case 5:
        entry.IsAxisZ = flag;
        if (markSet != nullptr)
            markSet->borderWidth_show(flag);
        break;
    default: break;
    }
    set.tolmPars.setParam(entry);
    QovParamMgr::instance()->setQovParam(set, 0);
    // Refreshed only after the set has been stored, so anything it reads from the parameter
    // manager is current. Without a main window hook this step is left out.
    if (markSet != nullptr) {
        markSet->update_comboMark();
        markSet->setParamRange();
    }
}

void DeviceSettings::markNavigation(QWidget* pressed)
{
    // The casts give the list one element type; the buttons are compared as plain widgets. Exactly
    // the pressed button gets the checked style.
    for (QWidget* button : {static_cast<QWidget*>(ui->BasicInformation_ptn), static_cast<QWidget*>(ui->ModeSettings_ptn),
                            static_cast<QWidget*>(ui->btnDisplaySet)})
        ternvale::replaceStyleClass(button, button == pressed ? "groupitembuttoncheck" : "groupitembutton");
}

void DeviceSettings::on_BasicInformation_ptn_clicked()
{
    ui->stackedWidget->setCurrentIndex(0);
    markNavigation(ui->BasicInformation_ptn);
}

void DeviceSettings::on_ModeSettings_ptn_clicked()
{
    ui->stackedWidget->setCurrentIndex(1);
    markNavigation(ui->ModeSettings_ptn);
}

void DeviceSettings::on_btnDisplaySet_clicked()
{
    ui->stackedWidget->setCurrentIndex(2);
    markNavigation(ui->btnDisplaySet);
}

void DeviceSettings::showRestartWarning() { ui->labelWarnRestartApp->show(); }

void DeviceSettings::on_cbbFontSize_currentIndexChanged(int index)
{
    if (!m_initialised)
        return;
    ternvale::UiCache_Set(QStringLiteral("UI"), QStringLiteral("FontSize"), index);
    showRestartWarning();
}

void DeviceSettings::on_cbbTheme_currentIndexChanged(int index)
{
    // The index is -1 when the list has no selection, and no theme can be looked up then.
    if (!m_initialised || index < 0)
        return;
    // Searches by display name, because skipped entries make the row differ from the number in
    // app.ini. Of two themes with the same name the first would be taken.
    const QString name = ui->cbbTheme->itemText(index);
    for (int i = 0; i < themeCount(); ++i) {
        const QStringList entry = themeEntry(i);
        if (entry.size() < 2 || entry[1] != name)
            continue;
        // Stores the id, not the name shown; init looks for the id when it selects the current
        // theme, and the preview picture is named after it too.
        ternvale::UiCache_Set(QStringLiteral("UI"), QStringLiteral("CurrentTheme"), entry[0]);
        showRestartWarning();
        ui->label_ThemeDemoImage->setPixmap(QPixmap(ternvale::Theme_ImageFilePath(QStringLiteral("../../%1.png").arg(entry[0]))));
        return;
    }
}

void DeviceSettings::on_cbbFontName_currentFontChanged(const QFont& font)
{
    if (!m_initialised)
        return;
    ternvale::UiCache_Set(QStringLiteral("UI"), QStringLiteral("FontName"), font.family());
    showRestartWarning();
}

void DeviceSettings::on_pushButton_clicked()
{
    // indexOf gives -1 when the default size is not among the supported ones, and the middle size
    // is used instead. The choices are stored by the slots these calls set off, and only where a
    // value really changes.
    const int size = ternvale::GetSupportFontSizeList().indexOf(ternvale::GetDefaultFontSize());
    ui->cbbFontSize->setCurrentIndex(size < 0 ? kDefaultFontSizeIndex : size);
    ui->cbbTheme->setCurrentIndex(0);
    ui->cbbFontName->setCurrentFont(QFont(QString::fromLatin1(kDefaultFont)));
    showRestartWarning();
}

void DeviceSettings::on_pushButton_2_clicked() { accept(); }

void DeviceSettings::notifyLanguage()
{
    // retranslateUi puts back the texts of the form, so the warning set in code has to be set
    // again after it.
    ui->retranslateUi(this);
    ui->labelWarnRestartApp->setText(tr("You need to restart the program for modifications."));
}

void DeviceSettings::onNotifyLanguage() { notifyLanguage(); }

// ---- basic information ----

void DeviceSettings::slot_forceUpdate(QString, QString)
{
    const std::shared_ptr<QovDev> device = QovDevMgr::instance()->getCurrentDev();
    // A missing or invalid device leaves ctrl null, which clears the firmware version instead of
    // showing that of an earlier device.
    const auto ctrl = device && device->isValid() ? device->getMarkCtrl() : nullptr;
    if (ctrl) {
        const DevInfo info = ctrl->getDevInfo();
        // The identification text up to its first zero byte.
        ui->DeviceName_lab->setText(QString::fromLatin1(info.devId.c_str()));
        ui->LaserType_lab->clear();
        ui->versionCode_lab->setText(ternvale::firmwareVersionText(info));
    } else {
        ui->versionCode_lab->clear();
    }
}

// Called by the worker's signal and again by OnTimer, so it must be able to run repeatedly. Only
// event 0 is handled.
void DeviceSettings::onFinishEvent(int event)
{
    if (event != 0)
        return;
    qDebug() << "m_strLocalVer 2:" << m_strLocalVer;
    ui->versionCode_lab_2->setText(m_strLocalVer);
    const QString latest = latestVersion();
    if (!latest.isEmpty()) {
        // Zero or less means the installed version is the same as the newest or ahead of it, so
        // the button is greyed out.
        if (ternvale::CompareVersion(latest, m_strLocalVer) <= 0) {
            ui->versionCode_ptn->setText(tr("Currently the latest version"));
            ui->versionCode_ptn->setEnabled(false);
        } else {
            ui->versionCode_ptn->setText(tr("Software updates"));
            ui->versionCode_ptn->setEnabled(true);
            m_updateAvailable = true;
        }
        ui->versionCode_lab_3->setText(latest);
    } else {
        ui->versionCode_lab_3->setText(QStringLiteral("?.?.?"));
        ui->versionCode_ptn->hide();
    }
    // Makes the style evaluate its rules again for the button after its state has changed.
    ui->versionCode_ptn->style()->unpolish(ui->versionCode_ptn);
    ui->versionCode_ptn->style()->polish(ui->versionCode_ptn);
}

void DeviceSettings::OnTimer()
{
    const QString local = readLocalVersion();
    if (local == m_strLocalVer)
        return;
    // Only the first change is followed: the watch ends here and the comparison is repeated with
    // the new local version.
    m_versionTimer.stop();
    m_strLocalVer = local;
    onFinishEvent(0);
}

void DeviceSettings::on_FreeMode_rtn_clicked()
{
    bool freeMode = false;
    // Switching on needs the disclaimer to be accepted; switching off asks nothing, as freeMode is
    // still false then.
    if (!m_freeMode)
        freeMode = DisclaimerDialog::instance()->exec() == QDialog::Accepted;
    m_freeMode = freeMode;
    // The click may already have toggled the button, so its state is set back to the decision, for
    // instance after a refused disclaimer.
    ui->FreeMode_rtn->setChecked(m_freeMode);
}

void DeviceSettings::on_versionCode_ptn_clicked()
{
    if (!m_updateAvailable)
        return;
    // The update check takes locale names, so the program's "tr_chs" becomes zh_CN; every other
    // language gets en_US.
    const QString language =
        CUiPropertyObj::getCurrentLanguage() == QLatin1String("tr_chs") ? QStringLiteral("zh_CN") : QStringLiteral("en_US");
    ternvale::CheckUpdateLib::CheckUpdate(16, this, language);
}

void DeviceSettings::on_versionCode_ptn_2_clicked()
{
    // Firmware is not downloaded from this dialog: the gate is never opened.
    if (!m_firmwareDownload)
        return;
}
