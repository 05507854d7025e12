// The top edit tool bar's picture-over-caption button.
#include "TopButton.h"

#include "foundation/styleText.h"
#include "foundation/themeResources.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

// Draws a push button's face with two stacked child labels and passes its mouse and focus events
// on as signals. A press goes one of two ways by m_hasMenu: to the base class, which drops the
// menu down, or straight out as clicked(QMouseEvent*). The picture is scaled by a timer some time
// after setPixmap, while the caption is set at once.
TopButton::TopButton(QWidget* parent)
    : QPushButton(parent)
{
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_label->installEventFilter(this);
    m_label->hide();
    m_icon = new QLabel(this);
    m_icon->setAlignment(Qt::AlignCenter);
    m_icon->installEventFilter(this);
    m_icon->setProperty("class", "toolicon");
    m_icon->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    layout->addWidget(m_icon);
    layout->addWidget(m_label);
    layout->setSpacing(static_cast<int>(0.3 * ternvale::CalcOneEmSize()));
    layout->setContentsMargins(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyleSheet);
    setAttribute(Qt::WA_StyledBackground);
    // Without tracking, move events come only while a mouse button is held, and hovered() would
    // stay silent on a plain pass over the button.
    setAttribute(Qt::WA_MouseTracking);
    installEventFilter(this);
}

void TopButton::setText(const QString& text)
{
    if (m_label == nullptr)
        return;
    m_label->setText(text);
    if (!text.isEmpty())
        m_label->show();
}

void TopButton::setPixmap(const QString& name)
{
    if (m_icon == nullptr)
        return;
    // The timer reads the member when it fires, so after two quick calls both timers load the
    // later picture.
    m_pixmapName = name;
    // The label has its final size only once the bar is laid out.
    QTimer::singleShot(100, this, [this] {
        ternvale::setScaledContent(m_icon, ternvale::Theme_ImageFilePath(m_pixmapName));
    });
}

QString TopButton::getLabel() const
{
    return m_label != nullptr ? m_label->text() : QString();
}

void TopButton::setMenu(QMenu* menu)
{
    QPushButton::setMenu(menu);
    if (menu != nullptr) {
        m_hasMenu = true;
        // The button becomes the menu's owner. Passing the menu's own window flags keeps it a
        // popup; setParent with the parent alone would turn it into an embedded child widget.
        menu->setParent(this, menu->windowFlags());
    }
}

QSize TopButton::sizeHint() const
{
    // The base class measures its own text and icon, which stay unused here, so the layout's hint
    // brings in the two labels.
    return QPushButton::sizeHint().expandedTo(layout()->sizeHint());
}

QSize TopButton::minimumSizeHint() const
{
    return QPushButton::minimumSizeHint().expandedTo(layout()->minimumSize());
}

bool TopButton::eventFilter(QObject* watched, QEvent* event)
{
    return QPushButton::eventFilter(watched, event);
}

void TopButton::mousePressEvent(QMouseEvent* event)
{
    // Without a menu the base class never sees the press, so the button does not go down and the
    // release emits no clicked(bool).
    if (m_hasMenu) {
        QPushButton::mousePressEvent(event);
        return;
    }
    // Acts at press time and takes no pressed state.
    emit clicked(event);
}

void TopButton::mouseMoveEvent(QMouseEvent* event)
{
    emit hovered(event);
}

void TopButton::focusInEvent(QFocusEvent* event)
{
    emit focusIn(event);
}

void TopButton::focusOutEvent(QFocusEvent* event)
{
    emit focusOut(event);
}
