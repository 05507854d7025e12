// Language side of the user-interface mix-in: translation folder, language list, current
// language and the application's and the toolkit's translators.
#include "CUiPropertyObj.h"

#include "CApp.h"
#include "folderListing.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTranslator>

namespace {

// Language whose file stands in when the chosen language has no translation file.
const char* const kFallbackLanguage = "tr_chs";
// The only language that also gets the toolkit's own translation (its standard buttons and
// dialogs), kept in the translation folder under this name.
const char* const kToolkitLanguage = "tr_chs";
const char* const kToolkitFile = "qt_zh_CN.qm";

}  // namespace

QString CUiPropertyObj::s_languageDirection;
QStringList CUiPropertyObj::s_languageList;
QString CUiPropertyObj::s_currentLanguage;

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
    qDebug() << file;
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

    if (CApp* app = CApp::instance())
        emit app->signalLanguageChanage();
}
