// Style-sheet preprocessor: imports, variables and rgba(#RRGGBB, alpha).
#include "qtutils/QsseFileLoader.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include <cmath>
#include <utility>

namespace Qsse {

namespace {

// Expands a style sheet line by line and recursively: loadStyleSheet() starts processFile(), which
// resolves the name, reads the file, strips comments and hands each line to processLine(). A line
// first gives up its leading @import clauses, each expanded through processFile() again, then its
// leading variable definitions; what remains is written with variables replaced first and rgba()
// calls second. The file and folder stacks follow the import nesting, while one variable map
// serves all nested files. Errors go to the log and the message list, and the surrounding text is
// still processed.
const qint64 kMaxAllowedFileSize = 1000000;
const char* const kDefaultBasePath = ":/StyleSheets/";
// A dash belongs to a name only when a letter, digit or underscore follows it: "$main-bg" is one
// name, while "$a-" is "$a" plus a literal dash.
const char* const kVariableName = R"(\$[A-Za-z](?:-?[_0-9A-Za-z]+)*)";

// The patterns, built once per process and only read afterwards.
struct Patterns {
    // The atomic groups keep a long comment from causing backtracking. An opening mark without a
    // closing one does not match, so that text stays in the sheet.
    QRegularExpression comment{R"(/\*(?>(?:(?>[^*]+)|\*(?!/))*)\*/)", QRegularExpression::MultilineOption};
    QRegularExpression trailingBlanks{R"(\s+$)"};
    QRegularExpression variableName{kVariableName};
    // Group 1 is the indentation, 2 the name, 3 the value without surrounding blanks. The lazy
    // value ends at the first semicolon, so several definitions can share a line.
    QRegularExpression variableDefinition{QString(R"(^(\s*)()") + kVariableName + R"()\s*:\s*(.+?)\s*;\s*)"};
    // Inverted greediness makes the argument group stop at the first closing parenthesis;
    // otherwise "url(a.png) rgba(#000000, 0.3)" would be taken as one call.
    QRegularExpression functionCall{R"(\s*(\w+)\s*\((.*)\))", QRegularExpression::InvertedGreedinessOption};
    // The back-reference demands the same quote character at both ends. The semicolon has its own
    // group so that its absence can be reported without rejecting the clause.
    QRegularExpression importClause{R"(^(\s*)@import\s*(["'])(.*?)\2\s*(;?)\s*)"};
};

const Patterns& patterns()
{
    static const Patterns p;
    return p;
}

QString removeTrailingBlanks(const QString& text)
{
    QString result = text;
    result.remove(patterns().trailingBlanks);
    return result;
}

// Restores the clause quoted in variable errors when a nested step ends.
class ClauseScope {
public:
    // The exchange stores the outer clause before the new one replaces it, so scopes nest
    // correctly when an import leads into another file.
    ClauseScope(QString& clause, const QString& value) : clause(clause), saved(std::exchange(clause, value)) {}
    ~ClauseScope() { clause = saved; }
    ClauseScope(const ClauseScope&) = delete;
    ClauseScope& operator=(const ClauseScope&) = delete;

private:
    QString& clause;
    QString saved;
};

}  // namespace

QsseFileLoader::QsseFileLoader(const QString& base)
    : basePath(base.isEmpty() ? QString(kDefaultBasePath) : base)
{
}

QString QsseFileLoader::loadStyleSheet(const QString& name)
{
    // Cleared per load so that the same file can be loaded again; within one load each file is
    // expanded at most once.
    processedFiles.clear();
    messageList.clear();
    if (name.isEmpty()) {
        reportStyleFileError("", "will be ignored - empty style sheet file name.");
        return QString();
    }
    traceFileInfo("loading style sheet file ", name);
    return processFile(name);
}

QStringList QsseFileLoader::messages() const
{
    return messageList;
}

qint64 QsseFileLoader::maxAllowedFileSize()
{
    return kMaxAllowedFileSize;
}

QString QsseFileLoader::processFile(const QString& name)
{
    QString path;
    QString folder;
    if (!getEffectiveFilePath(name, path, &folder))
        return QString();
    // A file on the stack is also in processedFiles, so this test has to come first for a cycle to
    // be reported as recursion. Both tests rely on canonical paths, which make different spellings
    // of one file equal.
    if (fileStack.contains(path)) {
        reportStyleFileError(path, "cannot be processed recursively.");
        return QString();
    }
    if (alreadyProcessed(path)) {
        reportStyleFileError(path, "already processed.");
        return QString();
    }
    // Registered before its contents are read, so that an import of this same file from within it,
    // directly or through others, is recognised and the recursion ends.
    processedFiles.insert(path);
    fileStack.append(path);
    folderStack.append(folder);
    QString contents;
    QString result;
    if (getFileContents(path, contents))
        result = processFileContents(contents);
    fileStack.removeLast();
    folderStack.removeLast();
    return result;
}

bool QsseFileLoader::getEffectiveFilePath(const QString& name, QString& path, QString* folder)
{
    QFileInfo candidate(name);
    // An import is relative to the folder of the file containing it. The outermost name finds an
    // empty stack and is taken relative to the working directory.
    if (candidate.isRelative() && !folderStack.isEmpty())
        candidate = QFileInfo(QDir(folderStack.last()), name);

    if (!basePath.isEmpty()) {
        // Only the bare file name is looked up here, so an import of "sub/x.qss" is served by
        // "x.qss" in the base folder if that exists.
        const QFileInfo inBase(QDir(basePath), candidate.fileName());
        if (inBase.exists()) {
            path = inBase.canonicalFilePath();
            // Nested imports resolve against the folder of the file actually taken.
            if (folder)
                *folder = inBase.canonicalPath();
            traceFileInfo("style sheet file resolved in the default path: ", path);
            return true;
        }
    }
    if (candidate.exists()) {
        path = candidate.canonicalFilePath();
        if (folder)
            *folder = candidate.canonicalPath();
        traceFileInfo("style sheet file resolved in a custom path: ", path);
        return true;
    }
    reportStyleFileError(candidate.absoluteFilePath(), "does not exist.");
    return false;
}

bool QsseFileLoader::alreadyProcessed(const QString& path) const
{
    return processedFiles.contains(path);
}

bool QsseFileLoader::getFileContents(const QString& path, QString& contents)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        reportStyleFileError(path, "couldn't be opened.");
        return false;
    }
    // A file of exactly the limit is still accepted.
    if (file.size() > kMaxAllowedFileSize) {
        reportStyleFileError(path, QString("exceeds limit of %L1 bytes.").arg(kMaxAllowedFileSize));
        return false;
    }
    // Which file a theme came from is worth a line in the log at its normal level.
    qInfo().noquote() << " [qss_ld] reading style sheet file" << "\"" + path + "\".";
    const QByteArray bytes = file.readAll();
    contents = QString::fromUtf8(bytes.constData());  // up to the first NUL byte
    return true;
}

QString QsseFileLoader::processFileContents(const QString& contents)
{
    // Comments may span lines, so they have to go before the text is split.
    const QString text = removeComments(contents);
    QString result;
    QTextStream out(&result);
    QString source = text;
    QTextStream in(&source, QIODevice::ReadOnly);
    while (!in.atEnd()) {
        // A false result means that nothing of the line itself was left to write, so lines holding
        // just imports or definitions leave no blank line behind.
        if (processLine(in.readLine(), out))
            out << '\n';
    }
    out.flush();
    return result;
}

QString QsseFileLoader::removeComments(const QString& text) const
{
    QString result = text;
    result.remove(patterns().comment);
    return result;
}

bool QsseFileLoader::processLine(QString line, QTextStream& out)
{
    line = removeTrailingBlanks(line);
    if (line.isEmpty())
        return true;

    QString imported;
    // Each round cuts one clause off the front, which brings the next one to the line start where
    // the pattern is anchored. The imported text carries its own line ends.
    while (!line.trimmed().isEmpty() && processImportClause(line, imported))
        out << imported;

    for (;;) {
        if (line.trimmed().isEmpty())
            return false;
        if (!processVariableDefinition(line))
            break;
    }

    // Variable errors quote the line as it stood before substitution.
    const ClauseScope scope(currentClause, line);
    const QString replaced = replaceVariables(line);
    out << replaced;
    // replaceVariables() returns a null string when substitution leaves only blanks; such a line
    // gets no line end.
    return !replaced.isNull();
}

bool QsseFileLoader::processImportClause(QString& line, QString& out)
{
    const QRegularExpressionMatch match = patterns().importClause.match(line);
    if (!match.hasMatch())
        return false;
    const QString written = match.captured(3);
    if (match.captured(4).isEmpty()) {
        reportInfo(QString("import clause for \"%1\" in file \"%2\" not terminated with semicolon.")
                       .arg(written, currentFile()));
    }
    {
        const ClauseScope scope(currentClause, match.captured(0));
        const QString name = replaceVariables(written);
        if (!name.isEmpty()) {
            traceFileInfo("importing style sheet file ", name);
            out = processFile(name);
        } else {
            reportStyleFileError(currentFile(),
                                 QString("contains empty style sheet file name in \"%1\" - ignoring...").arg(match.captured(0)));
            out = QString();
        }
    }
    // The clause goes even when its import failed, so the caller's loop moves on. Only the
    // indentation is kept for the text that follows.
    line.replace(0, match.capturedLength(0), match.captured(1));
    return true;
}

bool QsseFileLoader::processVariableDefinition(QString& line)
{
    const QRegularExpressionMatch match = patterns().variableDefinition.match(line);
    if (!match.hasMatch())
        return false;
    {
        const ClauseScope scope(currentClause, match.captured(0));
        // The value is expanded before it is stored: with $a as "1px", "$b: $a solid;" stores "1px
        // solid". A variable therefore has to be defined before the definitions that use it.
        createVariable(match.captured(2), replaceVariables(match.captured(3)));
    }
    line.replace(0, match.capturedLength(0), match.captured(1));
    return true;
}

void QsseFileLoader::createVariable(const QString& name, const QString& value)
{
    // The first definition wins, also across files and later loads; a definition placed before an
    // import thus takes precedence over one inside the imported file.
    if (variables.contains(name)) {
        reportVariableError(name, "is already defined.");
        return;
    }
    variables.insert(name, value);
}

QString QsseFileLoader::lookupVariable(const QString& name)
{
    auto it = variables.constFind(name);
    if (it != variables.constEnd())
        return it.value();
    reportVariableError(name, "is not defined.");
    return QString("");
}

QString QsseFileLoader::replaceVariables(QString text)
{
    text = removeTrailingBlanks(text);
    if (text.isEmpty())
        return text;
    for (;;) {
        // The null result tells processLine() to drop the line and makes processImportClause()
        // treat the file name as empty.
        if (removeTrailingBlanks(text).isEmpty())
            return QString();
        // Functions wait until no variable name is left, because rgba($c, 0.3) can only be
        // converted once the colour stands in the text.
        if (!substVariableName(text))
            return replaceFunctions(text);
    }
}

bool QsseFileLoader::substVariableName(QString& text)
{
    const QRegularExpressionMatch match = patterns().variableName.match(text);
    if (!match.hasMatch())
        return false;
    text.replace(match.capturedStart(0), match.capturedLength(0), lookupVariable(match.captured(0)));
    return true;
}

QString QsseFileLoader::replaceFunctions(QString text) const
{
    text = removeTrailingBlanks(text);
    if (text.isEmpty())
        return text;
    struct Replacement {
        int start;
        int length;
        QString text;
    };
    QList<Replacement> replacements;
    QRegularExpressionMatchIterator it = patterns().functionCall.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString replacement = substFunction(match.captured(1), match.captured(2));
        if (!replacement.isEmpty()) {
            // Starting at the function name leaves the blanks matched in front of it untouched.
            const int start = match.capturedStart(1);
            replacements.append({start, match.capturedEnd(0) - start, replacement});
        }
    }
    // The offsets refer to the unchanged text. Working from the last call to the first keeps them
    // valid although a replacement may differ in length.
    for (int i = replacements.size() - 1; i >= 0; --i)
        text.replace(replacements[i].start, replacements[i].length, replacements[i].text);
    return text;
}

QString QsseFileLoader::substFunction(const QString& name, const QString& arguments) const
{
    if (name.compare("rgba", Qt::CaseInsensitive) != 0)
        return QString();
    // Just the form with a colour and an alpha is converted; an empty result makes the caller keep
    // the call as written, as for rgba(255, 0, 0, 128).
    const QStringList parts = arguments.split(',', Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return QString();
    QString colour = parts[0].trimmed();
    bool alphaOk = false;
    double alpha = parts[1].toDouble(&alphaOk);
    if (colour.size() < 6 || !alphaOk || std::isnan(alpha))
        return QString();
    // Taking the last six characters drops a prefix: "#336699" and "0x336699" both give "336699",
    // which becomes 51, 102, 153.
    colour = colour.right(6);
    bool okRed = false, okGreen = false, okBlue = false;
    const int red = colour.mid(0, 2).toInt(&okRed, 16);
    const int green = colour.mid(2, 2).toInt(&okGreen, 16);
    const int blue = colour.mid(4, 2).toInt(&okBlue, 16);
    if (!okRed || !okGreen || !okBlue)
        return QString();
    alpha = qBound(0.0, alpha, 1.0);
    // Alpha is written with one decimal, so 0.37 comes out as 0.4.
    return QString::asprintf("rgba(%d, %d, %d, %.1f)", red, green, blue, alpha);
}

void QsseFileLoader::reportStyleFileError(const QString& file, const QString& detail)
{
    const QString message = QString("style sheet file \"%1\" ").arg(file) + detail;
    qWarning().noquote() << " [qss_ld] ERROR:" << message;
    messageList.append(message);
}

void QsseFileLoader::reportVariableError(const QString& name, const QString& detail)
{
    QString message;
    // The three-argument form of arg() fills all places in one pass, so a "%1" inside the quoted
    // clause is not replaced.
    if (!fileStack.isEmpty() && !currentClause.isEmpty())
        message = QString("style sheet variable %1 in \"%2\" in file \"%3\" ").arg(name, currentClause, currentFile());
    else
        message = QString("style sheet variable %1 ").arg(name);
    message += detail;
    qWarning().noquote() << " [qss_ld] ERROR:" << message;
    messageList.append(message);
}

void QsseFileLoader::reportInfo(const QString& message)
{
    qInfo().noquote() << " [qss_ld] INFO:" << message;
    messageList.append(message);
}

void QsseFileLoader::traceFileInfo(const QString& message, const QString& file) const
{
    qDebug().noquote() << " [qss_ld]" << message + "\"" + file + "\".";
}

QString QsseFileLoader::currentFile() const
{
    return fileStack.isEmpty() ? QString() : fileStack.last();
}

}  // namespace Qsse
