// Reader of the kernel's mount table.
#include "SysMountInfo.h"

#include "kernelTable.h"

#include <QDir>

namespace {

constexpr qint64 kLineBuffer = 1024;
// device, mount point, type, options, dump, pass.
constexpr int kFields = 6;

// The table writes blanks, tabs, line feeds and backslashes in paths as three-digit octal
// escapes ("\040").
QString unescapeOctal(const QString& text)
{
    QString result;
    for (int i = 0; i < text.size(); ++i) {
        bool ok = false;
        const int code = text[i] == '\\' && i + 3 < text.size() ? text.mid(i + 1, 3).toInt(&ok, 8) : 0;
        if (ok) {
            result += QChar(code);
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

}  // namespace

SysMountInfo::SysMountInfo(const QString& file) : m_file(file) {}

void SysMountInfo::Scan()
{
    m_mounts.clear();
    ternvale::ReadKernelTable(m_file, kLineBuffer, [this](const QString& line) { Handler(line); });
}

void SysMountInfo::Handler(const QString& line)
{
    const QStringList fields = ternvale::SplitKernelFields(line);
    if (fields.size() != kFields)
        return;
    m_mounts.append({fields[0], fields[1], fields[2], fields[3]});
}

bool SysMountInfo::GetMountInfos(QList<MountsInfo>& out)
{
    out = m_mounts;
    return !out.isEmpty();
}

bool SysMountInfo::isMountPoint(const QString& folder) const
{
    const QString wanted = QDir::cleanPath(folder);
    for (const MountsInfo& mount : m_mounts) {
        if (QDir::cleanPath(unescapeOctal(mount.mountPoint)) == wanted)
            return true;
    }
    return false;
}
