// The application object, the two document-name texts and the start-up steps that belong to the
// application object.
#include "CApp.h"

#include "CIOEMObjectCreater.h"
#include "COEMObject.h"
#include "CUiPropertyObj.h"
#include "MSecsElapse.h"
#include "MesObject.h"
#include "UiParamMgr.h"
#include "UserStore.h"
#include "iniConfig.h"
#include "themeResources.h"

#include "qovlink/qovClientProcess.h"
#include "qovlink/qovFindDev.h"

#include <QDebug>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>

#include <cstdlib>
#include <cstring>

QString DOC_SUFFIX;
QString UNNAME_DOC_NAME;

CApp* CApp::s_pAppInstance = nullptr;

namespace {

const char* const kChromiumFlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
const char* const kChromiumFlags = "--enable-gpu-rasterization --enable-hardware-acceleration";

const char* const kDefaultOem = "Vrex";
const char* const kDefaultDocSuffix = "qazt";
const char* const kDefaultUnnamedDoc = "Untitle";
// The application's own icon, the one its desktop entry names.
const char* const kAppIcon = ":/Resources/icon/ternvale.svg";
const char* const kStyleSheetFolder = ":/qss/Resources/qss";
const char* const kTranslationFolder = ":/Resources/lang";

// Settings of the built-in "Default" user's password and its first-run default.
const char* const kUserSettingsGroup = "User";
const char* const kDefaultPasswordKey = "DefaultPassword";
const char* const kDefaultPasswordFirstRun = "quillet";

// The built-in users' passwords from the settings, read each time the user store starts:
// app.ini [User] DefaultPassword (with its first-run default) and the administrator password of
// the OEM object, or of the plain OEM object before there is one.
BuiltInPasswords builtInPasswords(IOEMObject* oem)
{
    BuiltInPasswords passwords;
    passwords.defaultUser = ternvale::AppIni_Get(kUserSettingsGroup, kDefaultPasswordKey, QString());
    if (passwords.defaultUser.isEmpty())
        passwords.defaultUser = kDefaultPasswordFirstRun;
    if (oem != nullptr) {
        oem->GetAdminPwd(passwords.admin);
    } else {
        COEMObject plain("");
        plain.GetAdminPwd(passwords.admin);
    }
    return passwords;
}

// The platform named by "-platform <name>" (also with two dashes, as the toolkit reads it);
// empty when the arguments name none.
QString platformArgument(int argc, char** argv)
{
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const char* arg = argv[i];
        if (std::strncmp(arg, "--", 2) == 0)
            ++arg;
        if (std::strcmp(arg, "-platform") == 0 && i + 1 < argc && argv[i + 1] != nullptr)
            return QString::fromLocal8Bit(argv[i + 1]);
    }
    return QString();
}

}  // namespace

CApp::CApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    s_pAppInstance = this;
    CUiPropertyObj::setLanguageChangedHandler([this] { emit signalLanguageChanage(); });
    UserStore::instance().setBuiltInPasswordSource([this] { return builtInPasswords(m_oemObject); });
}

// The process keeps its application object until it exits; when a program does destroy it,
// the device search stops first, then the OEM object, the sink and the client go.
CApp::~CApp()
{
    CUiPropertyObj::setLanguageChangedHandler({});
    UserStore::instance().setBuiltInPasswordSource({});
    if (m_client)
        QovFindDev::instance()->unInit();
    if (m_oemObject != nullptr)
        m_oemObject->Release();
    m_oemObject = nullptr;
    delete m_mesObject;
    m_mesObject = nullptr;
    m_client.reset();
    if (s_pAppInstance == this)
        s_pAppInstance = nullptr;
}

CApp* CApp::instance()
{
    return s_pAppInstance;
}

QString CApp::commandLineFile(int argc, char** argv)
{
    if (argc != 2 || argv == nullptr || argv[1] == nullptr)
        return QString();
    return QString::fromLocal8Bit(argv[1]);
}

bool CApp::offscreenPlatform(int argc, char** argv)
{
    QString platform = platformArgument(argc, argv);
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    // A platform name may carry options: "offscreen:fontengine=freetype".
    return platform.section(':', 0, 0) == QLatin1String("offscreen");
}

void CApp::create_instance_main_args(int& argc, char** argv)
{
    // The web engine reads its flags when it starts; the GPU flags mean nothing without a
    // display and only make it try hardware that the offscreen platform does not have.
    if (!offscreenPlatform(argc, argv))
        ::setenv(kChromiumFlagsVariable, kChromiumFlags, 1);
    QCoreApplication::setAttribute(Qt::AA_UseOpenGLES, true);
    // The rounding policy takes effect only when set before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);

    CApp* app = new CApp(argc, argv);

    const QByteArray oemName = ternvale::AppIni_Get("UI", "OEM", kDefaultOem).toUtf8();
    app->m_oemObject = CIOEMObjectCreater::Create(oemName.constData());
    // An empty OEM name in app.ini would leave every capability query without an object.
    if (app->m_oemObject == nullptr)
        app->m_oemObject = new COEMObject("");

    app->m_cmdLineFile = commandLineFile(argc, argv);
}

void CApp::init_application()
{
    CApp* app = instance();
    app->m_mesObject = new MesObject();
    app->m_client = QovClientProcess::createClient(app->m_mesObject, ExtInfo{});
}

void CApp::create_instance()
{
    {
        const ternvale::MSecsElapse phase("startup: SDK");
        init_application();
    }
    MesObject::registerMetaTypes();
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(kAppIcon)));

    if (QScreen* screen = QGuiApplication::primaryScreen())
        CUiPropertyObj::setCurrentScreenSize(screen->geometry().size());
    const UiParam uiParam = UiParamMgr::instance()->get();
    {
        const ternvale::MSecsElapse phase("startup: users and languages");
        CUiPropertyObj::initialize(kStyleSheetFolder, kTranslationFolder);
        CUiPropertyObj::setCurrentLanguage(QString::fromStdString(uiParam.language()));
    }

    DOC_SUFFIX = ternvale::AppIni_Get("UI", "DocExtensionName", kDefaultDocSuffix);
    // The "LANG" group is the group of the language just set.
    UNNAME_DOC_NAME = ternvale::AppIni_Get("LANG", "UnnamedDocName", kDefaultUnnamedDoc);
}

void CApp::splash_load()
{
    create_instance();
}
