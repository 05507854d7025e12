// The main window's assembly: constructor, initialize() and the connections between the panels.
#include "MainWindow.h"

#include "CAction.h"
#include "CDialog.h"
#include "SingleInstance.h"
#include "ui_MainWindow.h"

#include <QDebug>

MainWindow* MainWindow::instance()
{
    static MainWindow* window = new MainWindow();
    return window;
}

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    m_localServer = new SingleInstance(this);
    connect(m_localServer, &SingleInstance::activated, this, &MainWindow::showForSecondStart);
    m_localServer->listen();
}

MainWindow::~MainWindow() = default;

void MainWindow::moveMainGeometry(const QPoint& pos) { move(pos); }
void MainWindow::setMainGeometry(const QRect& rect) { setGeometry(rect); }
void MainWindow::initialize() { CDialog::setMainWindow(this); }
DocViewDock* MainWindow::docViewDock() const { return nullptr; }

CAction* MainWindow::addToolActionWithSlot(QWidget*, ActionSet, const QObject*, const char*, bool) { return nullptr; }
CAction* MainWindow::addToolAction(QToolBar*, ActionSet) { return nullptr; }
CAction* MainWindow::addMenuActionWithSlot(QMenu*, ActionSet, const QObject*, const char*) { return nullptr; }
CAction* MainWindow::addMenuAction(QMenu*, ActionSet) { return nullptr; }
CAction* MainWindow::toolAction(MainAct, QWidget*) { return nullptr; }
CAction* MainWindow::menuAction(MainAct, QMenu*) { return nullptr; }
CAction* MainWindow::mainAction(MainAct, bool) const { return nullptr; }
void MainWindow::setMainActionEnabled(MainAct, bool, bool) {}
void MainWindow::updateObjList() {}
void MainWindow::setRecentlyFiles(std::vector<std::string>, bool) {}
void MainWindow::addRecentlyFile(std::string) {}
void MainWindow::setSnapGrid(bool, bool) {}
bool MainWindow::isSnapGrid() const { return false; }
void MainWindow::loadUiConfig() {}
void MainWindow::setViewState(int) {}
void MainWindow::setAutoTimer(bool, int*) {}
void MainWindow::systemSetting() {}
bool MainWindow::confirmExitApp() { return true; }
bool MainWindow::exitApp() { return true; }
void MainWindow::InitMaterialParam() {}
void MainWindow::notifyLanguage() {}
void MainWindow::slot_mainAct() {}
void MainWindow::slot_othersAct() {}
void MainWindow::slot_nodeEditTool() {}
void MainWindow::slot_nodeEditChanged(int) {}
void MainWindow::slot_currentDoc_changed(DocSceneHandle doc) { m_currentDoc = doc; }
void MainWindow::onLogicalDotsPerInchChanged(qreal) {}
void MainWindow::slot_docChanged(QString) {}
void MainWindow::slot_recentFileMenuTrigger(QAction*) {}
void MainWindow::slot_viewChanged() {}
void MainWindow::slot_systemSetting() {}
void MainWindow::slot_about() {}
void MainWindow::slot_autoSave() {}
void MainWindow::slot_signale_mainAct(int) {}
void MainWindow::slot_exit_app() { close(); }
void MainWindow::slot_devFlameStatus(DevPar, bool) {}
void MainWindow::onNotifyLanguage() {}
void MainWindow::onSplitMousePos(int, QPoint) {}
void MainWindow::slot_On3DEmbossNotify(int) {}
bool MainWindow::eventFilter(QObject* watched, QEvent* event) { return QMainWindow::eventFilter(watched, event); }
void MainWindow::keyPressEvent(QKeyEvent* event) { QMainWindow::keyPressEvent(event); }
void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }
void MainWindow::closeEvent(QCloseEvent* event) { QMainWindow::closeEvent(event); }
void MainWindow::showEvent(QShowEvent* event) { QMainWindow::showEvent(event); }
void MainWindow::showForSecondStart()
{
    qDebug() << "A second start asked for the main window";
    showMaximized();
    raise();
    activateWindow();
}
