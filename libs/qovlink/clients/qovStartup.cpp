// SDK start-up: the sequence the client registry runs once, on its first use, and the services
// it installs.
#include "qovlink/qovStartup.h"

#include "qovLog.h"
#include "qovlink/qovClientMgr.h"
#include "qovlink/qovDirMgr.h"
#include "qovlink/qovDoc.h"
#include "qovlink/qovDocEvent.h"
#include "qovlink/qovError.h"
#include "qovlink/qovLogMgr.h"
#include "qovlink/qovParamMgr.h"
#include "qovlink/qovPluginhost.h"
#include "qovlink/segmentData.h"

#include "datafeed/datafeedMgr.h"
#include "doc/docLib.h"
#include "doc/document.h"
#include "param/paramLib.h"
#include "shape/canvas2d.h"
#include "shape/fontMgr.h"
#include "shape/shapeLib.h"
#include "utils/errorHandle.h"
#include "utils/image.h"
#include "utils/logger.h"
#include "utils/version.h"

#include <sys/utsname.h>

#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr const char* kDefaultParamFile = "qovdefparam.cfg";
constexpr int kStartLogLevel = 1;
// Log files of the logger itself that stay in the log folder (the date-named files are
// QovLogMgr's).
constexpr size_t kLoggerFilesKept = 7;
constexpr const char* kDefaultFontName = "SimSun";
constexpr const char* kDefaultFontFilePrefix = "SimSun.";
constexpr uint32_t kCjkProbe = 0x4E2D;

// The parameter set's file, read at start-up; on any failure the set keeps its built-in values
// and the log says so. A missing file is how every installation starts until its parameters are
// first saved: that is information; a file that is there but does not read is a warning.
void loadParamSet(int index) {
    const SdkError e = QovParamMgr::instance()->load(index);
    if (e != 0)
        QOV_LOG(e == qovlink::kParamFileMissing ? utils::kLogInfo : utils::kLogWarn)
            .printf("parameter set %d was not read from its file (0x%08x): built-in defaults in use", index, e);
}

std::string osText() {
    utsname u{};
    if (::uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release + " " + u.machine;
}

// The monotonic clock's resolution in whole milliseconds (0 below one).
unsigned short timerResolutionMs() {
    timespec res{};
    if (::clock_getres(CLOCK_MONOTONIC, &res) != 0) return 0;
    return static_cast<unsigned short>(res.tv_sec * 1000 + res.tv_nsec / 1000000);
}

bool isLittleEndian() {
    const uint16_t probe = 1;
    uint8_t first = 0;
    std::memcpy(&first, &probe, 1);
    return first == 1;
}

void writeBanner() {
    const std::string built = std::string(__DATE__) + " " + __TIME__;
    QOV_LOG(utils::kLogInfo)
        .printf("\n==========Information==========\n")
        .printf("SDK Information:\n")
        .printf(" Version : QOV%s\n", utils::Version::g_sdkBuildVersion.toString().c_str())
        .printf("  Arch   : %s\n", sizeof(void*) == 8 ? "x64" : "x86")
        .printf("  Time   : %s\n", built.c_str())
        .printf("  Type   : Release\n")
        .printf("System Information: \n")
        .printf("   OS    : %s\n", osText().c_str())
        .printf(" Endian  : %s\n", isLittleEndian() ? "Little Endian" : "Big Endian")
        .printf("Timer RES: %hu ms\n", timerResolutionMs())
        .printf("App Path : %s\n", QovDirMgr::projectPath().getPathA().c_str());
}

}  // namespace

QovCrashRptHandler* QovCrashRptHandler::instance() {
    static QovCrashRptHandler handler;
    return &handler;
}

uint32_t QovErrorHandle(SdkError, uint32_t) { return utils::kErrorContinue; }

void initDefaultFont() {
    const std::shared_ptr<FontMgr> fonts = FontMgr::instance();
    const std::vector<std::shared_ptr<FontEntity>> list = fonts->installedFontList(kFontTrueType);
    for (const std::shared_ptr<FontEntity>& font : list) {
        const std::string file = utils::path(font->filePath()).getFileNameA();
        if (file.compare(0, std::strlen(kDefaultFontFilePrefix), kDefaultFontFilePrefix) == 0 ||
            font->name() == kDefaultFontName) {
            fonts->setDefaultFont(font);
            return;
        }
    }
    for (const std::shared_ptr<FontEntity>& font : list) {
        if (font->hasGlyph(kCjkProbe)) {
            fonts->setDefaultFont(font);
            return;
        }
    }
}

// No step's failure stops start-up: each library reports its own problems.
void QovClientMgr::initProject() {
    QovCrashRptHandler::instance()->initialize();
    QovDirMgr::init();
    QovPluginhost::instance()->loadAllPlugin(nullptr, true);

    utils::LogMgr& log = utils::LogMgr::instance();
    log.setLogLevel(kStartLogLevel);
    log.setLogFolder(QovDirMgr::logPath().getPathA(), kLoggerFilesKept);
    param::InitParam paramInit;
    paramInit.defaultParamPath = QovDirMgr::configPath().join(kDefaultParamFile);
    param::load(paramInit);
    shape::InitParam shapeInit;
    shapeInit.fontFolder = QovDirMgr::fontPath().getPathA();
    shape::load(shapeInit);
    doc::load(doc::InitParam{});
    datafeed::load(datafeed::InitParam{});

    utils::ErrorHandle::instance().setErrorHandler(&QovErrorHandle);
    DocEntity::setEventHandler(std::make_shared<QovDocEvent>());
    loadParamSet(0);
    loadParamSet(1);

    const QovSysParam sys = QovParamMgr::instance()->getQovParam(0).sysPar;
    log.setLogLevel(sys.logLevel);
    Canvas2d::setSmoothLevel(sys.smoothLevel);
    QovLogMgr::instance()->init(sys.logFileMaxNum);
    utils::Image::setDefaultDPI(sys.defaultImageDPI);

    QovPluginhost::instance()->loadAllPlugin(nullptr, false);
    DatafeedMgr::setDatafeedCreator(std::make_shared<QovDatafeedCreator>());
    initDefaultFont();
    QovDoc::init();
    writeBanner();
}
