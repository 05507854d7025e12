// Reader of the kernel's block device table.
#include "SysDiskStatsInfo.h"

#include <QFile>
#include <QRegExp>
#include <QStringList>

namespace {

// Lines are read into a buffer of this size; longer ones are taken in pieces, as by the kernel
// table's other readers.
constexpr qint64 kLineBuffer = 2048;
// Columns: major, minor, name, reads completed, reads merged, sectors read, time reading,
// writes completed, ...
constexpr int kMinFields = 8;
constexpr int kWritesCompletedColumn = 7;

}  // namespace

SysDiskStatsInfo::SysDiskStatsInfo(const QString& file) : m_file(file) {}

void SysDiskStatsInfo::Scan()
{
    m_stats.clear();
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd())
        Handler(QString::fromUtf8(file.readLine(kLineBuffer)));
}

void SysDiskStatsInfo::Handler(const QString& line)
{
    const QStringList fields = line.split(QRegExp("\\s+"), Qt::SkipEmptyParts);
    if (fields.size() < kMinFields)
        return;
    DiskStats stats;
    stats.major = fields[0].toInt();
    stats.minor = fields[1].toInt();
    stats.name = fields[2];
    stats.readsCompleted = fields[3].toLongLong();
    stats.writesCompleted = fields[kWritesCompletedColumn].toLongLong();
    m_stats[stats.major].append(stats);
}

bool SysDiskStatsInfo::GetDiskStats(int major, QList<DiskStats>& out)
{
    out = m_stats[major];
    return !out.isEmpty();
}

bool SysDiskStatsInfo::GetDiskStats(QList<DiskStats>& out)
{
    out.clear();
    for (const QList<DiskStats>& records : qAsConst(m_stats))
        out += records;
    return !out.isEmpty();
}
