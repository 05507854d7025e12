// The SDK event sink: each callback emits its signal with copies of the arguments, so nothing
// refers to SDK memory once the callback has returned.
#include "MesObject.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <mutex>

namespace {

MesObject::OperatorDialogs s_dialogs;

// Texts of the SDK arrive as UTF-8; a null pointer is an empty text.
QString fromSdkText(const char* text)
{
    return text == nullptr ? QString() : QString::fromUtf8(text);
}

QString ruleText(const char* source)
{
    return QCoreApplication::translate("QObject", source);
}

}  // namespace

MesObject::MesObject(QObject* parent)
    : QObject(parent)
{
}

template <class Emit>
void MesObject::deliver(Emit emitSignal)
{
    // Emitted on this object's own thread only: a receiver (a progress window, a dialog) may be
    // destroyed on the GUI thread at any moment, which is safe only while no other thread is
    // delivering to it. Events keep their order through the one queue.
    if (QThread::currentThread() == thread())
        emitSignal();
    else
        QMetaObject::invokeMethod(this, std::move(emitSignal), Qt::QueuedConnection);
}

void MesObject::setOperatorDialogs(OperatorDialogs dialogs)
{
    s_dialogs = std::move(dialogs);
}

void MesObject::registerMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<DevPar>("DevPar");
        qRegisterMetaType<MarkState>("MarkState");
        qRegisterMetaType<int32_t>("int32_t");
        qRegisterMetaType<uint32_t>("uint32_t");
        qRegisterMetaType<MarkDataType>("MarkDataType");
        qRegisterMetaType<CommType>("CommType");
        qRegisterMetaType<KeyboardDataParam>("KeyboardDataParam");
        qRegisterMetaType<DatabaseCBDataParam>("DatabaseCBDataParam");
        qRegisterMetaType<QovDocPtr>("QovDocPtr");
        qRegisterMetaType<ShapeList>("ShapeList");
        // The signals declare uint64_t, which is this platform's own 64-bit type: registering
        // the name for that exact type keeps the queued copy the same type as the argument.
        qRegisterMetaType<uint64_t>("uint64_t");
    });
}

void MesObject::devLink(const DevPar& dev, bool linked)
{
    if (!linked) {
        // A card that comes back reports its door afresh.
        std::lock_guard<std::mutex> lock(m_doorMutex);
        m_doors.erase(std::remove_if(m_doors.begin(), m_doors.end(),
                                     [&](const DoorSeen& seen) { return seen.card.isSame(dev); }),
                      m_doors.end());
    }
    deliver([=] { emit signal_devLink(dev, linked); });
}

void MesObject::gpio_changed(const DevPar& dev, int which, unsigned long long bits)
{
    deliver([=] { emit signal_gpio_changed(dev, which, bits); });
}

void MesObject::laserio_changed(const DevPar& dev, unsigned long long bits)
{
    deliver([=] { emit signal_laserio_changed(dev, bits); });
}

void MesObject::devMarkstate(const DevPar& dev, MarkState newState, MarkState oldState, const char* text)
{
    const QString message = fromSdkText(text);
    deliver([=] { emit signal_devMarkState(dev, newState, oldState, message); });
}

void MesObject::devMarkstateMulit(const DevPar& dev, MarkState newState, MarkState oldState, const char* text)
{
    const QString message = fromSdkText(text);
    deliver([=] { emit signal_devMarkstateMulit(dev, newState, oldState, message); });
}

void MesObject::devMarkError(const DevPar& dev, int code, const char* text)
{
    const QString message = fromSdkText(text);
    deliver([=] { emit signal_devMarkError(dev, code, message); });
}

void MesObject::devMarkDataChanged(const DevPar& dev, MarkDataType type)
{
    deliver([=] { emit signal_devMarkDataChanged(dev, type); });
}

void MesObject::devMsg(const DevPar& dev, int code, const char* name, const char* text)
{
    const QString message = fromSdkText(name);
    const QString param = fromSdkText(text);
    deliver([=] { emit signal_devMsg(dev, code, message, param); });
}

void MesObject::devAttach(const DevPar& dev)
{
    deliver([=] { emit signal_devAttachDetach(dev, true); });
}

void MesObject::devDetach(const DevPar& dev)
{
    deliver([=] { emit signal_devAttachDetach(dev, false); });
}

void MesObject::doorStatus(const DevPar& dev, int open)
{
    const bool isOpen = open != 0;
    {
        std::lock_guard<std::mutex> lock(m_doorMutex);
        auto seen = std::find_if(m_doors.begin(), m_doors.end(),
                                 [&](const DoorSeen& door) { return door.card.isSame(dev); });
        if (seen != m_doors.end() && seen->open == isOpen)
            return;
        if (seen != m_doors.end())
            seen->open = isOpen;
        else
            m_doors.push_back({dev, isOpen});
    }
    deliver([=] { emit signal_devDoorStatus(dev, isOpen); });
}

void MesObject::focusStatus(const DevPar& dev, int state)
{
    deliver([=] { emit signal_devFocusStatus(dev, state != 0); });
}

void MesObject::flameStatus(const DevPar& dev, int state)
{
    deliver([=] { emit signal_devFlameStatus(dev, state != 0); });
}

void MesObject::fcousFailStatus(const DevPar& dev, int state)
{
    deliver([=] { emit signal_devFcousFailStatus(dev, state != 0); });
}

void MesObject::docShapeChanged(std::shared_ptr<QovDoc> doc, ShapeList shapes)
{
    deliver([=] { emit signal_docShapeChanged(doc, shapes); });
}

void MesObject::docSelectedShapeChanged(std::shared_ptr<QovDoc> doc)
{
    deliver([=] { emit signal_selectedShapeChanged(doc); });
}

QString MesObject::keyboardEntryProblem(const KeyboardDataParam& param, const QString& entry)
{
    if (param.bFix && entry.length() != static_cast<int>(param.iTxtNum)) {
        return QString("%1=%2").arg(ruleText("The length of the input character must be equal to"))
            .arg(param.iTxtNum);
    }
    if (!param.bMinValue && !param.bMaxValue)
        return QString();

    // Parsed in 64 bits: the bounds are 64-bit, and an integer within them must not be refused
    // as "not an integer" for being wider than 32 bits.
    bool ok = false;
    const qlonglong number = entry.toLongLong(&ok, 10);
    if (!ok)
        return QString("%1").arg(ruleText("The input character must be an integer"));
    // A negative number lies below every minimum and above no maximum.
    const bool negative = number < 0;
    const auto magnitude = static_cast<unsigned long long>(number);
    if (param.bMinValue && (negative || magnitude < param.ulMinValue)) {
        return QString("%1%2").arg(ruleText("Integer must be greater than or equal to"))
            .arg(static_cast<qulonglong>(param.ulMinValue));
    }
    if (param.bMaxValue && !negative && magnitude > param.ulMaxValue) {
        return QString("%1%2").arg(ruleText("Integer must be less than or equal to"))
            .arg(static_cast<qulonglong>(param.ulMaxValue));
    }
    return QString();
}

bool MesObject::getUserInput(const KeyboardDataParam& param, std::wstring& text)
{
    if (!s_dialogs.askText)
        return false;
    const QString title = tr("Keyboard input");
    const QString hint = QString::fromStdString(param.strTip);
    for (;;) {
        QString entry;
        if (!s_dialogs.askText(title, hint, entry))
            return false;
        const QString problem = keyboardEntryProblem(param, entry);
        if (problem.isEmpty()) {
            text = entry.toStdWString();
            return true;
        }
        if (s_dialogs.showNotice)
            s_dialogs.showNotice(problem);
    }
}

bool MesObject::getDatabaseInput(const DatabaseCBDataParam&, std::wstring&)
{
    return false;
}
