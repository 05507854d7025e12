// Mix-in of the application's windows, dialogs and panels; holds the process-wide user-interface
// state they share. This file carries its language side: translation folder, languages found
// there, the current language and the installed translators.
#pragma once

#include <QString>
#include <QStringList>

class CUiPropertyObj {
public:
    // Folder of the translation files (":/Resources/lang" in the application).
    static void setLanguageDirection(const QString& folder);
    static QString getLanguageDirection();

    // Rebuilds the language list from the ".qm" files of the translation folder; the start-up
    // runs it once after the folder is set.
    static void buildLanguageList();
    static QStringList getLanguageList();

    // Stores `id` as the current language and installs its translators; always true.
    static bool setCurrentLanguage(const QString& id);
    static QString getCurrentLanguage();

    // (Re)loads the translators of the current language, installs them and emits
    // CApp::signalLanguageChanage() once they are in place.
    static void updateCurrrentLanguage();

private:
    static QString s_languageDirection;
    static QStringList s_languageList;
    static QString s_currentLanguage;
};
