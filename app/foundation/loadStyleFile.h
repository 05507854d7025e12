// Loads a theme style sheet: the extended language is preprocessed and the run-time
// placeholders expanded, giving a sheet the toolkit can apply.
#pragma once

#include <QMap>
#include <QPalette>
#include <QString>

namespace ternvale {

// Empty when the file does not exist; files it imports are looked for in its folder first.
// With `variables`, also gives the variables the sheet and its imports define, by name.
QString loadStyleFile(const QString& path, QMap<QString, QString>* variables = nullptr);

// `base` with the theme's text colours ($TextColor and $DisabledTextColor among the variables
// loadStyleFile gave): the colours of every widget's text, given once as a palette. As a style
// rule for every widget they were matched against each widget and set as a palette of its own
// on each. A colour the theme does not define leaves `base` as it is.
QPalette themeTextPalette(QPalette base, const QMap<QString, QString>& variables);

}  // namespace ternvale
