// The UI settings record: defaults, its keys in file order, and the light-source switch.
#include "UiParam.h"

#include "param/seriObject.h"
#include "qovlink/qovParamMgr.h"
#include "qtutils/fileText.h"

#include <QLocale>

#include <algorithm>
#include <type_traits>

namespace {

// Parameter files of parameter set 0 for the two light sources.
constexpr const char* kRedLightParamFile = "qovparam_red.cfg";
// Needed only when setLightSource switches back from red; load() sets no file name for the normal
// source.
constexpr const char* kNormalParamFile = "qovparam.cfg";

// Default colours repeat after this many pens: pen 15 gets 15, pen 16 gets 0 again.
constexpr int kPenColorCycle = 16;

}  // namespace

QString ternvale::toQString(const std::string& utf8)
{
    // The length is passed explicitly, so the text is not cut at an embedded null character.
    return QString::fromUtf8(utf8.data(), static_cast<int>(utf8.size()));
}

UiParam::UiParam()
{
    for (size_t i = 0; i < penColor.size(); ++i)
        penColor[i] = static_cast<int>(i % kPenColorCycle);
}

// One list serves both directions, with Io deciding whether values are read or written, so a new
// setting needs a single line here. The key strings are what the file holds: a member may be
// renamed freely, but a changed key no longer matches existing files.
template <class Io>
SdkError UiParam::fields(Io& io)
{
    constexpr bool reading = std::is_same_v<Io, SeriReader>;
    // The stored work area is read into the pair the views apply and written from the
    // configured pair; right after reading, the configured pair takes the stored values.
    int& storedWidth = reading ? viewAreaWidth : workAreaWidth;
    // Example: a file with height 200 sets both pairs to 200. If the configured height then
    // becomes 300, the views keep 200 while 300 is saved, and the next load applies it.
    int& storedHeight = reading ? viewAreaHeight : workAreaHeight;

    SERI_KEY(io.container("historyDocuments", historyDocuments));
    SERI_KEY(io.container("lastDocuments", lastDocuments));
    SERI_KEY(io.value("mainViewValue", mainViewValue));
    SERI_KEY(io.value("isSnapGrid", isSnapGrid));
    SERI_KEY(io.value("showGrid", showGrid));
    SERI_KEY(io.value("showRuler", showRuler));
    SERI_KEY(io.value("anchorType", anchorType));
    SERI_KEY(io.value("appStartOpenFile", appStartOpenFile));
    SERI_KEY(io.value("workAreaWidth", storedWidth));
    SERI_KEY(io.value("workAreaFactor", workAreaFactor));
    SERI_KEY(io.value("workAreaHeight", storedHeight));
    // Must follow both reads above. It is left out when writing, where it would overwrite newly
    // configured sizes with the ones still applied.
    if constexpr (reading) {
        workAreaWidth = viewAreaWidth;
        workAreaHeight = viewAreaHeight;
    }
    SERI_KEY(io.value("pasteOffsetX", pasteOffsetX));
    SERI_KEY(io.value("pasteOffsetY", pasteOffsetY));
    SERI_KEY(io.value("autoSaveEnable", autoSaveEnable));
    SERI_KEY(io.value("autoSaveInterval", autoSaveInterval));
    SERI_KEY(io.value("keyboardSmallMoveStep", keyboardSmallMoveStep));
    SERI_KEY(io.value("keyboardLargeMoveStep", keyboardLargeMoveStep));
    SERI_KEY(io.value("keyboardRotate", keyboardRotate));
    SERI_KEY(io.value("keyboardScale", keyboardScale));
    SERI_KEY(io.value("currentLang", currentLang));
    SERI_KEY(io.value("bEnableJM", bEnableJM));
    SERI_KEY(io.value("workAreaColor", workAreaColor));
    SERI_KEY(io.value("freeAreaColor", freeAreaColor));
    SERI_KEY(io.value("gridStyle", gridStyle));
    SERI_KEY(io.value("fixGridInterval", fixGridInterval));
    SERI_KEY(io.value("painterRenderHint", painterRenderHint));
    SERI_KEY(io.value("serverUrl", serverUrl));
    SERI_KEY(io.value("shopUrl", shopUrl));
    SERI_KEY(io.value("lastConnectedBoard", lastConnectedBoard));
    SERI_KEY(io.value("lightSource", lightSource));
    SERI_KEY(io.value("storeLocation", storeLocation));
    SERI_KEY(io.array("penColor", penColor));
    SERI_KEY(io.value("markType", markType));
    SERI_KEY(io.value("borderWidth", borderWidth));
    SERI_KEY(io.value("borderWidth_show", borderWidth_show));
    SERI_KEY(io.value("token", token));
    SERI_KEY(io.value("leClamp", leClamp));
    SERI_KEY(io.value("IsTips", IsTips));
    return 0;
}

SdkError UiParam::load(const SeriObject& obj)
{
    // A non-zero error ends loading here, before the parameter file is chosen or the recent list
    // is pruned.
    if (SdkError e = seriLoadFields(*this, obj))
        return e;
    // Relies on the value just read. Only the file name is set; unlike setLightSource, nothing is
    // loaded from it here.
    if (lightSource == kLightRed)
        QovParamMgr::instance()->setDefaultFile(kRedLightParamFile);
    // Documents deleted since the last run leave the recent list; the list of documents open
    // at the last exit is left to its reader.
    for (size_t i = historyDocuments.size(); i-- > 0;) {
        // Running from the last entry to the first keeps the index valid: an erase shifts only
        // entries already checked. An empty list never enters the loop.
        if (!ternvale::isFileExists(ternvale::toQString(historyDocuments[i])))
            historyDocuments.erase(historyDocuments.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return 0;
}

SdkError UiParam::save(SeriObject& obj) const
{
    return seriSaveFields(*this, obj);
}

std::string UiParam::language() const
{
    // The locale's choice is returned but not stored, so currentLang stays empty and a later
    // change of the system language still takes effect.
    return currentLang.empty() ? languageForLocale(QLocale::system().name()) : currentLang;
}

std::string UiParam::languageForLocale(const QString& localeName)
{
    // Both "zh_CN" and "zh_TW" give "tr_chs"; "de_DE", like every other locale, gives "tr_en".
    return localeName.startsWith(QLatin1String("zh"), Qt::CaseInsensitive) ? "tr_chs" : "tr_en";
}

bool UiParam::isFileExisted(const std::string& file, const std::vector<std::string>& files)
{
    // Looks only in the given list, not on disk, and compares exact text, so two spellings of one
    // path count as different files.
    return std::find(files.begin(), files.end(), file) != files.end();
}

void UiParam::setLightSource(int source)
{
    // An unknown source changes nothing, neither the setting nor the loaded parameters.
    if (source != kLightRed && source != kLightNormal)
        return;
    lightSource = source;
    QovParamMgr* params = QovParamMgr::instance();
    // The name must be set before load(0), so that set 0 is read from the file of the new source.
    params->setDefaultFile(source == kLightRed ? kRedLightParamFile : kNormalParamFile);
    params->load(0);
}
