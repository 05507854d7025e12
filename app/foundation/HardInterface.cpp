// Host services of the operator panel build.
#include "HardInterface.h"

#include "appLog.h"

#include <QDateTime>
#include <QDir>

namespace {

// Answers most host requests with fixed results and does real work in two places: it logs a
// requested time and lists serial devices by filtering a folder's entries on their first three
// characters. It keeps no state between calls.
const int kPrefixLength = 3;

}  // namespace

// The three references are left untouched, so callers keep whatever they passed in.
int HardInterface::GetHostInfo(QString&, QString&, QString&)
{
    return 0;
}

int HardInterface::SetHostInfo(QString, QString, QString, bool)
{
    return 0;
}

int HardInterface::SetHostDHCP(bool, bool)
{
    return 0;
}

bool HardInterface::IsHostDHCP()
{
    return false;
}

void HardInterface::SetBrightness(int) {}

void HardInterface::setDateTime(quint64 secondsSinceEpoch)
{
    const QString text = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(secondsSinceEpoch))
                             .toLocalTime()
                             .toString("yyyy-MM-dd hh:mm:ss");
    ternvale::appLog(("set date time:" + text).toUtf8().constData());
}

void HardInterface::setSystemClockSync(bool) {}

void HardInterface::reboot_system() {}

void HardInterface::exit_system() {}

int HardInterface::GetSystemPorts(QVector<QString>& prefixes, QVector<QString>& names, const QString& folder)
{
    prefixes.clear();
    names.clear();
    // QDir::System is needed in the listing below because device nodes are not regular files.
    QDir dir(folder);
    if (!dir.exists() || !dir.isReadable())
        return 0;
    // The system's own order, not sorted.
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& name : entries) {
        if (name.size() < kPrefixLength)
            continue;
        // Keeps the name's own case: "ttyS0" gives "tty" and "TTY1" gives "TTY", while a
        // two-letter name was skipped above.
        const QString prefix = name.left(kPrefixLength);
        if (prefix.compare("tty", Qt::CaseInsensitive) == 0) {
            prefixes.append(prefix);
            names.append(name);
        }
    }
    return names.size();
}
