// The optional "configure.json" in the application folder (title, version, resource folder,
// per-language data), read once it is first needed.
#pragma once

#include <QJsonObject>
#include <QString>

class CAppConfigureData {
public:
    static CAppConfigureData& getObject();

    // Reads the file unless it was read already; a failed read is tried again next time.
    bool load();
    // The first entry of the root's "Language" array whose "Name" equals `name`.
    QJsonObject findLanguage(const QString& name) const;
    QJsonObject getLanguageData();
    // The root object (empty while the file could not be read).
    QJsonObject getRoot();

private:
    CAppConfigureData() = default;

    bool loaded = false;
    QJsonObject root;
    QJsonObject languageData;
};
