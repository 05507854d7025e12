// The user-interface mix-in: per-object style sheets, start-up of the shared state, the language
// side (translation folder, language list, current language, the application's and the
// toolkit's translators), the scaling of design-screen sizes, and the users and rights handed on
// to their own classes.
#include "CUiPropertyObj.h"

#include "WidgetPermissionRegistry.h"
#include "folderListing.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <cstdint>

namespace {

// Language whose file stands in when the chosen language has no translation file.
const char* const kFallbackLanguage = "tr_chs";
// The only language that also gets the toolkit's own translation (its standard buttons and
// dialogs), kept in the translation folder under this name.
const char* const kToolkitLanguage = "tr_chs";
const char* const kToolkitFile = "qt_zh_CN.qm";

// Sheet every widget of the mix-in gets before its own.
const char* const kMainSheetName = "main";

// value * actual / design, the product taken first and the quotient truncated toward zero. The
// product is formed in 64 bits so that large sizes (the toolkit's maximum widget size) do not
// overflow; a result outside the int range is clamped to it.
int scaleFromDesign(int value, int actual, int design)
{
    const int64_t scaled = int64_t(value) * actual / design;
    return static_cast<int>(std::clamp<int64_t>(scaled, INT_MIN, INT_MAX));
}

}  // namespace

QString CUiPropertyObj::s_stylesheetDirection;
QString CUiPropertyObj::s_languageDirection;
QStringList CUiPropertyObj::s_languageList;
QString CUiPropertyObj::s_currentLanguage;
QSize CUiPropertyObj::s_currentScreenSize(kDesignScreenWidth, kDesignScreenHeight);
CUiPropertyObj::LanguageChanged CUiPropertyObj::s_languageChanged;

void CUiPropertyObj::initialize(const QString& styleSheetFolder, const QString& languageFolder)
{
    s_stylesheetDirection = styleSheetFolder;
    s_languageDirection = languageFolder;
    initUserStore();
    buildLanguageList();
}

void CUiPropertyObj::setupStyle(QWidget* widget)
{
    // Read once: a later change of the style folder keeps the main sheet of the first call.
    static const QString mainSheet = styleSheet(kMainSheetName);
    if (widget != nullptr)
        widget->setStyleSheet(mainSheet + styleSheet(m_propertyName));
}

void CUiPropertyObj::setStyleSheetDirection(const QString& folder)
{
    s_stylesheetDirection = folder;
}

QString CUiPropertyObj::getStyleSheetDirection()
{
    return s_stylesheetDirection;
}

QString CUiPropertyObj::styleSheet(const QString& name)
{
    const QString path = QString("%1/%2.qss").arg(s_stylesheetDirection, name);
    if (!QFile::exists(path))
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

void CUiPropertyObj::setLanguageDirection(const QString& folder)
{
    s_languageDirection = folder;
}

QString CUiPropertyObj::getLanguageDirection()
{
    return s_languageDirection;
}

void CUiPropertyObj::buildLanguageList()
{
    s_languageList = ternvale::getFileNamesWithSuffix(s_languageDirection, "qm");
    // The folder's name order, whatever order the file system lists the files in.
    s_languageList.sort(Qt::CaseInsensitive);
}

QStringList CUiPropertyObj::getLanguageList()
{
    return s_languageList;
}

bool CUiPropertyObj::setCurrentLanguage(const QString& id)
{
    s_currentLanguage = id;
    updateCurrrentLanguage();
    return true;
}

QString CUiPropertyObj::getCurrentLanguage()
{
    return s_currentLanguage;
}

void CUiPropertyObj::updateCurrrentLanguage()
{
    qDebug() << "s_currentLanguage" << s_currentLanguage;

    static QTranslator* appTranslator = new QTranslator;
    const QDir folder(s_languageDirection);
    QString file = folder.filePath(s_currentLanguage) + ".qm";
    qInfo() << "language catalogue" << file;
    if (!QFile::exists(file))
        file = folder.filePath(kFallbackLanguage) + ".qm";

    // Removing first keeps the application's translator list free of repeated entries when
    // the language is switched more than once.
    QCoreApplication::removeTranslator(appTranslator);
    appTranslator->load(file);
    QCoreApplication::installTranslator(appTranslator);

    QString toolkitFile;
    if (s_currentLanguage == kToolkitLanguage)
        toolkitFile = folder.filePath(kToolkitFile);

    static QTranslator* toolkitTranslator = new QTranslator;
    QCoreApplication::removeTranslator(toolkitTranslator);
    if (toolkitFile.length() > 1) {
        toolkitTranslator->load(toolkitFile);
        QCoreApplication::installTranslator(toolkitTranslator);
    }

    if (s_languageChanged)
        s_languageChanged();
}

void CUiPropertyObj::setLanguageChangedHandler(LanguageChanged handler)
{
    s_languageChanged = std::move(handler);
}

void CUiPropertyObj::setCurrentScreenSize(const QSize& size)
{
    s_currentScreenSize = size;
}

QSize CUiPropertyObj::getCurrentScreenSize()
{
    return s_currentScreenSize;
}

int CUiPropertyObj::scaledScreenWidth(int width)
{
    return scaleFromDesign(width, s_currentScreenSize.width(), kDesignScreenWidth);
}

int CUiPropertyObj::scaledScreenHeight(int height)
{
    return scaleFromDesign(height, s_currentScreenSize.height(), kDesignScreenHeight);
}

QSize CUiPropertyObj::scaledScreenSize(const QSize& size)
{
    return QSize(scaledScreenWidth(size.width()), scaledScreenHeight(size.height()));
}

void CUiPropertyObj::setWidgetSize(QWidget* widget, const QSize& size)
{
    widget->setFixedSize(scaledScreenSize(size));
}

void CUiPropertyObj::setWidgetMinimumWidth(QWidget* widget, int width)
{
    widget->setMinimumWidth(scaledScreenWidth(width));
}

void CUiPropertyObj::setWidgetMinimumHeight(QWidget* widget, int height)
{
    widget->setMinimumHeight(scaledScreenHeight(height));
}

void CUiPropertyObj::setWidgetMinimumSize(QWidget* widget, const QSize& size)
{
    widget->setMinimumSize(scaledScreenSize(size));
}

void CUiPropertyObj::setWidgetMaximumWidth(QWidget* widget, int width)
{
    widget->setMaximumWidth(scaledScreenWidth(width));
}

void CUiPropertyObj::setWidgetMaximumHeight(QWidget* widget, int height)
{
    widget->setMaximumHeight(scaledScreenHeight(height));
}

void CUiPropertyObj::setWidgetMaximumSize(QWidget* widget, const QSize& size)
{
    widget->setMaximumSize(scaledScreenSize(size));
}

// --- users and rights ---

namespace {

UserStore& appUsers()
{
    return UserStore::instance();
}

WidgetPermissionRegistry& appRights()
{
    return WidgetPermissionRegistry::instance();
}

}  // namespace

// References bind at compile time, so the names are there whatever the order of static start-up.
const QString& CUiPropertyObj::kDefaultUser = UserStore::kDefaultUser;
const QString& CUiPropertyObj::kAdminUser = UserStore::kAdminUser;

void CUiPropertyObj::initUserStore() { appUsers().startUp(); }
QString CUiPropertyObj::userFilePath() { return appUsers().filePath(); }
SdkError CUiPropertyObj::loadUser() { return appUsers().loadFile(); }
SdkError CUiPropertyObj::saveUser() { return appUsers().saveFile(); }
QStringList CUiPropertyObj::getUserList() { return appUsers().userNames(); }
std::vector<UserPermission> CUiPropertyObj::getUserPermissionList() { return appUsers().records(); }

int CUiPropertyObj::getUserInformation(const QString& name, UserPermission& info)
{
    return appUsers().userRecord(name, info);
}

int CUiPropertyObj::getUserPassword(const QString& name, QString& password)
{
    return appUsers().storedPassword(name, password);
}

int CUiPropertyObj::getUserPermission(const QString& name, std::vector<PermissionItemSetting>& list)
{
    return appUsers().rightsOf(name, list);
}

int CUiPropertyObj::addUser(UserPermission user) { return appUsers().addRecord(std::move(user)); }
int CUiPropertyObj::deleteUser(const QString& name) { return appUsers().removeRecord(name); }

int CUiPropertyObj::modifyUserPassword(const QString& name, const QString& password)
{
    return appUsers().setPassword(name, password);
}

int CUiPropertyObj::setUserPermission(const QString& name, const std::vector<PermissionItemSetting>& list)
{
    return appUsers().setRights(name, list);
}

int CUiPropertyObj::userLogin(const QString& name, const QString& password)
{
    return appUsers().logIn(name, password);
}

int CUiPropertyObj::userUnLogin() { return appUsers().logOut(); }

QString CUiPropertyObj::getCurrentUser(bool* loggedIn) { return appUsers().currentUser(loggedIn); }
QString CUiPropertyObj::loginFailedString() { return UserStore::logInFailedText(); }
void CUiPropertyObj::setLoginFailureDelay(LoginDelay delay) { appUsers().setLoginFailureDelay(std::move(delay)); }

void CUiPropertyObj::setupWidgetPermision(QWidget* widget, PermissionType type, PermissionMode mode)
{
    appRights().guardWidget(widget, type, mode);
}

void CUiPropertyObj::removeWidgetPermision(QWidget* widget) { appRights().releaseWidget(widget); }
void CUiPropertyObj::updateWidgetPermission() { appRights().applyRights(); }

void CUiPropertyObj::updateWidgetPermission(QWidget* widget, const PermissionItem& item, const QString& user)
{
    appRights().applyRights(widget, item, user);
}

int CUiPropertyObj::isWidgetHasPermision(QWidget* widget, const QString& user)
{
    return appRights().widgetRight(widget, user);
}

int CUiPropertyObj::isWidgetHasPermision(QWidget* widget) { return appRights().widgetRight(widget); }

bool CUiPropertyObj::setWidgetEnabled(QWidget* widget, bool wanted)
{
    return appRights().setEnabledUnlessRefused(widget, wanted);
}

bool CUiPropertyObj::setWidgetVisible(QWidget* widget, bool wanted)
{
    return appRights().setVisibleUnlessRefused(widget, wanted);
}

void CUiPropertyObj::setWidgetState(QWidget* widget, PermissionMode mode, bool on)
{
    WidgetPermissionRegistry::applyMode(widget, mode, on);
}

bool CUiPropertyObj::isItemHasPermision(PermissionType type)
{
    return !appUsers().isGranted(appUsers().currentUser(), type);
}

QString CUiPropertyObj::permissionString(PermissionType type) { return permissionDisplayText(type); }
QString CUiPropertyObj::hasNoPermissionString(PermissionType type) { return noPermissionText(type); }
