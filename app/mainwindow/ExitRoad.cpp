// The exit road of the main window.
#include "ExitRoad.h"

#include "foundation/CApp.h"
#include "widgets/CMessageBox.h"

#include "qovlink/qovClientProcess.h"

#include <QCoreApplication>

#include <utility>

namespace {

std::function<void()>& exitCleanup()
{
    static std::function<void()> cleanup;
    return cleanup;
}

}  // namespace

ExitRoad::ExitRoad(QWidget* window, Documents documents)
    : m_window(window)
    , m_documents(std::move(documents))
{
}

void ExitRoad::setCleanup(std::function<void()> cleanup) { exitCleanup() = std::move(cleanup); }

bool ExitRoad::confirm()
{
    // The question belongs to the main window's catalogue.
    const int answer = CMessageBox::showMes(m_window, QCoreApplication::translate("MainWindow", "确定要退出吗"),
                                            QCoreApplication::translate("MainWindow", "询问"), 3);
    return answer == 1;
}

bool ExitRoad::closeDocuments()
{
    const bool mayExit = m_documents.close();
    if (mayExit && CApp::instance() != nullptr) {
        const std::shared_ptr<QovClientProcess> client = CApp::instance()->m_client;
        QovClientProcess::destroyAll();
    }
    return mayExit;
}

bool ExitRoad::leave()
{
    if (m_documents.count() < 2 && !confirm())
        return false;
    if (!closeDocuments())
        return false;
    if (const std::function<void()>& cleanup = exitCleanup())
        cleanup();
    // The SDK is down, but the scenes still hold their documents and so their file paths.
    m_documents.record();
    m_done = true;
    return true;
}

void ExitRoad::quitWithoutQuestions()
{
    if (m_done)
        return;
    m_done = true;
    m_documents.record();
    QovClientProcess::destroyAll();
}
