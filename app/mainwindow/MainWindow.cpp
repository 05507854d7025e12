// The main window's frame and its answer to a second start.
#include "MainWindow.h"

#include "CDialog.h"
#include "FcousStatusDlg.h"
#include "MarkMgrDlgYvo.h"
#include "SingleInstance.h"
#include "calibrationDialogs.h"

#include <QDebug>

MainWindow* MainWindow::instance()
{
    static MainWindow* window = new MainWindow();
    return window;
}

MainWindow::MainWindow()
    : m_singleInstance(new SingleInstance(this))
{
    connect(m_singleInstance, &SingleInstance::activated, this, &MainWindow::showForSecondStart);
    m_singleInstance->listen();
}

void MainWindow::moveMainGeometry(const QPoint& pos)
{
    move(pos);
}

void MainWindow::setMainGeometry(const QRect& rect)
{
    setGeometry(rect);
}

void MainWindow::initialize()
{
    CDialog::setMainWindow(this);
    installCalibrationDialogs();
    MarkMgrDlgYvo::setFocusStatusDialog([](QWidget* parent) {
        FcousStatusDlg dialog(parent);
        dialog.exec();
    });
}

void MainWindow::showForSecondStart()
{
    qDebug() << "A second start asked for the main window";
    showMaximized();
    raise();
    activateWindow();
}
