/*
 * Checks a chosen path against the records folder, and remembers while the program runs which
 * record files the operator agreed to for each document. toRecordPath turns a choice into its
 * relative form or a reason for refusal. At marking, confirmMarking gathers the document's files
 * through filesOf, leaves out those already in the consent map and asks about the rest. The map
 * has no lock, so its callers must share one thread.
 */
#include "RecordFileGuard.h"

#include "widgets/CMessageBox.h"

#include "qovlink/qovDoc.h"
#include "shape/readableEntity.h"
#include "utils/dataRecorder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <map>
#include <set>

namespace record_files {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("RecordFileGuard", text); }

struct Consent {
    std::weak_ptr<QovDoc> doc;
    std::set<QString> files;
};

// By document: a consent ends with its document, even when another takes its address.
std::map<const QovDoc*, Consent>& consents()
{
    static std::map<const QovDoc*, Consent> all;
    return all;
}

}  // namespace

QString folder()
{
    const QString path = QString::fromStdString(utils::dataRecorder::recordsFolder().getPathA());
    QDir().mkpath(path);
    return path;
}

bool toRecordPath(const QString& chosen, QString& relative, QString& reason)
{
    const QString root = QDir::cleanPath(folder());
    const QString refused = tr("Record files must be in the records folder:\n%1").arg(root);
    if (chosen.isEmpty() || QDir::fromNativeSeparators(chosen).split('/').contains(QStringLiteral(".."))) {
        reason = refused;
        return false;
    }
    // The chooser may name the folder as written or with its links resolved.
    auto within = [&chosen](const QString& base) {
        // With /data/records as base, "a/b.txt" and "/data/records/a/b.txt" both give "a/b.txt",
        // while "/data/x.txt" gives "../x.txt" and is refused. A path on another Windows drive
        // stays absolute, hence the last test.
        const QString inside = QDir(base).relativeFilePath(QDir::cleanPath(QDir(base).absoluteFilePath(chosen)));
        return inside.isEmpty() || inside.startsWith(QStringLiteral("..")) || QDir::isAbsolutePath(inside)
                   ? QString()
                   : inside;
    };
    QString inside = within(root);
    const QString resolved = QFileInfo(root).canonicalFilePath();
    if (inside.isEmpty() && !resolved.isEmpty())
        inside = within(resolved);
    if (inside.isEmpty()) {
        reason = refused;
        return false;
    }
    // No link below the folder: each part that exists must be what it says it is.
    QString walked = root;
    // The walk starts below the root, so the records folder may itself be a link. For "a/b.txt" it
    // checks a, then a/b.txt.
    const QStringList parts = inside.split('/');
    for (const QString& part : parts) {
        walked += '/' + part;
        const QFileInfo info(walked);
        // Tested before exists(), which is false for a link whose target is missing.
        if (info.isSymLink()) {
            reason = tr("A record file cannot be reached through a link:\n%1").arg(walked);
            return false;
        }
        // A missing part passes, as the file may be yet to be created. The last part must
        // otherwise be a file, which also refuses the folder itself.
        if (info.exists() && (&part == &parts.last() ? !info.isFile() : !info.isDir())) {
            reason = refused;
            return false;
        }
    }
    relative = inside;
    return true;
}

QStringList filesOf(const std::shared_ptr<QovDoc>& doc)
{
    QStringList files;
    if (!doc)
        return files;
    // Marking records the readable shapes of the document's top level.
    for (const std::shared_ptr<ShapeEntity>& shape : doc->getShapeList()) {
        auto readable = std::dynamic_pointer_cast<ReadableEntity>(shape);
        if (!readable)
            continue;
        const DataRecordParam record = readable->getDataRecordParam();
        const QString file = QString::fromStdString(record.filePath);
        if (record.writeToFile && !files.contains(file))
            files << file;
    }
    return files;
}

bool confirmMarking(QWidget* parent, const std::shared_ptr<QovDoc>& doc)
{
    const QStringList files = filesOf(doc);
    if (files.isEmpty())
        return true;
    auto& all = consents();
    // Dropping ended documents first keeps the map from growing and frees their addresses for new
    // documents.
    for (auto it = all.begin(); it != all.end();)
        it = it->second.doc.expired() ? all.erase(it) : std::next(it);
    Consent& consent = all[doc.get()];
    // True for an entry just created by the lookup, whose weak pointer is still empty.
    if (consent.doc.lock() != doc)
        consent = Consent{doc, {}};
    QStringList asked;
    // With consent for a.txt and files a.txt and b.txt, only b.txt is asked about, shown with its
    // full path.
    for (const QString& file : files)
        if (consent.files.count(file) == 0)
            asked << QDir(folder()).filePath(file);
    if (asked.isEmpty())
        return true;
    const QString text =
        tr("Marking this document writes the marked texts to these files, adding to, overwriting or clearing "
           "them as its settings say:\n%1\nMark and write them?")
            .arg(asked.join('\n'));
    if (CMessageBox::showMes(parent, text, CMessageBox::MSG_STRING_ASK(), CMessageBox::Yes | CMessageBox::No) !=
        CMessageBox::Yes)
        return false;
    // Reached only after Yes: a refusal stores nothing, so the next marking asks again.
    for (const QString& file : files)
        consent.files.insert(file);
    return true;
}

void forgetConsents() { consents().clear(); }

}  // namespace record_files
