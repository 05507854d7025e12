// The library's file, folder, process and path services. The library's own helpers live in
// `ternvale` like the application's, inside an inline namespace: code spells them
// ternvale::UtilsApi, while their linker names stay apart from the application's.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace ternvale {
inline namespace verprobe {

class UtilsApi {
public:
    // The application's folder: the executable's, unless set (tests use a temporary one).
    static QString getAppFolder();
    static void setAppFolder(const QString& folder);
    // The user's settings folder, the one the application writes its settings to: "ternvale"
    // in $XDG_CONFIG_HOME (or ~/.config), made when missing; unless set (tests use a temporary
    // one). Never below the installation.
    static QString getConfigFolder();
    static void setConfigFolder(const QString& folder);

    // Starts the program (made absolute) detached; false when no such file exists or it did
    // not start.
    static bool runExe(const QString& program, const QStringList& arguments);
    // The same with one argument, or none when `argument` is empty.
    static bool runExe(const QString& program, const QString& argument);

    // A path beginning with "." is taken below `base` (the application folder when empty) and
    // made absolute; any other path comes back unchanged.
    static QString getAbsoluteFilePath(const QString& path, const QString& base);
    static QString getAbsoluteFilePath(const QString& path);

    // Deletes everything in the folder (links are removed, never followed), then, with
    // removeSelf, the folder itself. A missing folder gives true; the first entry that cannot be
    // deleted stops the work with false.
    static bool truncateDir(const QString& folder, bool removeSelf);
    static bool ensurePathExist(const QString& folder);
    // Adds write permission for the owner, keeping the other permissions.
    static bool removeFileReadOnly(const QString& file);
    // Replaces `target` with a copy of `source`; on failure `error` says why.
    static bool copyFile(const QString& source, const QString& target, QString* error);
    // True when the file is gone afterwards.
    static bool RemoveFile(const QString& file, QString* error);

    // Destructive tokenizer over a zero-terminated wide text: the token up to the next
    // separator (replaced by 0), the cursor moved behind it; null at the end of the text.
    static wchar_t* getNextString(wchar_t*& cursor, wchar_t separator);

    // Applies the text of `file` as the widget's style sheet; false when it cannot be read. An
    // empty file name applies nothing and gives true.
    static bool setStyleSheet(QWidget* widget, const QString& file);

    // Style classes: names kept in the widget's "qtclass" property, a blank-separated text that
    // style sheets select on. A name counts as present when it occurs anywhere in the text
    // (case-sensitive). Changing the text re-polishes the widget, so rules on it apply at once.
    static void setQtClass(QWidget* widget, const char* name, bool on);
    static void addQtClass(QWidget* widget, const char* name);
    static void removeQtClass(QWidget* widget, const char* name);
    static bool existQtClass(QWidget* widget, const char* name);

    static QWidget* getTopWidget();
    static QString getFileName(const QString& path);
    static QString getFileNameNoExtension(const QString& path);
    static bool readFileContent(const QString& path, QString& text);
};

}  // namespace verprobe
}  // namespace ternvale
