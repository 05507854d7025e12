// The status strip: counters, timed messages, pointer position and link state.
#include "StatusDock.h"

#include "LoginDialog.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/CApp.h"
#include "foundation/MesObject.h"
#include "foundation/Translate.h"
#include "foundation/themeResources.h"
#include "ui_StatusDock.h"
#include "widgets/WaitingDialog.h"
#include "widgets/Worker.h"

#include "mark/markControl.h"
#include "qovlink/qovDevMgr.h"
#include "qovlink/qovFindDev.h"
#include "qovlink/qovParamMgr.h"

#include <QIntValidator>

#include <algorithm>
#include <mutex>

namespace {

// Feeds the strip's fields from SDK, canvas and application events, and writes the marking count
// and the counter reset back to the SDK. A counter event runs through readCounters, which asks an
// installed source or else the current device, and ends in the part and time fields. Posted
// messages wait in m_messages; setMsg, removeMsg and the timer all meet in on_msg_timeout, which
// shows the front one and then drops or rotates it. The counter source is one per process, shared
// between docks, and is touched only under the mutex below.
std::mutex& counterSourceLock()
{
    static std::mutex lock;
    return lock;
}

// Hands out a bare reference to the shared source, so a caller must hold counterSourceLock() for
// as long as it uses it.
StatusDock::CounterSource& counterSource()
{
    static StatusDock::CounterSource source;
    return source;
}

// The current controller's counters; the SDK keeps the elapsed time in milliseconds.
bool readDeviceCounters(int& parts, uint64_t& micros)
{
    // The shared pointer keeps the device alive through the read, even if it leaves the registry
    // meanwhile. On false the two outputs are left untouched.
    const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev();
    if (!dev || !dev->getMarkCtrl())
        return false;
    const MarkStateData data = dev->getMarkCtrl()->getMarkStateData();
    parts = data.totalCount;
    // Widened before multiplying, so the product is computed in 64 bits: 1500 ms gives 1500000.
    // Anything not above zero becomes 0 instead of wrapping to a huge unsigned value.
    micros = data.elapsedTime > 0 ? uint64_t(data.elapsedTime) * 1000u : 0u;
    return true;
}

bool readCounters(int& parts, uint64_t& micros)
{
    StatusDock::CounterSource source;
    {
        // The source is copied under the lock and called after it is released: a slow source then
        // holds nobody up, and one that calls setCounterSource does not lock the mutex twice.
        std::lock_guard<std::mutex> guard(counterSourceLock());
        source = counterSource();
    }
    return source ? source(parts, micros) : readDeviceCounters(parts, micros);
}

}  // namespace

StatusDock::StatusDock(QWidget* parent)
    : CWidget(parent, Qt::WindowFlags(), QString()), ui(std::make_unique<Ui::StatusDock>())
{
    // Queued connections store their arguments by registered type, so this has to come before the
    // connections below.
    qRegisterMetaType<DevPar>("DevPar");
    qRegisterMetaType<MarkDataType>("MarkDataType");
    ui->setupUi(this);
    setupStyleSheet();
    setupLanguage();
    if (CApp::instance() != nullptr)
        connect(CApp::instance(), &CApp::signalLanguageChanage, this, &StatusDock::onNotifyLanguage);
    ui->widget->hide();
    ui->edit_Count->setValidator(new QIntValidator(1, 999, this));
    showCurrentUser();
    setWidgetMinimumWidth(ui->widget_msg, 200);
    setWidgetMinimumWidth(ui->label_position, 100);
    // The widest position the work area allows stays readable whatever the screen.
    ui->label_position->setMinimumWidth(std::max(ui->label_position->minimumWidth(),
                                                 ui->label_position->fontMetrics().horizontalAdvance("(-5000.000,-5000.000)")));

    if (CApp::instance() != nullptr) {
        if (MesObject* events = CApp::instance()->m_mesObject) {
            connect(events, &MesObject::signal_devMarkDataChanged, this, &StatusDock::slot_devMarkDataChanged);
            // Queued, so the slot runs from the event loop of the dock's thread and not inside the
            // emitter's call.
            connect(events, &MesObject::signal_devLink, this, &StatusDock::on_devLink, Qt::QueuedConnection);
        }
    }
    connect(DrawToolInteractive::instance(), &DrawToolInteractive::signal_mousePositionChanged, this,
            &StatusDock::on_mousePositionChanged);
    connect(&m_msgTimer, &QTimer::timeout, this, &StatusDock::on_msg_timeout);

    // Setting the text from code does not emit editingFinished, so the stored count is shown here
    // without being written back.
    ui->edit_Count->setText(QString::number(QovParamMgr::instance()->getQovParam(0).ctrlData.markCount));
    applyTexts();
    setDeviceStatus(false, QString());
    ternvale::setScaledContent(ui->btn_login, ternvale::Theme_ImageFilePath("login.png"));
}

// Defined here because the header only forward-declares Ui::StatusDock, and the unique_ptr needs
// the complete type to delete it.
StatusDock::~StatusDock() = default;

void StatusDock::setCounterSource(CounterSource source)
{
    std::lock_guard<std::mutex> guard(counterSourceLock());
    counterSource() = std::move(source);
}

// A duration, not a time of day: a job of more than a day keeps counting its hours, and the
// count is 64 bits wide so that long jobs never wrap.
QString StatusDock::formatJobTime(uint64_t micros)
{
    // Parts of a millisecond are cut off, and only the last field is padded: 90061234000
    // microseconds are 90061234 ms, shown as "25:1:1:234".
    const uint64_t ms = micros / 1000u;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(ms / 3600000u)
        .arg(ms / 60000u % 60u)
        .arg(ms / 1000u % 60u)
        .arg(ms % 1000u, 3, 10, QLatin1Char('0'));
}

void StatusDock::setDeviceStatus(bool linked, QString info)
{
    // State and info are kept untranslated so that notifyLanguage can compose the line again in
    // the new language.
    m_linked = linked;
    m_linkInfo = info;
    ui->label_connect->setText(QStringLiteral("%1 %2").arg(info, linked ? tr("Device is Linked") : tr("Device not Linked")));
}

void StatusDock::setMsg(QString text, unsigned int key, MsgType type, bool rotating)
{
    // A waiting message with this key is replaced in place and keeps its turn. One that does not
    // rotate leaves the list as soon as it is shown, so posting its key again appends a new entry.
    auto found = std::find_if(m_messages.begin(), m_messages.end(), [key](const Message& m) { return m.key == key; });
    // A message under key 0 never rotates.
    const bool keepsTurns = key != 0 && rotating;
    if (found != m_messages.end()) {
        found->type = type;
        found->text = text;
        found->rotating = keepsTurns;
    } else {
        m_messages.push_back({type, text, keepsTurns, key});
    }
    // Restarting the timer gives whatever is shown now a full period. That is the front message,
    // not always the new one: with a rotating A waiting, posting a one-time B shows A, leaves [B,
    // A], and B follows 3 seconds later.
    m_msgTimer.start(kMessagePeriodMs);
    on_msg_timeout();
}

void StatusDock::removeMsg(unsigned int key)
{
    auto found = std::find_if(m_messages.begin(), m_messages.end(), [key](const Message& m) { return m.key == key; });
    if (found == m_messages.end())
        return;
    m_messages.erase(found);
    // Moves the line on at once, and clears it when the list is now empty. The timer is not
    // restarted, so the next message may stay for less than a full period.
    on_msg_timeout();
}

void StatusDock::on_msg_timeout()
{
    if (m_messages.empty()) {
        // With nothing left to show the timer rests until setMsg starts it again.
        m_msgTimer.stop();
        ui->label_msg->clear();
        return;
    }
    // A copy, because the erase or rotate below changes the element at the front. A one-time
    // message is dropped from the list here, yet its text stays on the line until the next turn.
    const Message first = m_messages.front();
    ui->label_msg->setText(first.text);
    if (!first.rotating)
        m_messages.erase(m_messages.begin());
    else if (m_messages.size() > 1)
        std::rotate(m_messages.begin(), m_messages.begin() + 1, m_messages.end());
}

// SingleDeviceFinderManage::on_devLink hears the same signal and sets the same search flags, so a
// change to the rule belongs in both places.
void StatusDock::on_devLink(DevPar devPar, bool bOk)
{
    QString info;
    QovFindDev* finder = QovFindDev::instance();
    if (bOk) {
        info = devPar.commType == COMM_USB ? QStringLiteral("USB") : QString::fromStdString(devPar.ip);
        finder->setNeedFind(false);
    } else {
        finder->setNeedFind(true);
        finder->setNeedClear(true);
    }
    setDeviceStatus(bOk, info);
}

// Attach handling is the device finder's; this slot stays for callers that connect it.
void StatusDock::on_attachDetach(DevPar devPar, bool attach)
{
    if (attach) {
        Worker<unsigned int, StatusDock*, DevPar> job(&StatusDock::openDevice, this, devPar);
        WaitingDialog::show(&job, tr("Devices detected, initializing... "), WaitingDialog::WaitingTitle(), nullptr);
        if (job.result() != 0)
            setMsg(Translate::qovErrorString(int(job.result())), job.result(), MsgError, false);
        return;
    }
    QovDevMgr* registry = QovDevMgr::instance();
    const std::shared_ptr<QovDev> dev = registry->getDev(devPar);
    // The null test matters: with no current device and an unknown card both pointers are null and
    // would compare equal.
    if (dev && dev == registry->getCurrentDev())
        registry->removeDev(dev);
}

unsigned int StatusDock::openDevice(StatusDock*, DevPar)
{
    return 0;
}

void StatusDock::slot_devMarkDataChanged(DevPar, MarkDataType type)
{
    if (type != kMarkDataCounters)
        return;
    // Zeroed again on failure, since a source may have written to them before returning false.
    int parts = 0;
    uint64_t micros = 0;
    if (!readCounters(parts, micros)) {
        parts = 0;
        micros = 0;
    }
    ui->edit_Part->setText(QString::number(parts));
    ui->edit_Time->setText(formatJobTime(micros));
}

void StatusDock::on_btn_Reset_clicked()
{
    // The fields go to zero at once, without waiting for the controller to report, and also when
    // no controller is present.
    ui->edit_Part->setText(QStringLiteral("0"));
    ui->edit_Time->setText(formatJobTime(0));
    if (const std::shared_ptr<QovDev> dev = QovDevMgr::instance()->getCurrentDev()) {
        if (dev->getMarkCtrl())
            dev->getMarkCtrl()->resetCount(0);
    }
}

// Connected by its name when setupUi runs, so renaming the slot or the field breaks the link
// without a compile error.
void StatusDock::on_edit_Count_editingFinished()
{
    bool ok = false;
    int count = ui->edit_Count->text().toInt(&ok, 10);
    // Empty or unreadable text and values below 1 fall back to 1, in the field as well as in the
    // parameters; the upper limit comes from the validator alone.
    if (!ok || count < 1) {
        count = 1;
        const QSignalBlocker quiet(ui->edit_Count);
        ui->edit_Count->setText(QStringLiteral("1"));
    }
    QovParamMgr* params = QovParamMgr::instance();
    // The whole parameter set is read, changed in one value and written back, so the other
    // settings survive.
    QovParam set = params->getQovParam(0);
    set.ctrlData.markCount = uint32_t(count);
    params->setQovParam(set, 0);
}

void StatusDock::on_mousePositionChanged(QPointF pos)
{
    ui->label_position->setText(QStringLiteral("(%1,%2)").arg(pos.x(), 0, 'f', 3).arg(pos.y(), 0, 'f', 3));
}

void StatusDock::on_btn_login_clicked()
{
    LoginDialog dialog(nullptr);
    dialog.exec();
    // Read again however the dialog was closed, as the user may have changed.
    showCurrentUser();
}

void StatusDock::showCurrentUser()
{
    ui->label_user->setText(Translate::userString(CUiPropertyObj::getCurrentUser()));
}

void StatusDock::applyTexts()
{
    // This puts the form's own texts back, so the adjustments below must follow it.
    ui->retranslateUi(this);
    ui->edit_Part->setInputMask(QString());
    ui->edit_Count->setInputMask(QString());
    ui->btn_login->setText(QString());
    ui->edit_Time->setText(QStringLiteral("00:00:00"));
}

void StatusDock::notifyLanguage()
{
    applyTexts();
    // Has to come after applyTexts, which may overwrite the labels with the form's texts.
    setDeviceStatus(m_linked, m_linkInfo);
    showCurrentUser();
}

void StatusDock::onNotifyLanguage()
{
    notifyLanguage();
}
