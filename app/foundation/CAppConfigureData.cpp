// The optional configure.json of the application folder.
#include "CAppConfigureData.h"

#include "textUtils.h"

#include <QCoreApplication>
#include <QJsonArray>

// Reads configure.json from the application folder into one shared object on first request. Both
// data getters call load() first and then hand back what it cached, while findLanguage only
// searches the root already held.
CAppConfigureData& CAppConfigureData::getObject()
{
    static CAppConfigureData instance;
    return instance;
}

bool CAppConfigureData::load()
{
    if (loaded)
        return true;
    QJsonObject object;
    if (!ternvale::OpenJsonObject(object, QCoreApplication::applicationDirPath() + "/configure.json"))
        return false;
    root = object;
    // findLanguage searches root, so root has to be assigned first; a file without a zh-CN entry
    // leaves languageData empty and still counts as loaded.
    languageData = findLanguage("zh-CN");
    loaded = true;
    return true;
}

QJsonObject CAppConfigureData::findLanguage(const QString& name) const
{
    const QJsonValue languages = root.value("Language");
    if (!languages.isArray())
        return QJsonObject();
    for (const QJsonValue& entry : languages.toArray()) {
        const QJsonObject language = entry.toObject();
        if (language.value("Name").isString() && language.value("Name").toString() == name)
            return language;
    }
    return QJsonObject();
}

QJsonObject CAppConfigureData::getLanguageData()
{
    load();
    return languageData;
}

QJsonObject CAppConfigureData::getRoot()
{
    load();
    return root;
}
