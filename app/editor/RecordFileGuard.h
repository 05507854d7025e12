// The files in which marking records the marked texts of texts and codes. Their names travel
// inside documents, and marking writes, overwrites or clears them, so every record file lives in
// the SDK's records folder (stored relative to it) and marking a document that writes record
// files waits for the operator's consent, asked once per document and file.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QWidget;
class QovDoc;

namespace record_files {

// The records folder, created when missing.
QString folder();

// A file the operator chose, as the path the record stores: relative to the records folder.
// False, with the reason for the operator, for a file outside the folder, a path through "..",
// or one that reaches through a symbolic link.
bool toRecordPath(const QString& chosen, QString& relative, QString& reason);

// The record files the document's marking would write (texts and codes with output enabled).
QStringList filesOf(const std::shared_ptr<QovDoc>& doc);

// Asks the operator, naming the files, before the document's first marking that writes record
// files it has not written with consent before; true when marking may go on. Without such files
// it asks nothing.
bool confirmMarking(QWidget* parent, const std::shared_ptr<QovDoc>& doc);

// Forgets every consent (a new session).
void forgetConsents();

}  // namespace record_files
