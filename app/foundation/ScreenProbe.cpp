// Screen measurements of the foundation, replaceable by tests.
#include "ScreenProbe.h"

#include "PtForPx.h"
#include "styleText.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <qpa/qplatformscreen.h>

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

QSize ScreenProbe::measureLabel(const QString& styleSheet, const QString& text) const
{
    QWidget window(nullptr, Qt::Tool);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(text, &window);
    layout->addWidget(label);
    window.move(-200, -200);
    window.show();
    label->setStyleSheet(styleSheet);
    label->ensurePolished();
    window.adjustSize();
    const QRect geometry = label->geometry();
    QSize size(geometry.right() - geometry.left() + 1, geometry.bottom() - geometry.top() + 1);
    window.close();
    return size;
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
