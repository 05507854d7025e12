// Block devices of the kernel's table "/proc/diskstats", grouped by major device number.
#pragma once

#include <QList>
#include <QMap>
#include <QString>

class SysDiskStatsInfo {
public:
    struct DiskStats {
        int major = 0;
        int minor = 0;
        QString name;  // such as sdb or sdb1
        qint64 readsCompleted = 0;
        qint64 writesCompleted = 0;
    };

    explicit SysDiskStatsInfo(const QString& file = "/proc/diskstats");

    // Reads the table afresh; an unreadable file leaves it empty.
    void Scan();
    // One line: at least 8 blank-separated fields make a record, anything else is ignored.
    void Handler(const QString& line);

    // The records of one major number, in file order; true when there is at least one.
    bool GetDiskStats(int major, QList<DiskStats>& out);
    // All records, by ascending major number and in file order within one.
    bool GetDiskStats(QList<DiskStats>& out);

private:
    QString m_file;
    QMap<int, QList<DiskStats>> m_stats;
};
