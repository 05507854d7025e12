// The one way the application asks the operator for a file to open, a name to save under or a
// folder: the platform's own file dialog through the toolkit's static functions.
#pragma once

#include <QString>

#include <functional>

class QWidget;

class FileDialogProxy {
public:
    FileDialogProxy() = default;

    // The filter is in the toolkit's syntax ("Pictures (*.png *.bmp);;All (*)") and is passed on
    // unchanged; no suffix is added to the chosen name. Both give an empty string on cancel.
    static QString getOpenFileName(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter);
    // The platform dialog itself asks before an existing file is replaced.
    static QString getSaveFileName(QWidget* parent, const QString& caption,
                                   const QString& directory, const QString& filter);
    // A folder (folders only shown); empty on cancel. A scripted answer sees an empty filter.
    static QString getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory);

    // Answers every dialog in place of the platform's, on the caller's thread, as tests do;
    // save tells a save dialog from an open one. An empty function brings the dialogs back.
    using AnswerFunction = std::function<QString(bool save, const QString& caption,
                                                 const QString& directory, const QString& filter)>;
    static void setAnswerFunction(AnswerFunction answer);
};
