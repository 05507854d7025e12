// The main window's calls into the parts carved out of it: the draw tool column, the exit road
// and the login gate. The node-edit bar has no call of its own; the window only builds it.
#include "MainWindow.h"

#include "DrawToolColumn.h"
#include "ExitRoad.h"

void MainWindow::setToolWindowOpener(std::function<void(int)> opener)
{
    DrawToolColumn::setToolWindowOpener(std::move(opener));
}

void MainWindow::rebuildDrawTool() { m_drawTools->rebuild(); }

QWidget* MainWindow::drawToolBar() const { return m_drawTools->bar(); }

QAction* MainWindow::pdfToolAction() const { return m_drawTools->pdfToolAction(); }

void MainWindow::setExitCleanup(std::function<void()> cleanup) { ExitRoad::setCleanup(std::move(cleanup)); }

bool MainWindow::confirmExitApp() { return m_exit->confirm(); }

bool MainWindow::exitApp() { return m_exit->closeDocuments(); }

void MainWindow::quitWithoutQuestions() { m_exit->quitWithoutQuestions(); }

void MainWindow::setLoginRunner(LoginRunner runner) { LoginGate::setRunner(std::move(runner)); }

bool MainWindow::loginJudge(PermissionType right) { return loginJudgeAny({right}); }

bool MainWindow::loginJudgeAny(std::initializer_list<PermissionType> rights) { return m_login->allows(rights); }
