// Look-ups in configure.json and the paths of its resource folder.
#include "AppConfigure.h"

#include "CAppConfigureData.h"
#include "OSHelp.h"
#include "textUtils.h"

#include <QCoreApplication>

namespace ternvale {

QJsonObject AppConfigure::getConfigureJsonValue(const QString& path)
{
    return GetJsonObject(CAppConfigureData::getObject().getRoot(), path);
}

QString AppConfigure::getConfigureValue(const QString& path)
{
    return GetJsonValue(CAppConfigureData::getObject().getRoot(), path);
}

QString AppConfigure::getTitle()
{
    return getConfigureValue("AppTitle");
}

QString AppConfigure::getVersion()
{
    return getConfigureValue("AppVersion");
}

QString AppConfigure::getResourceDir()
{
    // Brings the setting to one leading separator and no trailing one, so it can follow the
    // application folder and be followed by "/image": "res/" becomes "/res", and "/" alone becomes
    // empty. Only one trailing separator is cut.
    QString dir = getConfigureValue("ResourceDir").trimmed();
    if (!dir.isEmpty()) {
        if (!dir.startsWith('/') && !dir.startsWith('\\'))
            dir.prepend('/');
        if (dir.endsWith('/') || dir.endsWith('\\'))
            dir.chop(1);
    }
    return QCoreApplication::applicationDirPath() + dir;
}

QString AppConfigure::getImage(const QString& name, const QString& extension)
{
    // Passing all three texts in one arg() call replaces the markers in a single pass, so a "%2"
    // inside the folder path stays as it is.
    return QString("%1/image/%2.%3").arg(getResourceDir(), name, extension);
}

QString AppConfigure::getIcon(const QString& name)
{
    return getImage(name, OSHelp::getIconExtension());
}

QString AppConfigure::getAppIcon()
{
    return getIcon("App");
}

}  // namespace ternvale
