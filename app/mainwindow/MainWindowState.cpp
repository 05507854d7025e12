// The main window as a whole: the close event (its road is ExitRoad), the window state handed to
// the client area, the language change and the hooks without effect.
#include "MainWindow.h"

#include "DocViewDock.h"
#include "DrawToolColumn.h"
#include "ExitRoad.h"
#include "MainWindowClientArea.h"
#include "NodeEditBar.h"
#include "editor/DocScene.h"
#include "foundation/CApp.h"
#include "foundation/Translate.h"
#include "foundation/UiParamMgr.h"
#include "foundation/iniConfig.h"
#include "markpanel/MarkMgrDlgYvo.h"
#include "ui_MainWindow.h"
#include "widgets/CAction.h"
#include "widgets/ShortKeyMgr.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QToolBar>


DocViewDock* MainWindow::docViewDock() const { return ui->widget_docView; }

void MainWindow::initializeDocArea()
{
    DocViewDock* area = docViewDock();
    area->initialize();
    // The area hears the window's file signals, actions and chosen tools, and speaks through the
    // window's current-document signal and recent-files list. Connected once the area has shown
    // its start page, so the window hears the documents that follow.
    connect(this, &MainWindow::signal_docOpen, area, &DocViewDock::on_docOpen);
    connect(this, &MainWindow::signal_saveDoc, area, &DocViewDock::on_saveDoc);
    connect(this, &MainWindow::signal_saveDocAs, area, &DocViewDock::on_saveDocAs);
    connect(this, &MainWindow::signal_mainAct, area, &DocViewDock::on_slot_mainAct);
    connect(this, &MainWindow::signal_othersAct, area, &DocViewDock::on_slot_othersAct);
    connect(area, &DocViewDock::signal_currentDoc_changed, this, &MainWindow::signal_currentDoc_changed);
    connect(area, &DocViewDock::signal_addRecentlyFile, this, &MainWindow::addRecentlyFile);
    connect(this, &MainWindow::signal_setMaterialDlgVisible, area, &DocViewDock::on_MaterialDlg_visible);
    connect(this, &MainWindow::signal_setPdfDlgVisible, area, &DocViewDock::on_PdflDlg_visible);
}

void MainWindow::connectShortcuts()
{
    ShortKeyMgr* keys = ShortKeyMgr::instance();
    connect(keys, &ShortKeyMgr::signal_shortkeyTriggered, this, &MainWindow::slot_signale_mainAct);
    connect(keys, &ShortKeyMgr::signal_shortkeyTriggered, m_markPanel, &MarkMgrDlgYvo::on_slot_mainAct);
}

void MainWindow::showRecentFilesOnStartPage(const std::vector<std::string>& files)
{
    if (DocViewDock* area = docViewDock())
        area->showRecentlyFiles(files);
}

void MainWindow::applyViewStyle(const UiParam& settings)
{
    if (DocViewDock* area = docViewDock())
        area->setViewStyle(settings);
}

void MainWindow::slot_autoSave()
{
    if (DocViewDock* area = docViewDock())
        area->autoSave();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!m_exit->leave()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    deleteLater();
}

void MainWindow::slot_exit_app() { close(); }

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (event->type() != QEvent::Show || !isVisible())
        return;
    TITLEBAR_BUTTON code = TITLEBAR_RESTORE;
    if (isMaximized() || isFullScreen())
        code = TITLEBAR_MAX;
    else if (isMinimized())
        code = TITLEBAR_MIN;
    ui->centralWidget->OnTitleButtonClicked(code);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) { return QMainWindow::eventFilter(watched, event); }

void MainWindow::resizeEvent(QResizeEvent* event) { QMainWindow::resizeEvent(event); }

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    ShortKeyMgr::instance()->keyPress(event);
    QWidget::keyPressEvent(event);
}

void MainWindow::slot_On3DEmbossNotify(int code)
{
    if (code == 0)
        QTimer::singleShot(50, this, [] {});
}

void MainWindow::onNotifyLanguage()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    notifyLanguage();
    QApplication::restoreOverrideCursor();
}

void MainWindow::notifyLanguage()
{
    // The draw tool bar is rebuilt in the new language once it exists.
    if (m_drawTools->bar() != nullptr)
        m_drawTools->rebuild();
    ui->retranslateUi(this);
    // The hidden bars' tool tips follow too, so that no text of the old language stays behind.
    for (QWidget* bar : {m_editToolBar, m_zoomToolBar, m_alignToolBar, m_selectToolBar,
                         static_cast<QWidget*>(m_sortToolBar)}) {
        if (bar == nullptr)
            continue;
        for (QAction* action : bar->actions()) {
            auto* carrier = qobject_cast<CAction*>(action);
            if (carrier != nullptr && !carrier->isSeparator() && carrier->isValueValid())
                carrier->setToolTip(Translate::mainActString(carrier->getValue().toInt()));
        }
    }
    m_nodeEdit->retranslate();
}
