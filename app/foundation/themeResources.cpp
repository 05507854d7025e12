// Theme and OEM resource paths, main.qss values, colour texts and the picture caches.
#include "themeResources.h"

#include "appFolders.h"
#include "iniConfig.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace ternvale {

namespace {

// Gives "_40x40" for 40 by 40, and nothing when either side is 0 or less, so requests without a
// usable size share the key that is the bare path.
QString sizeSuffix(int w, int h)
{
    return (w > 0 && h > 0) ? QString::asprintf("_%dx%d", w, h) : QString();
}

// Reads a run of hexadecimal digits; only the low 24 bits matter to the callers, so digits
// beyond them (an alpha byte) simply wrap away.
quint64 readHex(const QString& text)
{
    quint64 value = 0;
    for (QChar c : text) {
        const ushort u = c.unicode();
        int digit = 0;
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        else
            break;
        // The unsigned value wraps at 64 bits, which leaves the low 24 bits right however long the
        // run is: "80102030" still ends in 102030.
        value = value * 16 + static_cast<quint64>(digit);
    }
    return value;
}

// Takes the digits up to the first character that is not hexadecimal, so a closing ")" may follow
// them: "102030)" gives 16, 32, 48. The alpha is left as the caller set it.
void setRgbFromHex(QColor& colour, const QString& hexDigits)
{
    const quint64 v = readHex(hexDigits);
    colour.setRed(static_cast<int>((v >> 16) & 0xFF));
    colour.setGreen(static_cast<int>((v >> 8) & 0xFF));
    colour.setBlue(static_cast<int>(v & 0xFF));
}

// One integer component: leading blanks skipped, "0x" for hexadecimal, empty gives 0.
int readComponent(const QString& text)
{
    // The string has to outlive p, which points into its buffer.
    const std::wstring wide = text.toStdWString();
    const wchar_t* p = wide.c_str();
    while (*p == L' ' || *p == L'\t')
        ++p;
    // The prefix is skipped by hand and the base is fixed on both paths, so a leading 0 never
    // means octal: "0x1F" gives 31 and "010" gives 10.
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X'))
        return static_cast<int>(std::wcstol(p + 2, nullptr, 16));
    return static_cast<int>(std::wcstol(p, nullptr, 10));
}

// Splits the text after "rgb(" or "rgba(" into components: every one but the last ends at a
// ",", the last at a ")". A missing terminator ends the component at the end of the text;
// components past the end are empty.
QStringList splitComponents(const QString& text, int count)
{
    // "10, 20, 30)" with a count of 3 gives "10", " 20" and " 30"; the blanks are left for
    // readComponent to skip. The list holds exactly count entries, so callers index it without
    // checking its size.
    QStringList parts;
    int pos = 0;
    for (int i = 0; i < count; ++i) {
        const QChar end = (i + 1 < count) ? QChar(',') : QChar(')');
        int stop = pos < text.size() ? text.indexOf(end, pos) : -1;
        if (stop < 0)
            stop = text.size();
        parts.append(pos < text.size() ? text.mid(pos, stop - pos) : QString());
        pos = stop + 1;
    }
    return parts;
}

// The map owns its pixmaps through unique_ptr and nothing here erases an entry, which is what
// keeps the pointers handed out valid. There is no lock around it, so lookups belong on the GUI
// thread, where pixmaps are used anyway.
std::map<QString, std::unique_ptr<QPixmap>>& pixmapCache()
{
    static std::map<QString, std::unique_ptr<QPixmap>> cache;
    return cache;
}

std::map<QString, std::unique_ptr<QIcon>>& iconCache()
{
    static std::map<QString, std::unique_ptr<QIcon>> cache;
    return cache;
}

// The shorter side of the area inside the margins, used for a square picture box: 120 by 40 gives
// 40.
int contentSide(QWidget* widget)
{
    const QRect r = widget->contentsRect();
    return qMin(r.width(), r.height());
}

}  // namespace

QString OEMRes_FilePath(const QString& file)
{
    // All three arguments go in with one arg() call, so a "%1" inside a folder name is not taken
    // for a placeholder.
    return QString("%1/ui/OEM/%2/%3").arg(AppData_Folder(), OEM_GetName(), file);
}

QString Theme_GetName()
{
    // Once a non-empty name is held, a later change of the setting is not seen until the program
    // starts again.
    static QString name;
    if (name.isEmpty())
        name = UiCache_Get("UI", "CurrentTheme", "default");
    return name;
}

QString Theme_ImageFilePath(const QString& file)
{
    const QString path = QString("%1/ui/theme/%2/images/%3").arg(AppData_Folder(), Theme_GetName(), file);
    // An empty name asks for the folder itself, so no drawing is looked up for it.
    return file.isEmpty() ? path : ThemeDrawingPath(path);
}

QString ThemeDrawingPath(const QString& path)
{
    const QFileInfo info(path);
    // The suffix comes without its dot. The disk is asked last, and an existing file wins over a
    // drawing of the same name.
    if (info.suffix().isEmpty() || info.suffix() == QLatin1String("svg") || info.exists())
        return path;
    // Only the letters after the dot are cut: "fill.png" becomes "fill." and then "fill.svg".
    const QString drawing = path.left(path.size() - info.suffix().size()) + QLatin1String("svg");
    return QFileInfo::exists(drawing) ? drawing : path;
}

QString Theme_QssFilePath(const QString& file)
{
    return QString("%1/ui/theme/%2/qss/%3").arg(AppData_Folder(), Theme_GetName(), file);
}

QString QSS_Get(const QString& name, const QString& defaultText)
{
    // When the file cannot be opened the text stays empty, the search below fails and the default
    // is returned.
    QString text;
    QFile file(Theme_QssFilePath("main.qss"));
    if (file.open(QIODevice::ReadOnly))
        text = QString::fromUtf8(file.readAll());

    const QString marker = name + ":";
    // This is a plain text search for the first occurrence; selectors and blocks play no part.
    int pos = text.indexOf(marker);
    if (pos < 0)
        return defaultText;
    pos += marker.size();
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    int end = pos;
    while (end < text.size() && text[end] != ';' && text[end] != '\r' && text[end] != '\n')
        ++end;
    // A name with nothing after its colon gives an empty text, not the default. Blanks before the
    // ";" stay in the value.
    return text.mid(pos, end - pos);
}

int QSS_GetI(const QString& name, int defaultValue, int /*base*/)
{
    // The default is written out as text so that it passes through the same conversion as a value
    // from the file.
    return GpxStrtoI32(QSS_Get(name, QString::number(defaultValue)));
}

QColor ColorFromString(const QString& text)
{
    QColor colour;
    if (text.isEmpty())
        return QColor(0, 0, 0, 255);

    if (text.startsWith('#')) {
        // Starting from opaque black gives the colour an alpha of 255, which setRgbFromHex does
        // not touch; "#80102030" therefore comes out as opaque 16, 32, 48.
        colour = QColor(0, 0, 0, 255);
        setRgbFromHex(colour, text.mid(1));
        return colour;
    }

    if (text.startsWith("rgba(")) {
        colour = QColor(0, 0, 0, 255);
        const QString rest = text.mid(5);
        if (rest.startsWith('#')) {
            const int comma = rest.indexOf(',');
            // For "#102030, 0.5)" the comma is at 7, so six digits are taken from position 1. A
            // length of -1 takes everything that is left when there is no comma.
            setRgbFromHex(colour, rest.mid(1, comma < 0 ? -1 : comma - 1));
            if (comma >= 0) {
                int close = rest.indexOf(')', comma + 1);
                const QString alpha = rest.mid(comma + 1, close < 0 ? -1 : close - comma - 1).trimmed();
                // Here the alpha is a fraction from 0 to 1. Without a comma this step is skipped
                // and the colour stays opaque.
                colour.setAlphaF(std::strtod(alpha.toLatin1().constData(), nullptr));
            }
            return colour;
        }
        const QStringList parts = splitComponents(rest, 4);
        colour.setRed(readComponent(parts[0]));
        colour.setGreen(readComponent(parts[1]));
        colour.setBlue(readComponent(parts[2]));
        // In the all-number form the alpha is a whole number from 0 to 255, unlike the fraction
        // after a "#" colour.
        colour.setAlpha(readComponent(parts[3]));
        return colour;
    }

    if (text.startsWith("rgb(")) {
        colour = QColor(0, 0, 0, 255);
        const QString rest = text.mid(4);
        if (rest.startsWith('#')) {
            // The closing ")" needs no search, since reading the digits stops there.
            setRgbFromHex(colour, rest.mid(1));
            return colour;
        }
        const QStringList parts = splitComponents(rest, 3);
        colour.setRed(readComponent(parts[0]));
        colour.setGreen(readComponent(parts[1]));
        colour.setBlue(readComponent(parts[2]));
        return colour;
    }

    // A name the toolkit does not know leaves the colour invalid, which callers can test with
    // isValid().
    colour.setNamedColor(text);
    return colour;
}

QPixmap* LookupPixmap(const QString& path, int w, int h)
{
    // The key holds the box asked for, not the size that results: a 200 by 100 picture asked for
    // at 40 by 40 is kept as 40 by 20 under "_40x40".
    const QString key = path + sizeSuffix(w, h);
    auto& cache = pixmapCache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    // A picture that fails to load is cached as a null pixmap, so the result is never a null
    // pointer and the file is not tried again.
    auto pixmap = std::make_unique<QPixmap>(path);
    if (w > 0 && h > 0 && !pixmap->isNull())
        *pixmap = pixmap->scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // The plain pointer is taken before the move, after which the local unique_ptr is empty.
    QPixmap* result = pixmap.get();
    cache.emplace(key, std::move(pixmap));
    return result;
}

QIcon* LookupIcon(const QString& path, int w, int h)
{
    const QString key = path + sizeSuffix(w, h);
    auto& cache = iconCache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    // Going through LookupPixmap leaves the scaled picture in the pixmap cache too, where a label
    // can reuse it.
    auto icon = std::make_unique<QIcon>(*LookupPixmap(path, w, h));
    QIcon* result = icon.get();
    cache.emplace(key, std::move(icon));
    return result;
}

QIcon* LookupIcon(const QString& path, const QString& secondPath, int w, int h)
{
    const int slash = qMax(secondPath.lastIndexOf('/'), secondPath.lastIndexOf('\\'));
    const QString secondName = slash < 0 ? QString() : secondPath.mid(slash + 1);
    // "/t/off.png" with "/t/on.png" at 16 by 16 gives the key "/t/off.png_on.png_16x16", apart
    // from the single-picture key "/t/off.png_16x16".
    const QString key = path + "_" + secondName + sizeSuffix(w, h);
    auto& cache = iconCache();
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second.get();
    auto icon = std::make_unique<QIcon>();
    // The Off and On states tell the two pictures apart; a checkable button switches between them
    // by itself.
    icon->addPixmap(*LookupPixmap(path, w, h), QIcon::Selected, QIcon::Off);
    icon->addPixmap(*LookupPixmap(secondPath, w, h), QIcon::Selected, QIcon::On);
    QIcon* result = icon.get();
    cache.emplace(key, std::move(icon));
    return result;
}

QIcon createScaledIcon(int w, int h, const QString& path)
{
    return *LookupIcon(path, w, h);
}

QIcon createScaledIcon(QWidget* widget, const QString& path)
{
    // A widget with no room yet gives a side of 0 or less, and the icon then carries the picture
    // at its own size.
    const int side = contentSide(widget);
    return *LookupIcon(path, side, side);
}

void setScaledContent(QWidget* widget, const QString& path)
{
    // The null second path is the mark for a single picture.
    setScaledContent(widget, path, QString());
}

void setScaledContent(QWidget* widget, const QString& path, const QString& secondPath)
{
    const int side = contentSide(widget);
    // A label has no checked state, so the second path is not used for it.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setPixmap(*LookupPixmap(path, side, side));
        return;
    }
    // Other kinds of widget, a check box among them, are left as they are.
    QAbstractButton* button = qobject_cast<QPushButton*>(widget);
    if (button == nullptr)
        button = qobject_cast<QToolButton*>(widget);
    if (button == nullptr)
        return;
    button->setIconSize(QSize(side, side));
    // The test is for null, not empty: an empty but non-null second path still takes the
    // two-picture route.
    button->setIcon(secondPath.isNull() ? *LookupIcon(path, side, side) : *LookupIcon(path, secondPath, side, side));
}

}  // namespace ternvale
