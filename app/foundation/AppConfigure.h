// Look-ups in the application's configure.json by path ("AppTitle", "Language[1]Name") and the
// image and icon paths of its resource folder.
#pragma once

#include <QJsonObject>
#include <QString>

namespace ternvale {

class AppConfigure {
public:
    // The object the path leads to (a path naming an object ends with "/" or "]").
    static QJsonObject getConfigureJsonValue(const QString& path);
    // The text the path leads to; empty when it leads to no text.
    static QString getConfigureValue(const QString& path);

    static QString getTitle();
    static QString getVersion();
    // The application folder followed by the configured "ResourceDir" (just the application
    // folder when none is configured).
    static QString getResourceDir();
    // "<resource folder>/image/<name>.<extension>".
    static QString getImage(const QString& name, const QString& extension);
    static QString getIcon(const QString& name);
    static QString getAppIcon();
};

}  // namespace ternvale
