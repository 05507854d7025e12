// The document area's writing side: saving, Save As, auto-save, the questions at exit and the
// list of documents open, kept in the UI settings.
#include "DocViewDock.h"

#include "editor/BusyCursor.h"
#include "foundation/CUiPropertyObj.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "qovlink/qovDirMgr.h"
#include "widgets/CMessageBox.h"
#include "widgets/FileDialogProxy.h"

#include <QFileInfo>

namespace {

QString documentFilePath(const std::shared_ptr<QovDoc>& doc)
{
    return doc == nullptr ? QString() : QString::fromStdWString(doc->getFilePathW());
}

QString documentTitle(const std::shared_ptr<QovDoc>& doc)
{
    utils::SharedLock lock(doc->content().locks[DocContent::kDocLock]);
    return QString::fromStdString(doc->content().title);
}

QString documentsFolder()
{
    return QString::fromStdString(QovDirMgr::docPath().getPathA());
}

std::shared_ptr<QovDoc> documentOf(const DocSceneHandle& scene)
{
    return scene == nullptr ? nullptr : scene->m_doc;
}

}  // namespace

bool DocViewDock::mayUserSave() const
{
    // The rights check answers true when the current user lacks the right.
    return !CUiPropertyObj::isItemHasPermision(PermissionFileSave);
}

void DocViewDock::showNoSaveRight()
{
    CMessageBox::showMes(this, CUiPropertyObj::hasNoPermissionString(PermissionFileSave), Translate::tipString(),
                         CMessageBox::Ok);
}

bool DocViewDock::saveDoc(DocSceneHandle scene)
{
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    BusyCursor busy(10, true);
    for (const TitleWidgetPair& record : m_titlePairs) {
        if (record.scene != scene || scene == nullptr)
            continue;
        const std::shared_ptr<QovDoc> doc = documentOf(scene);
        if (doc == nullptr)
            return false;
        if (SdkError error = doc->save(SeriOption())) {
            CMessageBox::showMes(this, Translate::qovErrorString(error), Translate::tipString(), CMessageBox::Ok);
            return false;
        }
        if (record.title != nullptr)
            record.title->setModifiedFlag(false);
        return true;
    }
    return false;
}

bool DocViewDock::saveAsDoc(DocSceneHandle scene, QString path)
{
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    for (TitleWidgetPair& record : m_titlePairs) {
        if (record.scene != scene || scene == nullptr)
            continue;
        const std::shared_ptr<QovDoc> doc = documentOf(scene);
        if (doc == nullptr)
            return false;
        {
            BusyCursor busy(10, true);
            if (SdkError error = doc->saveAs(path.toStdWString().c_str(), SeriOption())) {
                CMessageBox::showMes(this, Translate::qovErrorString(error), Translate::tipString(), CMessageBox::Ok);
                return false;
            }
        }
        record.filePath = path;
        record.tabName = QFileInfo(path).fileName();
        if (record.title != nullptr) {
            record.title->setModifiedFlag(false);
            record.title->setTitle(record.tabName);
        }
        emit signal_addRecentlyFile(path.toUtf8().toStdString());
        saveLastOpenedDocuments();
        return true;
    }
    return false;
}

void DocViewDock::on_saveDoc(DocSceneHandle scene)
{
    saveDoc(scene != nullptr ? scene : currentDoc());
}

void DocViewDock::on_saveDocAs(DocSceneHandle scene, QString path)
{
    saveAsDoc(scene != nullptr ? scene : currentDoc(), path);
}

bool DocViewDock::saveCurrentDoc()
{
    const DocSceneHandle scene = currentDoc();
    const std::shared_ptr<QovDoc> doc = documentOf(scene);
    if (doc == nullptr)
        return false;
    if (!documentFilePath(doc).isEmpty())
        return saveDoc(scene);
    return saveAsCurrentDoc();
}

QString DocViewDock::askSaveAsPath(const TitleWidgetPair& record)
{
    const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
    const QString path = documentFilePath(doc);
    const QString name = path.isEmpty() ? (doc != nullptr ? documentTitle(doc) : record.tabName)
                                        : QFileInfo(path).fileName();
    return FileDialogProxy::getSaveFileName(this, tr("File Save"), documentsFolder() + "/" + name,
                                            Translate::docTypeFilterString());
}

bool DocViewDock::saveAsCurrentDoc()
{
    const int index = currentRecordIndex();
    if (index < 0)
        return false;
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    const TitleWidgetPair record = m_titlePairs[index];
    const QString path = askSaveAsPath(record);
    if (path.isEmpty())
        return false;
    return saveAsDoc(record.scene, path);
}

bool DocViewDock::saveForClose(const TitleWidgetPair& record, bool proposeName)
{
    const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
    if (doc == nullptr)
        return true;
    if (!documentFilePath(doc).isEmpty())
        return saveDoc(record.scene);
    if (!mayUserSave()) {
        showNoSaveRight();
        return true;
    }
    const QString path = proposeName ? askSaveAsPath(record)
                                     : FileDialogProxy::getSaveFileName(this, tr("File Save"), documentsFolder(),
                                                                        Translate::docTypeFilterString());
    if (path.isEmpty())
        return false;
    return saveAsDoc(record.scene, path);
}

void DocViewDock::autoSave()
{
    // A user who may not save is not told so on every tick: the timer runs unattended.
    if (!mayUserSave())
        return;
    const QVector<TitleWidgetPair> records = m_titlePairs;
    for (const TitleWidgetPair& record : records) {
        if (record.view == nullptr || record.scene == nullptr)
            continue;
        if (!documentFilePath(documentOf(record.scene)).isEmpty())
            saveDoc(record.scene);
    }
}

void DocViewDock::saveLastOpenedDocuments()
{
    UiParam param = UiParamMgr::instance()->get();
    param.lastDocuments.clear();
    for (const DocSceneHandle& scene : docList()) {
        const QString path = documentFilePath(documentOf(scene));
        if (!path.isEmpty())
            param.lastDocuments.push_back(path.toUtf8().toStdString());
    }
    UiParamMgr::instance()->set(param);
    UiParamMgr::instance()->save();
}

bool DocViewDock::isDocumentOpen(const QString& path) const
{
    if (path.isEmpty())
        return false;
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const DocSceneHandle& scene : docList()) {
        const QString open = documentFilePath(documentOf(scene));
        if (!open.isEmpty() && QFileInfo(open).absoluteFilePath() == wanted)
            return true;
    }
    return false;
}

bool DocViewDock::appExit()
{
    const QVector<TitleWidgetPair> records = m_titlePairs;
    for (const TitleWidgetPair& record : records) {
        if (record.scene == nullptr || record.scene->m_isUserDoc == 0 || record.view == nullptr)
            continue;
        const std::shared_ptr<QovDoc> doc = documentOf(record.scene);
        if (doc == nullptr)
            continue;
        const bool hasPath = !documentFilePath(doc).isEmpty();
        if (hasPath && !doc->content().isContentChanged_s())
            continue;
        const ActionMgr& actions = doc->actionMgr();
        if (!hasPath && actions.undoList().empty() && actions.redoList().empty())
            continue;
        const int answer = CMessageBox::showMes(
            nullptr, QStringLiteral("%1:%2").arg(tr("File has changed, would you like to save file"), record.tabName),
            Translate::askString(), CMessageBox::Yes | CMessageBox::No | CMessageBox::Cancel);
        if (answer == CMessageBox::No)
            continue;
        if (answer != CMessageBox::Yes)
            return false;
        // A document the user wanted saved but that was not (Save As cancelled, or the save
        // failed) keeps the application open rather than being lost.
        if (!saveForClose(record, false))
            return false;
    }
    return true;
}

bool DocViewDock::removeCurrentDoc()
{
    const int index = currentRecordIndex();
    if (index < 0 || m_titlePairs[index].scene == nullptr)
        return false;
    return removeDoc(sceneIdOf(m_titlePairs[index].scene));
}
