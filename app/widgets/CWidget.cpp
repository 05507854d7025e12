// Panel base: kept size, clicked(), the parameter-change hook, hide-on-Escape and rescaling.
#include "CWidget.h"

#include "foundation/CApp.h"
#include "uiCacheGeometry.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kRestoreDelayMs = 50;
constexpr double kBaseDpi = 96.0;

// Scale steps by the ratio of the screen's logical DPI to 96: below each bound its step.
struct ScaleStep {
    double below;
    double step;
};
// The bounds must ascend, since the first one above the ratio decides the step.
constexpr ScaleStep kScaleSteps[] = {{1.1, 1.0}, {1.4, 1.25}, {1.6, 1.5}, {1.8, 1.75}};
constexpr double kLargestStep = 2.0;

}  // namespace

CWidget::CWidget(QWidget* parent, Qt::WindowFlags flags, const QString& configName)
    : QWidget(parent, flags)
    , m_configName(configName)
{
    // A subclass of plain QWidget paints its style sheet background only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_StyleSheetTarget);
    if (CApp* app = CApp::instance())
        connect(app, &CApp::signalAppParamChanage, this, &CWidget::onAppParamChanage);
    if (!m_configName.isEmpty()) {
        // The timer fires from the event loop, normally after the subclass constructors are done,
        // so an overridden loadUiConfig() is reached. With the panel as context the call is
        // dropped if the panel dies first.
        QTimer::singleShot(kRestoreDelayMs, this, [this] {
            m_lastSize = geometry().size();
            loadUiConfig();
        });
    }
}

CWidget::~CWidget()
{
    // The subclass part is already gone here, so CWidget's own saveUiConfig() runs even where a
    // subclass overrides it.
    saveIfResized();
}

void CWidget::saveUiConfig()
{
    if (m_configName.isEmpty())
        return;
    const QRect g = geometry();
    ternvale::UiCache_SetGeometry(m_configName, {g.width(), g.height()});
}

void CWidget::loadUiConfig()
{
    if (m_configName.isEmpty())
        return;
    const QVector<int> stored = ternvale::UiCache_GetGeometry(m_configName, 2);
    if (stored.isEmpty())
        return;
    // Both values are read, so a non-empty result must hold two. A saved 800 x 600 under a 640 x
    // 900 parent opens at 640 x 600.
    int w = stored[0], h = stored[1];
    if (QWidget* parent = parentWidget()) {
        w = std::min(w, parent->width());
        h = std::min(h, parent->height());
    }
    // A plain resize: the panel opens at its saved size and its layout and user can still
    // change it (a fixed size would lock it there for good).
    resize(w, h);
}

void CWidget::AppParamChanage() {}

// className() is that of the class under construction when called from a constructor, so a
// subclass calls this from its own to be styled under its own name.
void CWidget::setupStyleSheet()
{
    setPropertyName(QString::fromLatin1(metaObject()->className()));
    setupStyle(this);
}

double CWidget::scaleStepForDpi(qreal logicalDpi)
{
    // 120 DPI gives 1.25, which is below 1.4 and selects step 1.25; scaleUI(15) then returns 18. A
    // ratio equal to a bound takes the next step.
    const double ratio = logicalDpi / kBaseDpi;
    for (const ScaleStep& s : kScaleSteps) {
        if (ratio < s.below)
            return s.step;
    }
    return kLargestStep;
}

int CWidget::scaleUI(int value)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return 0;
    m_scale = scaleStepForDpi(screens.first()->logicalDotsPerInch());
    return static_cast<int>(std::trunc(value * m_scale));
}

void CWidget::onAppParamChanage()
{
    AppParamChanage();
}

void CWidget::onLogicalDotsPerInchChanged(qreal dpi)
{
    const double scale = dpi / kBaseDpi;
    // The ratio needs the old scale, so it is taken before m_scale is replaced. Going from scale
    // 1.0 to 144 DPI gives 1.5, and a child 100 wide becomes 150.
    m_scaleRatio = scale / m_scale;
    m_scale = scale;
    findChild(*this);
}

void CWidget::findChild(const QObject& parent)
{
    for (QObject* child : parent.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget == nullptr)
            continue;
        qDebug() << "rescale" << widget->objectName() << widget->width() << widget->height();
        widget->resize(static_cast<int>(std::trunc(widget->width() * m_scaleRatio)),
                       static_cast<int>(std::trunc(widget->height() * m_scaleRatio)));
        // Only widgets are descended into; the starting object itself keeps its size.
        findChild(*widget);
    }
}

void CWidget::mousePressEvent(QMouseEvent* event)
{
    // The signal precedes the base handler, so a directly connected slot must not delete the
    // panel.
    emit clicked();
    QWidget::mousePressEvent(event);
}

void CWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Returning without the base handler keeps Escape from travelling on to a parent, such as
        // a dialog that would close on it.
        event->accept();
        if (!m_bEscHide)
            return;
        hide();
    }
    QWidget::keyPressEvent(event);
}

void CWidget::closeEvent(QCloseEvent* event)
{
    saveIfResized();
    QWidget::closeEvent(event);
}

// The position of a panel is not kept, only its size.
void CWidget::saveIfResized()
{
    const QSize size = geometry().size();
    if (size == m_lastSize)
        return;
    // Recorded before saving, so a close followed by destruction at the same size writes once.
    m_lastSize = size;
    saveUiConfig();
}
