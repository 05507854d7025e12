// Loads a theme style sheet into a plain style-sheet text.
#include "loadStyleFile.h"

#include "qtutils/QsseFileLoader.h"
#include "styleText.h"
#include "themeResources.h"

#include <QFileInfo>

namespace ternvale {

QString loadStyleFile(const QString& path, QMap<QString, QString>* variables)
{
    const QFileInfo info(path);
    // An early return leaves `variables` as the caller passed it.
    if (!info.exists())
        return QString();
    QString text;
    {
        // The loader gets the folder and the sheet's bare name separately. The variables must be
        // taken after the load, which defines them, and before the loader goes out of scope.
        Qsse::QsseFileLoader loader(info.absolutePath());
        text = loader.loadStyleSheet(info.fileName());
        if (variables != nullptr)
            *variables = loader.definedVariables();
    }
    formalStyleString(text, false);
    return text;
}

namespace {

// The roles a style sheet's "color" sets.
void setTextColour(QPalette& palette, QPalette::ColorGroup group, const QColor& colour)
{
    for (QPalette::ColorRole role :
         {QPalette::ButtonText, QPalette::WindowText, QPalette::Text, QPalette::PlaceholderText})
        palette.setColor(group, role, colour);
}

}  // namespace

QPalette themeTextPalette(QPalette base, const QMap<QString, QString>& variables)
{
    const auto colour = [&variables](const char* name) {
        // A missing or blank variable gives an invalid colour, which the tests below read as
        // "leave the base alone".
        const QString value = variables.value(QString::fromLatin1(name)).trimmed();
        return value.isEmpty() ? QColor() : ColorFromString(value);
    };
    const QColor text = colour("$TextColor");
    const QColor disabled = colour("$DisabledTextColor");
    // Active and Inactive get the same colour, so text does not change when its window loses the
    // focus. The disabled colour is independent: a theme may define either one alone.
    if (text.isValid()) {
        setTextColour(base, QPalette::Active, text);
        setTextColour(base, QPalette::Inactive, text);
    }
    if (disabled.isValid())
        setTextColour(base, QPalette::Disabled, disabled);
    return base;
}

}  // namespace ternvale
