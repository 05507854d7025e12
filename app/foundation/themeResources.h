// Paths of the theme and OEM resources among the shipped files, single values of the theme's main
// style sheet, colour texts, and the process-wide caches of scaled pixmaps and icons.
#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

class QWidget;

namespace ternvale {

// "<shipped files>/ui/OEM/<OEM name>/<file>" (AppData_Folder); an empty file gives the folder with a
// trailing "/".
QString OEMRes_FilePath(const QString& file);

// Current theme folder name: uicache.ini [UI] CurrentTheme, default "default"; kept once read.
QString Theme_GetName();
// "<shipped files>/ui/theme/<theme>/images/<file>" and ".../qss/<file>". A picture name finds the
// theme's drawing of that name (ThemeDrawingPath).
QString Theme_ImageFilePath(const QString& file);
QString Theme_QssFilePath(const QString& file);
// The theme keeps its drawings as SVG files, while the code and the forms name them as the
// pictures they stand for ("fill.png", "plain/bitmap_p.bmp"): `path` itself when a file is
// there, else the file of the same name with the suffix ".svg" when that one is there, else `path`.
QString ThemeDrawingPath(const QString& path);

// The value written after "<name>:" in the theme's main.qss (read afresh on every call, without
// preprocessing), up to ";" or the end of the line; the default when the name is not there.
QString QSS_Get(const QString& name, const QString& defaultText);
int QSS_GetI(const QString& name, int defaultValue, int base = 10);

// "#RRGGBB", "rgba(#RRGGBB, a)", "rgba(r, g, b, a)", "rgb(#RRGGBB)", "rgb(r, g, b)", or a
// colour the toolkit knows by name; the empty text is opaque black.
QColor ColorFromString(const QString& text);

// Cached pictures, loaded once per path and size; a size is used only when both are above 0.
// The pointers stay valid until the process ends.
QPixmap* LookupPixmap(const QString& path, int w, int h);
QIcon* LookupIcon(const QString& path, int w, int h);
// Icon that shows `path` unchecked and `secondPath` checked.
QIcon* LookupIcon(const QString& path, const QString& secondPath, int w, int h);

QIcon createScaledIcon(int w, int h, const QString& path);
QIcon createScaledIcon(QWidget* widget, const QString& path);

// Puts the picture into a label, push button or tool button at the widget's size.
void setScaledContent(QWidget* widget, const QString& path);
void setScaledContent(QWidget* widget, const QString& path, const QString& secondPath);

}  // namespace ternvale
