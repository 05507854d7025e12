// Dialog base: geometry kept across openings, the Escape rule and the status-box placement.
#include "CDialog.h"

#include "uiCacheGeometry.h"

#include "qtutils/topWidget.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Restored dialogs keep this distance from the main window's left and top edges and at least
// this much of themselves inside it.
constexpr int kRestoreMargin = 100;
// Delay after construction before a saved geometry is restored, so that the subclass has
// built its content.
constexpr int kRestoreDelayMs = 50;
// Status box in design pixels.
constexpr int kStatusBoxWidth = 300;
constexpr int kStatusBoxHeight = 120;

// The area restored dialogs are kept in: the main window, or the screen before there is one.
QRect restoreBounds()
{
    if (QWidget* mainWindow = ternvale::GetTopWidget())
        return mainWindow->geometry();
    if (QScreen* screen = QGuiApplication::primaryScreen())
        return screen->availableGeometry();
    return QRect();
}

}  // namespace

QWidget* CDialog::s_pMainWindow = nullptr;

CDialog::CDialog(QWidget* parent, Qt::WindowFlags flags, const QString& configName)
    : QDialog(parent, flags)
    , m_configName(configName)
{
    if (!m_configName.isEmpty()) {
        m_restorePending = true;
        QTimer::singleShot(kRestoreDelayMs, this, [this] {
            if (m_restorePending)
                restoreOnce();
        });
    }
}

void CDialog::restoreOnce()
{
    m_restorePending = false;
    m_lastSize = geometry().size();
    m_lastPos = pos();
    loadUiConfig();
}

// Shown before the delayed restore (exec() right after construction), the dialog is placed
// while it has no window yet: the toolkit then hands the position to the window manager as the
// frame's, which holds whenever the frame becomes known.
void CDialog::setVisible(bool visible)
{
    if (visible && m_restorePending && !isVisible())
        restoreOnce();
    QDialog::setVisible(visible);
}

CDialog::~CDialog()
{
    checkGeometry();
}

Qt::WindowFlags CDialog::defaultWindowFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint;
}

Qt::WindowFlags CDialog::withoutColseWindowFlags()
{
    return Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
}

int CDialog::exec()
{
    m_bExec = true;
    return QDialog::exec();
}

void CDialog::objectDestroyed(QObject*) {}

void CDialog::saveUiConfig()
{
    if (m_configName.isEmpty())
        return;
    const QRect g = geometry();
    ternvale::UiCache_SetGeometry(m_configName, {pos().x(), pos().y(), g.width(), g.height()});
}

void CDialog::loadUiConfig()
{
    if (m_configName.isEmpty())
        return;
    const QVector<int> stored = ternvale::UiCache_GetGeometry(m_configName, 4);
    if (stored.isEmpty())
        return;
    int x = stored[0], y = stored[1];
    const int w = stored[2];
    int h = stored[3];
    // The lower bound first: a main window narrower than twice the margin wins over it.
    const QRect bounds = restoreBounds();
    x = std::min(std::max(x, kRestoreMargin), bounds.width() - kRestoreMargin);
    y = std::min(std::max(y, kRestoreMargin), bounds.height() - kRestoreMargin);
    if (QWidget* parent = parentWidget())
        h = std::min(h, parent->geometry().height());
    // The position was saved as the frame's and is given back as the frame's: move() places
    // the frame, converting to a client position with the frame the window knows. Right after
    // a window was shown, a window manager may not have reported its frame yet (frame and
    // client rectangles still alike for a window with a title bar): move() would put the client
    // where the frame was, and the dialog would open one title bar higher at every opening. The
    // window's own frame position then asks the window manager to put the frame there, whatever
    // the frame measures.
    resize(w, h);
    QWindow* window = windowHandle();
    const bool frameUnknown = isVisible() && window != nullptr && !(windowFlags() & Qt::FramelessWindowHint) &&
                              frameGeometry() == geometry();
    if (frameUnknown)
        window->setFramePosition(QPoint(x, y));
    else
        move(x, y);
}

// The records are updated before saving, so a second test without a change saves nothing.
void CDialog::checkGeometry()
{
    bool sizeChanged = false;
    const QSize size = geometry().size();
    if (size != m_lastSize) {
        m_lastSize = size;
        sizeChanged = true;
    }
    if (pos() != m_lastPos) {
        m_lastPos = pos();
        saveUiConfig();
    } else if (sizeChanged) {
        saveUiConfig();
    }
}

void CDialog::setupStyleSheet()
{
    setPropertyName(QString::fromLatin1(metaObject()->className()));
    setupStyle(this);
}

void CDialog::setMainWindow(QWidget* mainWindow)
{
    s_pMainWindow = mainWindow;
}

QRect CDialog::specifyStatusGemeotry()
{
    if (s_pMainWindow == nullptr)
        return QRect();
    const int w = CUiPropertyObj::scaledScreenWidth(kStatusBoxWidth);
    const int h = CUiPropertyObj::scaledScreenHeight(kStatusBoxHeight);
    const QRect main = s_pMainWindow->geometry();
    const int left = static_cast<int>(main.left() + 0.5 * (main.width() - w));
    const int top = main.bottom() - 2 * h;
    return QRect(left, top, w, h);
}

void CDialog::specifyStatusGemeotry(QDialog* dialog)
{
    if (dialog != nullptr)
        dialog->setGeometry(specifyStatusGemeotry());
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        if (!m_bExec)
            return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::closeEvent(QCloseEvent* event)
{
    checkGeometry();
    event->accept();
}
