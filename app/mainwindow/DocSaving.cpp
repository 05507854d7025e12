// Saving the document area's documents and the questions asked before a changed one goes.
#include "DocSaving.h"

#include "editor/BusyCursor.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "qovlink/qovDirMgr.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"

#include <QFileInfo>

namespace {

QString documentFilePath(const std::shared_ptr<QovDoc>& doc)
{
    // An empty path can mean that there is no document or that the document has no file yet.
    // Callers that must tell these apart test the document first.
    return doc == nullptr ? QString() : QString::fromStdWString(doc->getFilePathW());
}

QString documentTitle(const std::shared_ptr<QovDoc>& doc)
{
    // The title is copied while the shared lock is held, so the returned string no longer depends
    // on the document. The document must not be null.
    utils::SharedLock lock(doc->content().locks[DocContent::kDocLock]);
    return QString::fromStdString(doc->content().title);
}

QString documentsFolder()
{
    return QString::fromStdString(QovDirMgr::docPath().getPathA());
}

std::shared_ptr<QovDoc> documentOf(const DocSceneHandle& scene)
{
    // The result can be null even for a valid scene, so callers test it and not just the scene.
    return scene == nullptr ? nullptr : scene->m_doc;
}

}  // namespace

DocSaving::DocSaving(Host& host) : m_host(host) {}

bool DocSaving::mayUserSave() const
{
    // The rights check answers true when the current user lacks the right.
    return !CUiPropertyObj::isItemHasPermision(PermissionFileSave);
}

void DocSaving::showNoSaveRight()
{
    CMessageBox::showMes(m_host.questionParent(), CUiPropertyObj::hasNoPermissionString(PermissionFileSave),
                         Translate::tipString(), CMessageBox::Ok);
}

// Writes the scene's document to its present file. True means that the caller may go on, not that
// a file was written: without the save right the user is told so and the answer is still true.
bool DocSaving::save(const DocSceneHandle& scene)
{
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    BusyCursor busy(10, true);
    for (const TitleWidgetPair& record : m_host.records()) {
        // A null scene matches no record, not even one whose own scene is null, and ends in the
        // false at the bottom.
        if (record.scene != scene || scene == nullptr)
            continue;
        const std::shared_ptr<QovDoc> doc = documentOf(scene);
        if (doc == nullptr)
            return false;
        // An SdkError that tests as true is a failure. The modified flag is cleared only after
        // this point, so a failed save leaves the tab marked as changed.
        if (SdkError error = doc->save(SeriOption())) {
            CMessageBox::showMes(m_host.questionParent(), Translate::qovErrorString(error), Translate::tipString(),
                                 CMessageBox::Ok);
            return false;
        }
        if (record.title != nullptr)
            record.title->setModifiedFlag(false);
        return true;
    }
    return false;
}

// Writes the document to a new path and then brings its record, its tab title and the host up to
// date. Without the save right it answers true, as save does.
bool DocSaving::saveAs(const DocSceneHandle& scene, const QString& path)
{
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    // Taken by reference because the record is changed below; the new path has to reach the host's
    // own list.
    for (TitleWidgetPair& record : m_host.records()) {
        if (record.scene != scene || scene == nullptr)
            continue;
        const std::shared_ptr<QovDoc> doc = documentOf(scene);
        if (doc == nullptr)
            return false;
        {
            // The inner block ends the busy cursor's life before the record and title are updated.
            // A failed write returns from here with the record unchanged.
            BusyCursor busy(10, true);
            if (SdkError error = doc->saveAs(path.toStdWString().c_str(), SeriOption())) {
                CMessageBox::showMes(m_host.questionParent(), Translate::qovErrorString(error),
                                     Translate::tipString(), CMessageBox::Ok);
                return false;
            }
        }
        record.filePath = path;
        // The tab shows the file name without its folder: /jobs/plate.abc becomes plate.abc.
        record.tabName = QFileInfo(path).fileName();
        if (record.title != nullptr) {
            record.title->setModifiedFlag(false);
            record.title->setTitle(record.tabName);
        }
        // The host is told last, when record and title already show the new path.
        m_host.documentSavedAs(path);
        return true;
    }
    return false;
}

bool DocSaving::saveCurrent()
{
    const int index = m_host.currentRecordIndex();
    // A negative index means that no record is current.
    if (index < 0)
        return false;
    const DocSceneHandle scene = m_host.records()[index].scene;
    const std::shared_ptr<QovDoc> doc = documentOf(scene);
    if (doc == nullptr)
        return false;
    // A document with a file is saved in place; one without a file needs a name first and goes
    // through the Save As dialog.
    if (!documentFilePath(doc).isEmpty())
        return save(scene);
    return saveAsCurrent();
}

// Asks for a target path; callers take an empty answer as a cancelled dialog. The proposed name is
// the present file name, else the document's title, or the tab name when there is no document. The
// proposed folder is the documents folder even if the file lies elsewhere.
QString DocSaving::askSaveAsPath(const TitleWidgetPair& record)
{
    const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
    const QString path = documentFilePath(doc);
    const QString name = path.isEmpty() ? (doc != nullptr ? documentTitle(doc) : record.tabName)
                                        : QFileInfo(path).fileName();
    return FileDialogProxy::getSaveFileName(m_host.questionParent(), tr("File Save"), documentsFolder() + "/" + name,
                                            Translate::docTypeFilterString());
}

bool DocSaving::saveAsCurrent()
{
    const int index = m_host.currentRecordIndex();
    if (index < 0)
        return false;
    // Checked before the dialog so that the user is not asked for a name that could not be used.
    // The check in saveAs remains for those who call it directly.
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    // A copy, because the host's list may change while the dialog is open. saveAs looks the record
    // up again by its scene.
    const TitleWidgetPair record = m_host.records()[index];
    const QString path = askSaveAsPath(record);
    if (path.isEmpty())
        return false;
    return saveAs(record.scene, path);
}

// Saves a document that is about to go and answers whether it may. A cancelled dialog or failed
// write gives false; a missing document or a missing save right gives true. The name is proposed
// when closing a tab, but not on exit.
bool DocSaving::saveForClose(const TitleWidgetPair& record, bool proposeName)
{
    const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
    if (doc == nullptr)
        return true;
    if (!documentFilePath(doc).isEmpty())
        return save(record.scene);
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    const QString path = proposeName ? askSaveAsPath(record)
                                     : FileDialogProxy::getSaveFileName(m_host.questionParent(), tr("File Save"),
                                                                        documentsFolder(),
                                                                        Translate::docTypeFilterString());
    if (path.isEmpty())
        return false;
    return saveAs(record.scene, path);
}

void DocSaving::autoSave()
{
    // A user who may not save is not told so on every tick: the timer runs unattended.
    if (!mayUserSave())
        return;
    // Works on a copy of the list, since save can show a message box and the host's records may
    // change meanwhile.
    const QVector<TitleWidgetPair> records = m_host.records();
    for (const TitleWidgetPair& record : records) {
        if (record.view == nullptr || record.scene == nullptr)
            continue;
        // Documents without a file are passed over, because saving them would open a dialog. The
        // result of save is not read, so one failure does not keep the others from being saved.
        if (!documentFilePath(documentOf(record.scene)).isEmpty())
            save(record.scene);
    }
}

bool DocSaving::mayClose(const TitleWidgetPair& record)
{
    const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
    if (doc == nullptr)
        return true;
    const bool hasPath = !doc->getFilePathW().empty();
    const ActionMgr& actions = doc->actionMgr();
    const bool hasHistory = !actions.undoList().empty() || !actions.redoList().empty();
    // Closes without a question when nothing changed, or when a document without a file has no
    // undo or redo entries. One edit that was undone still leaves a redo entry, so a changed
    // document is then asked about.
    if (!doc->content().isContentChanged_s() || (!hasPath && !hasHistory))
        return true;
    const int answer = CMessageBox::showMes(
        m_host.questionParent(),
        QStringLiteral("%1:%2").arg(tr("File has changed, would you like to save file"), record.tabName),
        Translate::askString(), CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
    if (answer == CMessageBox::Yes) {
        // A cancelled Save As keeps the tab: closing would lose the document.
        return saveForClose(record, true);
    }
    // Only a plain No lets the tab go; Cancel or any other answer keeps it.
    return answer == CMessageBox::No;
}

// Asks about each document in turn and stops at the first refusal. Documents saved before that
// point stay saved.
bool DocSaving::mayExit()
{
    const QVector<TitleWidgetPair> records = m_host.records();
    for (const TitleWidgetPair& record : records) {
        // Records without a scene or view, and scenes not marked as user documents, do not hold up
        // the exit.
        if (record.scene == nullptr || record.scene->m_isUserDoc == 0 || record.view == nullptr)
            continue;
        const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
        if (doc == nullptr)
            continue;
        const bool hasPath = !documentFilePath(doc).isEmpty();
        if (hasPath && !doc->content().isContentChanged_s())
            continue;
        const ActionMgr& actions = doc->actionMgr();
        // Without a file the history alone decides here, and the changed flag is not read.
        // mayClose differs: there an unchanged flag is enough to close.
        if (!hasPath && actions.undoList().empty() && actions.redoList().empty())
            continue;
        const int answer = CMessageBox::showMes(
            nullptr, QStringLiteral("%1:%2").arg(tr("File has changed, would you like to save file"), record.tabName),
            Translate::askString(), CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        if (answer == CMessageBox::No)
            continue;
        // Cancel, or any answer other than Yes and No, stops the exit.
        if (answer != CMessageBox::Yes)
            return false;
        // A document the user wanted saved but that was not (Save As cancelled, or the save
        // failed) keeps the application open rather than being lost.
        if (!saveForClose(record, false))
            return false;
    }
    return true;
}
