// The update server's version list and the information file of each version.
#include "VerInfoQuery.h"

#include "HttpUtils.h"
#include "UpdateCheckApp.h"
#include "UpdateGuard.h"
#include "UtilsApi.h"
#include "qtutils/versionName.h"

#include <vector>

namespace {

using ternvale::UtilsApi;

// Only the space and the tab count as blank, so other white space, a no-break space for example,
// stays part of a key, a value or a name.
bool isBlank(QChar c)
{
    return c == ' ' || c == '\t';
}

// Cuts from both ends and keeps blanks inside: "  a b " has begin 2 and end 5 and gives "a b". The
// second loop stops at begin, so a text of blanks alone gives an empty string.
QString stripBlanks(const QString& text)
{
    int begin = 0;
    int end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString stripLeadingBlanks(const QString& text)
{
    int begin = 0;
    while (begin < text.size() && isBlank(text[begin]))
        ++begin;
    return text.mid(begin);
}

QString stripTrailingBlanks(const QString& text)
{
    int end = text.size();
    while (end > 0 && isBlank(text[end - 1]))
        --end;
    return text.left(end);
}

// Like atoi: optional sign and the digits that follow; anything else reads as 0.
int leadingInteger(const QString& text)
{
    int i = 0;
    bool negative = false;
    // The sign is stepped over whichever it is, and only "-" sets the flag: "-1" gives -1, "+1"
    // gives 1, a lone "-" gives 0.
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    long long value = 0;
    while (i < text.size() && text[i].isDigit() && value < 1000000000)
        value = value * 10 + text[i++].digitValue();
    return static_cast<int>(negative ? -value : value);
}

// Both files come as text with any line ends; the parsers cut a zero-terminated wide copy.
std::vector<wchar_t> wideLines(QString& text)
{
    // The pair must go first: with single CRs replaced before it, each CR LF would turn into two
    // line ends and the log would gain empty lines.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    // toWCharArray writes no terminator. The buffer starts filled with zeros and has one element
    // more than the text, so the tokenizer finds its end even when surrogate pairs shrink to one
    // wide character each.
    std::vector<wchar_t> buffer(static_cast<size_t>(text.size()) + 1, L'\0');
    text.toWCharArray(buffer.data());
    return buffer;
}

// Turns a backslash followed by "n" or "r" into LF or CR and copies everything else, a backslash
// at the end of the line included. There is no escape for the backslash itself: two of them before
// an "n" give one backslash and an LF.
QString unescapeLogLine(const QString& line)
{
    QString out;
    out.reserve(line.size());
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == 'n' || line[i + 1] == 'r')) {
            out += line[i + 1] == 'n' ? '\n' : '\r';
            ++i;
        } else {
            out += line[i];
        }
    }
    return out;
}

// The fields of an entry's value as the tokenizer cuts them: nothing after a last "|" counts,
// so "" has no field and "|" one empty field.
QStringList valueFields(const QString& value, int most)
{
    std::vector<wchar_t> buffer(static_cast<size_t>(value.size()) + 1, L'\0');
    value.toWCharArray(buffer.data());
    wchar_t* cursor = buffer.data();
    QStringList fields;
    // Stops after `most` fields; further text in the value is ignored.
    while (fields.size() < most) {
        wchar_t* field = UtilsApi::getNextString(cursor, L'|');
        if (field == nullptr)
            break;
        fields.append(QString::fromWCharArray(field));
    }
    return fields;
}

// Uses only the length of `key`, so the caller must have checked that the line starts with it.
// Trailing blanks stay in the result.
QString restAfter(const QString& line, const QString& key)
{
    return stripLeadingBlanks(line.mid(key.size()));
}

}  // namespace

// Only the fetch can fail here: an answer that lists nothing still gives true, so the caller has
// to look at the list as well. After a failed fetch `list` is as it was.
bool VerInfoQuery::GetServerAvailableVerList(bool complete, QList<VERITEM*>& list, QString& error)
{
    const QString url = QString("%1/versions.txt").arg(UpdateCheckApp::instance().GetVersionUrl());
    QByteArray body;
    if (!ternvale::HttpUtils::get(url, &body, &error))
        return false;
    // The parser rewrites line ends in its argument, so it needs a named text it may change.
    QString text = QString::fromUtf8(body);
    ParseAvailableVerList(text, complete, list);
    return true;
}

bool VerInfoQuery::GetServerVerInfo(VERITEM* item, QString& error)
{
    // infoUrl already holds the section's folder, so only the base address goes before it.
    const QString url = QString("%1/%2").arg(UpdateCheckApp::instance().GetVersionUrl(), item->infoUrl);
    QByteArray body;
    if (!ternvale::HttpUtils::get(url, &body, &error))
        return false;
    QString text = QString::fromUtf8(body);
    ParseVerInfo(text, item->info);
    // An empty log gives false, but the date, flags, label and file lists read so far stay in the
    // item.
    return !item->info.log.isEmpty();
}

bool VerInfoQuery::GetLatestVerName(QString& name)
{
    QList<VERITEM*> list;
    QString error;
    const bool ok = GetServerAvailableVerList(true, list, error);
    // The last version is the one standing last in the file; nothing is compared, so the server's
    // order decides. After a failed fetch `name` keeps its value.
    if (ok)
        name = list.isEmpty() ? QString() : list.last()->version;
    // The entries belong to this function. The name was copied out above, before they go.
    qDeleteAll(list);
    return ok;
}

void VerInfoQuery::ParseAvailableVerList(QString& text, bool complete, QList<VERITEM*>& list)
{
    ParseAvailableVerList(text, complete, UpdateCheckApp::instance().GetLocalVer(), list);
}

void VerInfoQuery::ParseAvailableVerList(QString& text, bool complete, const QString& localVersion,
                                         QList<VERITEM*>& list)
{
    // The tokens point into this buffer and are cut in place, so it has to live as long as the
    // loop.
    std::vector<wchar_t> buffer = wideLines(text);
    wchar_t* cursor = buffer.data();
    QString baseVersion;
    QString path;
    while (wchar_t* raw = UtilsApi::getNextString(cursor, L'\n')) {
        // Blanks around the line go first, so headers and keys may be indented. A ";" or "#" marks
        // a comment only at the start of the line; further on it belongs to the value.
        const QString line = stripBlanks(QString::fromWCharArray(raw));
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        // "[]" is too short to be a header. It has no "=" either, so it is skipped and the section
        // before it goes on.
        if (line.size() >= 3 && line.startsWith('[') && line.endsWith(']')) {
            baseVersion = stripBlanks(line.mid(1, line.size() - 2));
            // A section without a "path" line must not inherit the folder of the one before.
            path.clear();
            continue;
        }
        const int equals = line.indexOf('=');
        if (equals < 0)
            continue;
        const QString key = stripTrailingBlanks(line.left(equals));
        // A key of one character is dropped too: "3 = a.txt" is no entry, "3.0 = a.txt" is one.
        if (key.size() < 2)
            continue;
        const QString value = stripBlanks(line.mid(equals + 1));
        // The folder holds for the entries below this line; those above it in the section were
        // already built without it.
        if (key == QLatin1String("path")) {
            QString folder = value;
            // Ends the folder in exactly one "/", whatever the list wrote: "pkg/2.1//" becomes
            // "pkg/2.1/", while "/" alone becomes no folder at all.
            while (folder.endsWith('/') || folder.endsWith('\\'))
                folder.chop(1);
            path = folder.isEmpty() ? QString() : folder + '/';
            continue;
        }
        if (!complete && CompareVersion(key, localVersion) != 1)
            continue;

        // Information file, installer, patch; a missing field takes the default name.
        const QStringList fields = valueFields(value, 3);
        const char* const defaults[3] = {"%1%2.txt", "%1%2.exe", "%1%2.zip"};
        QString names[3];
        QString hashes[3];
        for (int i = 0; i < 3; ++i) {
            // Under the folder "pkg/", "2.1.5 =" has no field and takes pkg/2.1.5.txt,
            // pkg/2.1.5.exe and pkg/2.1.5.zip.
            if (i < fields.size()) {
                QString field = stripBlanks(fields[i]);
                // The call comes before the name is put together, so what it leaves in `field` is
                // what becomes the file name.
                hashes[i] = UpdateGuard::takeSha256(field);
                names[i] = path + field;
            } else {
                names[i] = QString(defaults[i]).arg(path, key);
            }
        }
        auto* item = new VERITEM;
        item->baseVersion = baseVersion;
        item->version = key;
        item->path = path;
        item->infoUrl = names[0];
        item->installerUrl = names[1];
        item->installerSha256 = hashes[1];
        // For the section's own base version the patch name worked out above is dropped, listed or
        // default.
        if (CompareVersion(key, baseVersion) != 0) {
            item->patchUrl = names[2];
            item->patchSha256 = hashes[2];
        }
        // Entries keep the order of the file, which GetLatestVerName relies on.
        list.append(item);
    }
}

void VerInfoQuery::ParseVerInfo(QString& text, VERINFO& info)
{
    ParseVerInfo(text, UpdateCheckApp::instance().GetUiLanguage(), info);
}

void VerInfoQuery::ParseVerInfo(QString& text, const QString& uiLanguage, VERINFO& info)
{
    // Each line is read according to the part it stands in. Lines are not stripped here, so unlike
    // in the version list a header or key must begin in the first column.
    enum class Part { Outside, Global, Language, Log };
    const QString languageHeader = QString("[%1]").arg(uiLanguage);
    // Set before reading, so a file that does not mention a flag gets true. The log, the removed
    // files and the scripts are appended to instead, so `info` should come in fresh.
    info.restartInstall = true;
    info.reboot = true;

    std::vector<wchar_t> buffer = wideLines(text);
    wchar_t* cursor = buffer.data();
    Part part = Part::Outside;
    while (wchar_t* raw = UtilsApi::getNextString(cursor, L'\n')) {
        const QString line = QString::fromWCharArray(raw);
        if (part == Part::Log || part == Part::Language) {
            // A section header ends the language part and is not looked at further.
            if (line.startsWith('[')) {
                // The header line is used up here: a [GLOBAL] that directly follows the language
                // part is not entered, so it has to stand before it.
                part = Part::Outside;
                continue;
            }
            if (part == Part::Log) {
                info.log += unescapeLogLine(line) + "\r\n";
            } else if (line.startsWith(QLatin1String("label:"))) {
                info.label = restAfter(line, "label:");
            } else if (line.startsWith(QLatin1String("log:"))) {
                // Text behind "log:" on the same line is not kept. From the next line on
                // everything is log, empty lines and "label:" lines too, up to a line beginning
                // with "[".
                part = Part::Log;
            }
            continue;
        }
        if (line.startsWith(QLatin1String("[GLOBAL]"))) {
            part = Part::Global;
            continue;
        }
        if (line.startsWith(languageHeader)) {
            part = Part::Language;
            continue;
        }
        // Has to come after the two tests above, since those headers begin with "[" as well. It
        // catches the sections of the other languages.
        if (line.startsWith('[')) {
            part = Part::Outside;
            continue;
        }
        if (part != Part::Global)
            continue;
        if (line.startsWith(QLatin1String("date:"))) {
            info.date = restAfter(line, "date:");
        } else if (line.startsWith(QLatin1String("restart_install_flag:"))) {
            // A key without a number reads as 0 and so gives false, unlike a missing key, which
            // leaves the true set above.
            info.restartInstall = leadingInteger(restAfter(line, "restart_install_flag:")) != 0;
        } else if (line.startsWith(QLatin1String("reboot_flag:"))) {
            info.reboot = leadingInteger(restAfter(line, "reboot_flag:")) != 0;
        } else if (line.startsWith(QLatin1String("remove:"))) {
            const QString entry = restAfter(line, "remove:");
            // The paths are relative to the application folder, so an empty one would name that
            // folder itself.
            if (!entry.isEmpty())
                info.removedFiles.append(entry);
        } else if (line.startsWith(QLatin1String("script:"))) {
            const QString entry = restAfter(line, "script:");
            if (!entry.isEmpty())
                info.scripts.append(entry);
        }
    }
    // The line ends added above become CR CR LF, while an LF that came from an escape in the text
    // becomes CR LF.
    info.log.replace(QLatin1String("\n"), QLatin1String("\r\n"));
}

int VerInfoQuery::CompareVersion(const QString& a, const QString& b)
{
    // The qualifier is needed: the bare name would find this member and call itself without end.
    // The same holds for the two functions below.
    return ternvale::CompareVersion(a, b);
}

bool VerInfoQuery::IsSubVersion(const QString& line, const QString& version)
{
    return ternvale::IsSubVersion(line, version);
}

QString VerInfoQuery::GetVerStart(const QString& version)
{
    return ternvale::GetVerStart(version);
}
