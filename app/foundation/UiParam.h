// The application's own user-interface settings as one plain record, stored in uiparam.cfg of
// the SDK's configuration folder (UiParamMgr owns the current copy).
#pragma once

#include "utils/sdkError.h"

#include <QString>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SeriObject;

namespace ternvale {
// A path or text stored as UTF-8 in a settings record, for the toolkit.
QString toQString(const std::string& utf8);
}  // namespace ternvale

class UiParam {
public:
    // Pen numbers with a colour of their own; pen i starts with colour index i mod 16.
    static constexpr size_t kPenCount = 32;
    static constexpr int kLightRed = 0;
    static constexpr int kLightNormal = 1;

    UiParam();

    std::vector<std::string> historyDocuments;  // recently used documents
    std::vector<std::string> lastDocuments;     // documents open at the last exit
    int mainViewValue = 16777215;               // bit mask of view options
    bool isSnapGrid = false;
    bool showGrid = true;
    bool showRuler = true;
    uint8_t anchorType = 4;                     // reference point; 4 = centre
    uint32_t appStartOpenFile = 0;
    // The work area the document views apply, and the configured one; both pairs come from the
    // same keys, only the configured pair is written.
    int viewAreaWidth = 100;
    int viewAreaHeight = 100;
    int workAreaWidth = 100;
    int workAreaHeight = 100;
    int workAreaFactor = 1;
    int workAreaColor = 16777215;
    int freeAreaColor = 16777215;
    uint32_t gridStyle = 0;
    int fixGridInterval = 10;
    float pasteOffsetX = 5.0f;
    float pasteOffsetY = 5.0f;
    bool autoSaveEnable = false;
    int autoSaveInterval = 10;
    float keyboardSmallMoveStep = 0.5f;
    float keyboardLargeMoveStep = 10.0f;
    float keyboardRotate = 30.0f;
    float keyboardScale = 15.0f;
    // The language the user chose; empty until the user chooses one (see language()).
    std::string currentLang;
    bool bEnableJM = false;
    int painterRenderHint = 0;                  // 0: canvas objects draw anti-aliased
    std::array<int, kPenCount> penColor{};      // colour index by pen number
    int markType = 0;                           // 0: flat marking
    int borderWidth = 0;
    bool borderWidth_show = false;
    // Account token of the online services: never logged; the file holding it is private.
    std::string token;
    std::string shopUrl = "https://shop.ternvale.example/";
    std::string serverUrl = "https://api.ternvale.example/";
    int lastConnectedBoard = 1000;              // 1000 or 2000
    int lightSource = kLightNormal;             // 0 red light, 1 normal
    std::string storeLocation;                  // material library folder
    float leClamp = 20.0f;
    int IsTips = 0;                             // import size prompt: 0 ask, 1 shrink, 2 keep

    // The language the windows use: the stored choice, or, until the user has chosen, the
    // system's (language ids as in the translation folder).
    std::string language() const;
    // "tr_chs" for a Chinese locale name ("zh", "zh_CN", "zh_TW", ...), otherwise "tr_en".
    static std::string languageForLocale(const QString& localeName);

    // Key-failure rule of the serialised records: a failed key goes to the error handler,
    // whose abort stops the record with that key's code.
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;

    // True when `files` holds exactly `file` (byte-wise).
    static bool isFileExisted(const std::string& file, const std::vector<std::string>& files);

    // 0 (red light) or 1 (normal): stores it and makes parameter set 0 use and reload its file
    // ("qovparam_red.cfg" or "qovparam.cfg"); any other value changes nothing.
    void setLightSource(int source);

    // The key list, shared by load and save.
    template <class Io>
    SdkError fields(Io& io);
};
