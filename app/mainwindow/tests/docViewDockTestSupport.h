// Helpers of the document area's test programs: scripted file dialogs, documents of each kind
// the close and exit questions tell apart, and the area as the main window builds it.
#pragma once

#include "editor/tests/editorTestSupport.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/tests/appTestMain.h"
#include "foundation/tests/rightsLists.h"
#include "foundation/tests/screenLanguages.h"
#include "mainwindow/DocViewDock.h"
#include "mainwindow/MainAct.h"
#include "widgets/FileDialogProxy.h"
#include "widgets/ShortKeyMgr.h"
#include "widgets/tests/scriptedMessages.h"

#include "qovlink/qovDirMgr.h"
#include "mainwindow/tests/windowTestSupport.h"

#include <QFile>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <mutex>

namespace docview_test {

// Answers the file dialogs from a script and records where each one started.
class ScriptedFileDialogs {
public:
    explicit ScriptedFileDialogs(QStringList answers = {}) : m_answers(std::move(answers))
    {
        FileDialogProxy::setAnswerFunction([this](bool, const QString&, const QString& directory, const QString&) {
            std::lock_guard<std::mutex> lock(m_lock);
            m_started << directory;
            return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        });
    }
    ~ScriptedFileDialogs() { FileDialogProxy::setAnswerFunction({}); }
    QStringList started() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_started;
    }

private:
    mutable std::mutex m_lock;
    QStringList m_answers;
    QStringList m_started;
};

inline QString documentsFolder()
{
    return QString::fromStdString(QovDirMgr::docPath().getPathA());
}

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline std::shared_ptr<QovDoc> docOf(const DocSceneHandle& scene)
{
    return scene->m_doc;
}

inline void addRect(const DocSceneHandle& scene, double x = 0)
{
    docOf(scene)->addShape(ShapeList{editor_test::rect(x, 0, 10, 5)});
}

// A document area as the main window builds it.
inline std::unique_ptr<DocViewDock> makeDock()
{
    auto dock = std::make_unique<DocViewDock>();
    dock->initialize();
    dock->resize(900, 520);
    return dock;
}

inline int newDocNumber(const QString& tabName)
{
    QString digits = tabName;
    digits.remove(UNNAME_DOC_NAME);
    digits.remove("." + DOC_SUFFIX);
    return digits.toInt();
}

// The kinds of document the close and exit questions tell apart.
enum class Kind { CleanNew, EditedNew, SavedClean, SavedChanged, HistoryFlagClear };

inline DocSceneHandle addDocument(DocViewDock& dock, Kind kind, const QString& folder, const QString& name)
{
    if (!dock.createDoc(QString(), true))
        return {};
    const DocSceneHandle scene = dock.currentDoc();
    switch (kind) {
    case Kind::CleanNew:
        break;
    case Kind::EditedNew:
        addRect(scene);
        break;
    case Kind::HistoryFlagClear:
        addRect(scene);
        docOf(scene)->content().setContentChanged_s(false);
        break;
    case Kind::SavedClean:
    case Kind::SavedChanged:
        addRect(scene);
        dock.saveAsDoc(scene, folder + "/" + name);
        if (kind == Kind::SavedChanged)
            addRect(scene, 20);
        break;
    }
    return scene;
}

// What both document-area programs start with: a private home with the SDK's configuration and
// documents folders, the document notices connected, and what the start-up reads from app.ini.
inline bool prepareDocumentArea(const QTemporaryDir& home)
{
    if (!app_test::usePrivateHome(home) || !QDir().mkpath(QString::fromStdString(QovDirMgr::configPath().getPathA()))
        || !QDir().mkpath(documentsFolder()))
        return false;
    editor_test::connectDocumentNotices();
    DOC_SUFFIX = "qazt";
    UNNAME_DOC_NAME = "Untitle";
    return true;
}

}  // namespace docview_test
