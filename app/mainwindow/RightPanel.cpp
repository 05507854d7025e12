#include "RightPanel.h"

#include "foundation/iniConfig.h"
#include "foundation/styleText.h"
#include "widgets/SplitWidget.h"

#include <QBoxLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// Runs `then` after each layout request the watched widget receives has been handled.
class LayoutRequests : public QObject {
public:
    LayoutRequests(QObject* parent, std::function<void()> then) : QObject(parent), m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, [this] { m_then(); });
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_then;
};

// The pen's settings grow by rows with the marking mode and the object chosen, and in Chinese
// each row is taller: on a low screen they scroll instead of pushing the marking buttons off
// the window. The area is as wide as its rows need (beside its scroll bar) and no taller than
// they are.
class SettingsScroll : public QScrollArea {
public:
    SettingsScroll(QWidget* parent, QWidget* settings) : QScrollArea(parent)
    {
        setObjectName("markSettingsScroll");
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidgetResizable(true);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
        setAutoFillBackground(false);
        viewport()->setAutoFillBackground(false);
        setWidget(settings);
        // The rows' layout keeps the settings at least as tall as their rows the moment a row is
        // shown: the rows are never squeezed onto one another, not even until this area has
        // grown or shown its scroll bar, which waits for the window's next layout pass.
        if (settings->layout() != nullptr)
            settings->layout()->setSizeConstraint(QLayout::SetMinimumSize);
        settings->setAutoFillBackground(false);
        settings->installEventFilter(this);
    }

    QSize sizeHint() const override
    {
        const QSize rows = widget()->sizeHint().expandedTo(widget()->minimumSizeHint());
        return {rows.width() + besideRows(), rows.height() + 2 * frameWidth()};
    }

    QSize minimumSizeHint() const override
    {
        const int oneRow = std::min(widget()->minimumSizeHint().height(), 3 * fontMetrics().height());
        return {widget()->minimumSizeHint().width() + besideRows(), oneRow + 2 * frameWidth()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == widget() && event->type() == QEvent::LayoutRequest)
            updateGeometry();
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int besideRows() const { return verticalScrollBar()->sizeHint().width() + 2 * frameWidth(); }
};

}  // namespace

int RightPanel::startWidth(int stored, double initialEm, int windowWidth, int em)
{
    int width = stored;
    if (width == 0)
        width = static_cast<int>(initialEm * em);
    width = std::min(width, windowWidth / 3);
    return std::max(width, 16 * em);
}

RightPanel::RightPanel(QWidget* window, QBoxLayout* row, const Contents& contents)
{
    const int em = ternvale::CalcOneEmSize();

    // Made where it ends up, top down: each panel is moved (and styled anew) once, into the
    // column, not again with the column into the panel and the panel into the row.
    QWidget* place = row->parentWidget() != nullptr ? row->parentWidget() : window;
    m_panel = new QWidget(place);
    m_panel->setObjectName("rightPanel");
    auto* panelLayout = new QHBoxLayout(m_panel);

    auto* content = new QWidget(m_panel);
    content->setObjectName("ContentPanel");
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->addWidget(contents.deviceStatus, 0, Qt::AlignTop);
    contentLayout->addWidget(contents.objectList, 1);
    contentLayout->addWidget(new SettingsScroll(content, contents.markSettings));
    contentLayout->addWidget(contents.markPanel);
    const int h = static_cast<int>(em * 0.5);
    contentLayout->setSpacing(h);
    contentLayout->setContentsMargins(0, h, h + 5, h + 5);

    m_splitBar = new SplitWidget(m_panel);
    m_splitBar->setProperty("class", "vsplitbar");
    panelLayout->addWidget(m_splitBar);
    panelLayout->addWidget(content);
    panelLayout->setSpacing(0);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    QObject::connect(m_splitBar, &SplitWidget::signal_mousemove, m_splitBar,
                     [this](int flag, QPoint pos) { onSplitMousePos(flag, pos); });

    const QString stored = ternvale::UiCache_Get("MainWindow", "RightPanel_size", QString());
    const int storedWidth = stored.split(',').value(0).trimmed().toInt();
    const double initialEm = ternvale::OEMIni_Get("UI", "RightViewInitSize", "20").toDouble();
    const int width = startWidth(storedWidth, initialEm, window->width(), em);
    m_panel->setFixedWidth(width);
    m_panel->setProperty("orgsize", width);
    row->addWidget(m_panel);
    // Whenever the contents ask for another layout (texts of another language, a longer material
    // name, another device state), the panel widens once that layout is done if they need more.
    m_panel->installEventFilter(new LayoutRequests(m_panel, [this] { keepContentsWhole(); }));
}

int RightPanel::leastWidth() const { return std::max(kMinWidth, m_panel->minimumSizeHint().width()); }

void RightPanel::keepContentsWhole()
{
    if (!m_panel->isEnabled() || m_panel->width() >= leastWidth())
        return;
    m_panel->setFixedWidth(leastWidth());
    m_panel->setProperty("orgsize", m_panel->width());
}

void RightPanel::showForDocument(bool isDoc)
{
    if (isDoc) {
        m_panel->layout()->setSizeConstraint(QLayout::SetMinimumSize);
        m_panel->setFixedWidth(m_panel->property("orgsize").toInt());
        keepContentsWhole();
    } else {
        m_panel->layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
        if (m_panel->frameGeometry().width() > 0)
            m_panel->setProperty("orgsize", m_panel->frameGeometry().width());
        m_panel->setFixedWidth(0);
    }
    m_panel->setEnabled(isDoc);
}

void RightPanel::onSplitMousePos(int flag, const QPoint& pos)
{
    QWidget* area = m_panel->parentWidget();
    switch (flag) {
    case SplitWidget::Pressed:
        m_splitRight = m_panel->frameGeometry().right();
        break;
    case SplitWidget::Dragged: {
        const int x = area->mapFromGlobal(pos).x() - m_splitBar->frameGeometry().width() / 2;
        const int width = m_splitRight - x;
        if (width == m_panel->frameGeometry().width() || width < leastWidth() || width > area->width() / 2)
            break;
        m_panel->setFixedWidth(width);
        m_panel->move(x, m_panel->y());
        break;
    }
    case SplitWidget::Released: {
        const QRect frame = m_panel->frameGeometry();
        ternvale::UiCache_Set("MainWindow", "RightPanel_size", QString("%1,%2").arg(frame.width()).arg(frame.height()));
        m_panel->setProperty("orgsize", frame.width());
        break;
    }
    default:
        break;
    }
}
