// Mounted file systems of the kernel's table "/proc/mounts".
#pragma once

#include <QList>
#include <QString>

class SysMountInfo {
public:
    struct MountsInfo {
        QString device;
        QString mountPoint;
        QString fsType;
        QString options;
    };

    explicit SysMountInfo(const QString& file = "/proc/mounts");

    // Reads the table afresh; an unreadable file leaves it empty.
    void Scan();
    // One line: exactly 6 blank-separated fields make a record, anything else is ignored.
    void Handler(const QString& line);
    // True when the table is not empty.
    bool GetMountInfos(QList<MountsInfo>& out);

    // Whether `folder` is a mount point of the last scan.
    bool isMountPoint(const QString& folder) const;

private:
    QString m_file;
    QList<MountsInfo> m_mounts;
};
