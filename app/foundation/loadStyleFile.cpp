// Loads a theme style sheet into a plain style-sheet text.
#include "loadStyleFile.h"

#include "qtutils/QsseFileLoader.h"
#include "styleText.h"
#include "themeResources.h"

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

namespace {

// The roles a style sheet's "color" sets: the texts, and the placeholder at half their opacity.
void setTextColour(QPalette& palette, QPalette::ColorGroup group, const QColor& colour)
{
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text})
        palette.setColor(group, role, colour);
    QColor placeholder = colour;
    placeholder.setAlpha((colour.alpha() + 1) / 2);
    palette.setColor(group, QPalette::PlaceholderText, placeholder);
}

}  // namespace

QPalette themeTextPalette(QPalette base)
{
    const QColor text = ColorFromString(QSS_Get("$TextColor", QString()));
    const QColor disabled = ColorFromString(QSS_Get("$DisabledTextColor", QString()));
    if (text.isValid()) {
        setTextColour(base, QPalette::Active, text);
        setTextColour(base, QPalette::Inactive, text);
    }
    if (disabled.isValid())
        setTextColour(base, QPalette::Disabled, disabled);
    return base;
}

}  // namespace ternvale
