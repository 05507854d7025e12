// Wide-text tokens, the parts of a file path, and reading a whole text file.
#pragma once

#include <QString>

namespace ternvale {

// Destructive tokenizer: ends the token at the next separator (overwritten with a null) and
// moves the cursor behind it; null once the cursor is null or at the end. `trim` skips
// leading spaces and tabs of the token.
wchar_t* GpxGetNextString(wchar_t*& cursor, wchar_t separator, bool trim);

bool isFileExists(const QString& path);
// Both work on the file name part (after the last "/" or "\"): the text after its last ".",
// and the file name itself (the whole path when it has no separator).
QString getFileExtension(const QString& path);
QString getFileName(const QString& path);
// The file name part without the text from its last "." on.
QString getFileNameNoExtension(const QString& path);
// UTF-8 text; false, `text` unchanged, when the file does not open.
bool readFileContent(const QString& path, QString& text);

}  // namespace ternvale
