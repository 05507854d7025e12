// Services of the host machine that the settings pages of an embedded operator panel ask for:
// network address, brightness, date and time, serial ports, restart and shut-down. On this
// host only the serial-port list acts; the date and time is logged, not set, and the other
// services do nothing and report that nothing was done.
#pragma once

#include <QString>
#include <QVector>

class HardInterface {
public:
    virtual ~HardInterface() = default;

    // Network settings: nothing is read or changed; all return 0.
    static int GetHostInfo(QString& ip, QString& mask, QString& gateway);
    static int SetHostInfo(QString ip, QString mask, QString gateway, bool persist);
    static int SetHostDHCP(bool on, bool persist);
    static bool IsHostDHCP();

    static void SetBrightness(int level);
    // Logs "set date time:" and the local time; the system clock is not changed.
    static void setDateTime(quint64 secondsSinceEpoch);
    static void setSystemClockSync(bool on);
    static void reboot_system();
    static void exit_system();

    // Serial devices of `folder`: every entry whose name starts with "tty" in any case, with
    // those three characters in `prefixes` and the whole name in `names`, in listing order.
    // Both are emptied first; returns their length, 0 when the folder cannot be read.
    static int GetSystemPorts(QVector<QString>& prefixes, QVector<QString>& names, const QString& folder = "/dev");
};
