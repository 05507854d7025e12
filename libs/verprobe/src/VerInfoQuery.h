// The update server's version list ("versions.txt") and the information file of each version:
// which versions are offered, where their files lie, and what an update does besides copying.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The parsed information file of one version.
struct VERINFO {
    QString date;             // "date:" of [GLOBAL]; kept, not shown
    QString label;            // "label:" of the language part; kept, not shown
    QString log;              // update log in the UI language, lines ending in CR CR LF
    QStringList removedFiles; // "remove:" lines, paths relative to the application folder
    QStringList scripts;      // "script:" lines (never run: nothing signs them)
    bool restartInstall = true; // the patch is installed only after the program has exited
    bool reboot = true;         // the program must restart after installing
};

// One entry of the version list. File names are relative to the server's base address.
struct VERITEM {
    QString baseVersion;     // the [section] the entry stands in: its version line
    QString version;
    QString path;            // the section's folder, empty or ending in "/"
    QString infoUrl;
    QString patchUrl;        // empty for the entry of the section's own base version
    QString installerUrl;
    QString patchSha256;     // lower-case hex when the list gives the package's hash
    QString installerSha256;
    VERINFO info;            // empty until the information file is read
};

class VerInfoQuery {
public:
    // Fetches and parses the list; with `complete` false only versions newer than the local
    // one. Appends to `list` (the caller owns the entries); false with the network error text.
    static bool GetServerAvailableVerList(bool complete, QList<VERITEM*>& list, QString& error);
    // Fetches and parses the item's information file; false also when it has no log in the UI
    // language (with an empty error text).
    static bool GetServerVerInfo(VERITEM* item, QString& error);
    // The last version of the whole list, or empty when it lists none.
    static bool GetLatestVerName(QString& name);

    // The parsers; both change the line ends of `text` in place. The forms without a local
    // version or language take them from the application object.
    static void ParseAvailableVerList(QString& text, bool complete, QList<VERITEM*>& list);
    static void ParseAvailableVerList(QString& text, bool complete, const QString& localVersion,
                                      QList<VERITEM*>& list);
    static void ParseVerInfo(QString& text, VERINFO& info);
    static void ParseVerInfo(QString& text, const QString& uiLanguage, VERINFO& info);

    // The comparison the application uses too.
    static int CompareVersion(const QString& a, const QString& b);
    static bool IsSubVersion(const QString& line, const QString& version);
    static QString GetVerStart(const QString& version);
};
