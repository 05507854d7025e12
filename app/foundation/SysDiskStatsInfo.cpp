// Reader of the kernel's block device table.
#include "SysDiskStatsInfo.h"

#include "kernelTable.h"

namespace {

// Lines are read into a buffer of this size; longer ones are taken in pieces.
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
    ternvale::ReadKernelTable(m_file, kLineBuffer, [this](const QString& line) { Handler(line); });
}

void SysDiskStatsInfo::Handler(const QString& line)
{
    const QStringList fields = ternvale::SplitKernelFields(line);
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
