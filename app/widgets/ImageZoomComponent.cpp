// Zoom label with its menu of zoom levels.
#include "ImageZoomComponent.h"

#include "CAction.h"
#include "ui_ImageZoomComponent.h"

#include <QDebug>
#include <QMenu>
#include <QMouseEvent>

namespace {
// Zoom factor by level id; level 0 (fit to window) is the owner's current fit factor.
constexpr float kLevelFactors[] = {0.0f, 1.0f, 0.25f, 0.5f, 0.75f, 1.25f, 1.7f, 3.0f, 5.0f, 10.0f};
// The table's entry for this level only holds the place; zoomFactorOf returns the caller's fit
// factor instead.
constexpr int kFitLevel = 0;
// Derived from the table, so a factor appended there becomes a valid level without another change.
constexpr int kLevelCount = int(sizeof(kLevelFactors) / sizeof(kLevelFactors[0]));
}  // namespace

ImageZoomComponent::ImageZoomComponent(QWidget* parent)
    : QLabel(parent), ui(std::make_unique<Ui::ImageZoomComponent>())
{
    ui->setupUi(this);
    setMouseTracking(true);
    m_menu = new QMenu(this);
}

ImageZoomComponent::~ImageZoomComponent() = default;

CAction* ImageZoomComponent::addMenuActionWithSlot(QMenu* menu, ActionSet set,
                                                   const QObject* receiver, const char* slot)
{
    // QMenu::addAction does not take ownership of an action handed to it, so the action's lifetime
    // rests with the caller.
    auto* action = new CAction(QIcon(set.iconPath), set.text, nullptr);
    menu->addAction(action);
    action->setValue(set.actId);
    action->setToolTip(set.toolTip);
    // A string-based connection: `slot` must come from the SLOT macro, and a signature that does
    // not match shows up only at run time, as a warning.
    connect(action, SIGNAL(triggered(bool)), receiver, slot);
    return action;
}

bool ImageZoomComponent::zoomFactorOf(int level, float fitScale, float& factor)
{
    if (level < 0 || level >= kLevelCount)
        return false;
    // Level 3 gives 0.5, and level 0 with a fit factor of 0.42 gives 0.42. Level 10 has already
    // been refused, with `factor` left untouched.
    factor = level == kFitLevel ? fitScale : kLevelFactors[level];
    return true;
}

void ImageZoomComponent::slot_drawTool()
{
    // sender() is set only while a signal is being delivered, so a plain call of this slot does
    // nothing.
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->isValueValid())
        return;
    float factor = 0;
    if (!zoomFactorOf(action->getValue().toInt(), m_fitScale, factor)) {
        qDebug() << "Unknown Zoom Level";
        return;
    }
    emit signal_zoomAct(factor);
}

void ImageZoomComponent::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    // Centred over the text, the menu's bottom edge at the text's middle.
    const QRect textRect = fontMetrics().boundingRect(text());
    const QPoint centre((textRect.left() + textRect.right()) / 2,
                        (textRect.top() + textRect.bottom()) / 2);
    const QPoint global = mapToGlobal(centre);
    const QSize hint = m_menu->sizeHint();
    // exec blocks until the menu closes, so slot_drawTool runs before it returns. With a size hint
    // of 120 x 200 and the point at (500, 700), the menu opens at (440, 500).
    m_menu->exec(QPoint(global.x() - hint.width() / 2, global.y() - hint.height()));
}
