// Turns a theme style sheet written in the extended style-sheet language (@import of other
// files, $variables, rgba(#RRGGBB, alpha)) into one plain style-sheet text for the toolkit.
#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

class QTextStream;

namespace Qsse {

class QsseFileLoader {
public:
    // `basePath`: a file whose bare name exists in this folder is taken from there first; an
    // empty argument means ":/StyleSheets/".
    explicit QsseFileLoader(const QString& basePath);

    // The processed text of the file and everything it imports; empty on failure. Variables
    // defined by an earlier call on the same loader stay defined.
    QString loadStyleSheet(const QString& name);
    // Error and info messages of the last load.
    QStringList messages() const;
    // The variables the loaded files defined, by name ("$TextColor"), each with its value as
    // substituted into the sheet.
    const QMap<QString, QString>& definedVariables() const { return variables; }
    static qint64 maxAllowedFileSize();

private:
    QString processFile(const QString& name);
    bool getEffectiveFilePath(const QString& name, QString& path, QString* folder);
    bool alreadyProcessed(const QString& path) const;
    bool getFileContents(const QString& path, QString& contents);
    QString processFileContents(const QString& contents);
    QString removeComments(const QString& text) const;
    bool processLine(QString line, QTextStream& out);
    bool processImportClause(QString& line, QString& out);
    bool processVariableDefinition(QString& line);
    void createVariable(const QString& name, const QString& value);
    QString lookupVariable(const QString& name);
    QString replaceVariables(QString text);
    bool substVariableName(QString& text);
    QString replaceFunctions(QString text) const;
    QString substFunction(const QString& name, const QString& arguments) const;
    void reportStyleFileError(const QString& file, const QString& detail);
    void reportVariableError(const QString& name, const QString& detail);
    void reportInfo(const QString& message);
    void traceFileInfo(const QString& message, const QString& file) const;
    QString currentFile() const;

    QString basePath;
    QStringList fileStack;
    QStringList folderStack;
    QSet<QString> processedFiles;
    QMap<QString, QString> variables;
    QString currentClause;
    QStringList messageList;
};

}  // namespace Qsse
