// The document area's writing side: its saving calls (DocSaving asks and writes) and the list of
// documents open, kept in the UI settings.
#include "DocViewDock.h"

#include "foundation/UiParamMgr.h"

#include <QFileInfo>

namespace {

// Gives an empty string for a missing scene, a scene without a document and a document not yet
// written to a file, so callers need only the one isEmpty test.
QString openFilePath(const DocSceneHandle& scene)
{
    if (scene == nullptr || scene->m_doc == nullptr)
        return QString();
    return QString::fromStdWString(scene->m_doc->getFilePathW());
}

}  // namespace

bool DocViewDock::saveDoc(DocSceneHandle scene) { return m_saving.save(scene); }

bool DocViewDock::saveAsDoc(DocSceneHandle scene, QString path) { return m_saving.saveAs(scene, path); }

bool DocViewDock::saveCurrentDoc() { return m_saving.saveCurrent(); }

bool DocViewDock::saveAsCurrentDoc() { return m_saving.saveAsCurrent(); }

void DocViewDock::autoSave() { m_saving.autoSave(); }

bool DocViewDock::appExit() { return m_saving.mayExit(); }

// Runs after the record was renamed. The stored list is rebuilt because the document's path is
// new.
void DocViewDock::documentSavedAs(const QString& path)
{
    emit signal_addRecentlyFile(path.toUtf8().toStdString());
    saveLastOpenedDocuments();
}

void DocViewDock::on_saveDoc(DocSceneHandle scene)
{
    // A null scene stands for the current document.
    saveDoc(scene != nullptr ? scene : currentDoc());
}

void DocViewDock::on_saveDocAs(DocSceneHandle scene, QString path)
{
    saveAsDoc(scene != nullptr ? scene : currentDoc(), path);
}

// Builds the list anew in tab order, so it must run after each change of tabs or paths. Documents
// without a file are left out.
void DocViewDock::saveLastOpenedDocuments()
{
    UiParam param = UiParamMgr::instance()->get();
    param.lastDocuments.clear();
    for (const DocSceneHandle& scene : docList()) {
        const QString path = openFilePath(scene);
        if (!path.isEmpty())
            param.lastDocuments.push_back(path.toUtf8().toStdString());
    }
    // save() takes no argument, so the changed copy has to be handed over with set() first.
    UiParamMgr::instance()->set(param);
    UiParamMgr::instance()->save();
}

bool DocViewDock::isDocumentOpen(const QString& path) const
{
    if (path.isEmpty())
        return false;
    // Both sides are made absolute, so a relative spelling matches too; symbolic links are not
    // resolved.
    const QString wanted = QFileInfo(path).absoluteFilePath();
    for (const DocSceneHandle& scene : docList()) {
        const QString open = openFilePath(scene);
        if (!open.isEmpty() && QFileInfo(open).absoluteFilePath() == wanted)
            return true;
    }
    return false;
}

// False means either that no document tab is shown or that removeDoc kept the tab.
bool DocViewDock::removeCurrentDoc()
{
    const int index = currentRecordIndex();
    if (index < 0 || m_titlePairs[index].scene == nullptr)
        return false;
    return removeDoc(sceneIdOf(m_titlePairs[index].scene));
}
