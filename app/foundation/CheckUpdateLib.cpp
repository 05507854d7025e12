// Calls into the update-check library, loaded at run time.
#include "CheckUpdateLib.h"

#include "appFolders.h"
#include "iniConfig.h"
#include "styleText.h"
#include "themeResources.h"

#include "verprobe/verprobe.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QSettings>

#include <array>

namespace ternvale {

namespace {

using WideBuffer = std::array<wchar_t, CheckUpdateLib::kBufferChars>;

// The library is never unloaded, not even when the process ends: it keeps its state (the first
// check on the GUI thread enables later version queries) for the rest of the process.
QFunctionPointer resolve(const char* symbol)
{
    QLibrary library(CheckUpdateLib::GetUpdateDllPath());
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load())
        return nullptr;
    return library.resolve(symbol);
}

// UCS-4 code points, zero-filled; a text too long for the buffer is cut so that the last
// element stays zero.
WideBuffer toWide(const QString& text)
{
    WideBuffer buffer{};
    const QVector<uint> codePoints = text.toUcs4();
    const int n = std::min<int>(codePoints.size(), CheckUpdateLib::kBufferChars - 1);
    for (int i = 0; i < n; ++i)
        buffer[i] = static_cast<wchar_t>(codePoints[i]);
    return buffer;
}

// Reads up to the first zero, and never past the buffer should the library leave none.
QString fromWide(const WideBuffer& buffer)
{
    int n = 0;
    while (n < CheckUpdateLib::kBufferChars && buffer[n] != 0)
        ++n;
    return QString::fromUcs4(reinterpret_cast<const uint*>(buffer.data()), n);
}

}  // namespace

QString CheckUpdateLib::GetUpdateDllPath()
{
    return AppLib_Folder() + "/" + verprobe::kLibraryFileName;
}

void CheckUpdateLib::PrepareUpdateConfig()
{
    QSettings settings(UserConfig_FilePath("updater.ini"), QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    settings.beginGroup("UpdateVer");
    settings.setValue("Icon", OEMRes_FilePath("app.ico"));
    settings.setValue("StyleSheet", Theme_QssFilePath("updater.qss"));
    settings.setValue("FontSize", GetCurrentFontSize());
    settings.setValue("FontName", UiCache_Get("UI", "FontName", "Microsoft YaHei"));
    settings.endGroup();
}

int CheckUpdateLib::CheckUpdate(int flags, QWidget* parent, const QString& language)
{
    auto function = reinterpret_cast<verprobe::CheckUpdateFunction>(resolve("DrelCheckUpdate"));
    if (function == nullptr)
        return 0;
    const WideBuffer languageBuffer = toWide(language);
    PrepareUpdateConfig();
    return function(flags, parent, languageBuffer.data());
}

int CheckUpdateLib::UpdateToVer(QWidget* parent, const QString& version, const QString& language)
{
    auto function = reinterpret_cast<verprobe::UpdateToVerFunction>(resolve("DrelUpdateToVer"));
    if (function == nullptr)
        return 0;
    const WideBuffer versionBuffer = toWide(version);
    const WideBuffer languageBuffer = toWide(language);
    PrepareUpdateConfig();
    return function(parent, versionBuffer.data(), languageBuffer.data());
}

int CheckUpdateLib::GetLatestVer(QString& version)
{
    auto function = reinterpret_cast<verprobe::GetLatestVerFunction>(resolve("DrelGetLatestVer"));
    if (function == nullptr)
        return 0;
    WideBuffer buffer{};
    const int result = function(buffer.data(), kBufferChars);
    version = fromWide(buffer);
    return result;
}

}  // namespace ternvale
