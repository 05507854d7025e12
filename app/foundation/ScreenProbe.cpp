// Screen measurements of the foundation, replaceable by tests.
#include "ScreenProbe.h"

#include "PtForPx.h"
#include "styleText.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <qpa/qplatformscreen.h>

#include <memory>

namespace ternvale {

namespace {

const ScreenProbe* installedProbe = nullptr;

QScreen* primaryScreen()
{
    return QGuiApplication::primaryScreen();
}

}  // namespace

ScreenProbe::~ScreenProbe() = default;

QSize ScreenProbe::screenSize() const
{
    QScreen* screen = primaryScreen();
    return screen ? screen->size() : QSize();
}

qreal ScreenProbe::logicalDotsPerInch() const
{
    QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

qreal ScreenProbe::logicalDotsPerInchX() const
{
    QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

qreal ScreenProbe::logicalDotsPerInchY() const
{
    QScreen* screen = primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

qreal ScreenProbe::devicePixelRatio() const
{
    QScreen* screen = primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

qreal ScreenProbe::displayDotsPerInch() const
{
    QScreen* screen = primaryScreen();
    if (!screen || !screen->handle())
        return 96.0;
    const QPlatformScreen* platform = screen->handle();
    return QPlatformScreen::overrideDpi(platform->logicalDpi()).first * platform->devicePixelRatio();
}

namespace {

// The tool window labels are measured in. One serves every measurement of the application
// object that made it. Each measurement lays out a label of its own in it, as a window made for
// it alone would, without showing it: a shown window needs a platform window, whose making took
// most of a measurement's time, and the layout gives the label the same place either way. It is
// never deleted (the application object lives until the process ends; it stays reachable for a
// leak check).
struct MeasuringWindow {
    QWidget* window = nullptr;
    QVBoxLayout* layout = nullptr;
    const QCoreApplication* application = nullptr;
};

MeasuringWindow& measuringWindow()
{
    static MeasuringWindow kept;
    if (kept.window == nullptr || kept.application != QCoreApplication::instance()) {
        kept.window = new QWidget(nullptr, Qt::Tool);
        kept.layout = new QVBoxLayout(kept.window);
        kept.application = QCoreApplication::instance();
    }
    return kept;
}

}  // namespace

QSize ScreenProbe::measureLabel(const QString& styleSheet, const QString& text) const
{
    const MeasuringWindow& measuring = measuringWindow();
    QWidget& window = *measuring.window;
    const std::unique_ptr<QLabel> label = std::make_unique<QLabel>(text, &window);
    measuring.layout->addWidget(label.get());
    label->setStyleSheet(styleSheet);
    label->ensurePolished();
    window.adjustSize();
    // A hidden window keeps its new size for its first show: its layout places the label now.
    measuring.layout->setGeometry(QRect(QPoint(0, 0), window.size()));
    const QRect geometry = label->geometry();
    return QSize(geometry.right() - geometry.left() + 1, geometry.bottom() - geometry.top() + 1);
}

const ScreenProbe& ScreenProbe::current()
{
    static const ScreenProbe realScreen;
    return installedProbe ? *installedProbe : realScreen;
}

void ScreenProbe::install(const ScreenProbe* probe)
{
    installedProbe = probe;
    resetScreenModel();
    PtForPx::dpiVal = 0;
    PtForPx::dpiValX = 0;
    PtForPx::dpiValY = 0;
}

}  // namespace ternvale
