// The application's INI files: generic access with the LANG group rule, and the per-file wrappers.
#include "iniConfig.h"

#include "CUiPropertyObj.h"
#include "appFolders.h"
#include "themeResources.h"

#include <QCoreApplication>
#include <QSettings>
#include <QStringList>

#include <cwchar>
#include <optional>
#include <string>

namespace ternvale {

namespace {

const char* const kLanguageGroup = "LANG";
const char* const kLanguageFallbackGroup = "L_tr_en";

// Opens the right group: "LANG" becomes the current language's group; reads (checkExists)
// fall back to the English group when the file has no group for the current language.
void IniConfig_SelectGroup(QSettings& settings, const QString& group, bool checkExists)
{
    // The comparison is exact; other group names are opened as given and have no fallback.
    if (group != QLatin1String(kLanguageGroup)) {
        settings.beginGroup(group);
        return;
    }
    QString name = "L_" + CUiPropertyObj::getCurrentLanguage();
    // childGroups lists the groups below the current one, so it is asked before beginGroup. The
    // fallback works on whole groups: when the language's group exists but lacks the key, the
    // English group is not tried. Writes skip the test, so the first text saved in a new language
    // starts its own group and leaves the English one alone.
    if (checkExists && !settings.childGroups().contains(name))
        name = kLanguageFallbackGroup;
    settings.beginGroup(name);
}

// The key's text, or nothing when the group or key is missing.
std::optional<QString> readKey(const QString& file, const QString& group, const QString& key)
{
    QSettings settings(file, QSettings::IniFormat);
    // Must come before the first access to the settings, so that the file's text is decoded as
    // UTF-8.
    settings.setIniCodec("UTF-8");
    IniConfig_SelectGroup(settings, group, true);
    std::optional<QString> result;
    // Keeps a missing key apart from an empty one: "key=" gives an empty text, and the caller's
    // default is not used.
    if (settings.contains(key))
        result = settings.value(key).toString();
    settings.endGroup();
    return result;
}

// Builds a kept path while it is still empty; never rebuilds it afterwards.
QString keptPath(QString& kept, const QString& built)
{
    // The caller computes `built` on each call, but only the first non-empty one is stored, so a
    // later change of what it is built from does not move the path.
    if (kept.isEmpty())
        kept = built;
    return kept;
}

}  // namespace

int GpxStrtoI32(const wchar_t* text)
{
    if (text == nullptr || text[0] == L'\0')
        return 0;
    unsigned long value = 0;
    // The prefix counts only at the very start: "0x1F" gives 31, while " 0x1F" is read as decimal
    // and stops at the x, giving 0. A leading zero does not mean octal, so "010" gives 10.
    if (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        value = std::wcstoul(text + 2, nullptr, 16);
    else
        value = std::wcstoul(text, nullptr, 10);
    // Keeps the low 32 bits and reads them as signed. "-1" wraps to the largest unsigned long,
    // whose low half is 0xFFFFFFFF, hence -1; "0xFFFFFFFF" ends the same way.
    return static_cast<int>(static_cast<unsigned int>(value));
}

int GpxStrtoI32(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    return GpxStrtoI32(wide.c_str());
}

QString IniConfig_Get(const QString& file, const QString& group, const QString& key, const QString& defaultText)
{
    if (group.isEmpty() || key.isEmpty())
        return defaultText;
    return readKey(file, group, key).value_or(defaultText);
}

int IniConfig_GetI(const QString& file, const QString& group, const QString& key, int defaultValue)
{
    if (group.isEmpty() || key.isEmpty())
        return defaultValue;
    const std::optional<QString> text = readKey(file, group, key);
    // The default is for a missing key only; a key that is present but empty, or not a number,
    // gives 0.
    return text ? GpxStrtoI32(*text) : defaultValue;
}

void IniConfig_Set(const QString& file, const QString& group, const QString& key, const QString& text)
{
    if (group.isEmpty() || key.isEmpty())
        return;
    QSettings settings(file, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    // No existence check here: a write goes to the current language's group even when the file has
    // none yet.
    IniConfig_SelectGroup(settings, group, false);
    settings.setValue(key, text);
    // The new value reaches the file at the latest when `settings` is destroyed on return.
    settings.endGroup();
}

void IniConfig_Set(const QString& file, const QString& group, const QString& key, int value)
{
    // Written as signed decimal, which GpxStrtoI32 reads back to the same value, negative numbers
    // included.
    IniConfig_Set(file, group, key, QString::number(value));
}

QString UiCache_FilePath()
{
    static QString path;
    // Tested here and not through keptPath, whose argument would be evaluated on each call:
    // UserConfig_FilePath makes the folder and may copy an older file.
    if (path.isEmpty())
        path = UserConfig_FilePath("uicache.ini");
    return path;
}

QString AppIni_FilePath()
{
    static QString path;
    return keptPath(path, AppData_Folder() + "/ui/app.ini");
}

QString OEMIni_FilePath(bool own)
{
    // One kept path for each value of `own`, so that the two files never share a slot.
    static QString ownPath;
    static QString commonPath;
    if (own)
        return keptPath(ownPath, OEMRes_FilePath("oem.ini"));
    return keptPath(commonPath, AppData_Folder() + "/ui/OEM/oem.ini");
}

QString UiCache_Get(const QString& group, const QString& key, const QString& defaultText)
{
    return IniConfig_Get(UiCache_FilePath(), group, key, defaultText);
}

int UiCache_GetI(const QString& group, const QString& key, int defaultValue)
{
    return IniConfig_GetI(UiCache_FilePath(), group, key, defaultValue);
}

void UiCache_Set(const QString& group, const QString& key, const QString& text)
{
    IniConfig_Set(UiCache_FilePath(), group, key, text);
}

void UiCache_Set(const QString& group, const QString& key, int value)
{
    IniConfig_Set(UiCache_FilePath(), group, key, value);
}

QString AppIni_Get(const QString& group, const QString& key, const QString& defaultText)
{
    return IniConfig_Get(AppIni_FilePath(), group, key, defaultText);
}

int AppIni_GetI(const QString& group, const QString& key, int defaultValue)
{
    return IniConfig_GetI(AppIni_FilePath(), group, key, defaultValue);
}

void AppIni_Set(const QString& group, const QString& key, const QString& text)
{
    IniConfig_Set(AppIni_FilePath(), group, key, text);
}

void AppIni_Set(const QString& group, const QString& key, int value)
{
    IniConfig_Set(AppIni_FilePath(), group, key, value);
}

QString OEMIni_Get(const QString& group, const QString& key, const QString& defaultText)
{
    if (group.isEmpty() || key.isEmpty())
        return defaultText;
    // A key present in the own file wins even when its text is empty. For "LANG" the English
    // fallback is applied inside each file, so the own file's English text comes before the common
    // file's text in the current language.
    if (std::optional<QString> own = readKey(OEMIni_FilePath(true), group, key))
        return *own;
    return readKey(OEMIni_FilePath(false), group, key).value_or(defaultText);
}

int OEMIni_GetI(const QString& group, const QString& key, int defaultValue)
{
    // The default travels as text and back, so -1 becomes "-1" and then -1 again. An empty value
    // gives 0.
    return GpxStrtoI32(OEMIni_Get(group, key, QString::number(defaultValue)));
}

void OEMIni_Set(const QString& group, const QString& key, const QString& text)
{
    IniConfig_Set(OEMIni_FilePath(true), group, key, text);
}

void OEMIni_Set(const QString& group, const QString& key, int value)
{
    IniConfig_Set(OEMIni_FilePath(true), group, key, value);
}

QString OEM_GetName()
{
    static QString name;
    // "Vrex" stands in for a missing key only. An empty value is returned as it is and read again
    // on the next call, while a non-empty name stays for the life of the process.
    if (name.isEmpty())
        name = AppIni_Get("UI", "OEM", "Vrex");
    return name;
}

QString productName()
{
    return QStringLiteral(APP_PRODUCT_NAME);
}

QString appTitle()
{
    // The text in [UI] holds for all languages and goes before the one of the current language.
    // Unlike the getters, this treats an empty value as not given and moves on.
    QString title = OEMIni_Get("UI", "AppTitle", QString());
    if (title.isEmpty())
        title = OEMIni_Get("LANG", "AppTitle", QString());
    return title.isEmpty() ? productName() : title;
}

QString aboutLabel()
{
    QString label = OEMIni_Get("About", "Label", QString());
    if (label.isEmpty())
        label = OEMIni_Get("LANG", "AboutLabel", QString());
    return label.isEmpty() ? productName() : label;
}

}  // namespace ternvale
