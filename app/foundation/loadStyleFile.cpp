// Loads a theme style sheet into a plain style-sheet text.
#include "loadStyleFile.h"

#include "qtutils/QsseFileLoader.h"
#include "styleText.h"

#include <QFileInfo>

namespace ternvale {

QString loadStyleFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QString();
    QString text;
    {
        Qsse::QsseFileLoader loader(info.absolutePath());
        text = loader.loadStyleSheet(info.fileName());
    }
    formalStyleString(text, false);
    return text;
}

}  // namespace ternvale
