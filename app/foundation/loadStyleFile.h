// Loads a theme style sheet: the extended language is preprocessed and the run-time
// placeholders expanded, giving a sheet the toolkit can apply.
#pragma once

#include <QString>

namespace ternvale {

// Empty when the file does not exist; files it imports are looked for in its folder first.
QString loadStyleFile(const QString& path);

}  // namespace ternvale
