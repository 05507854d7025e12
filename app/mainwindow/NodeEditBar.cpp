// The node-edit bar: its actions, their enable mask from the node tool and the slide-in.
#include "NodeEditBar.h"

#include "ActionHost.h"
#include "PictureOnFirstUse.h"
#include "editor/DrawToolInteractive.h"
#include "foundation/Translate.h"
#include "foundation/styleText.h"
#include "foundation/themeResources.h"
#include "widgets/CAction.h"

#include <QBoxLayout>
#include <QPropertyAnimation>
#include <QToolBar>

#include <utility>

// Builds a vertical tool bar of node operations and keeps it in line with the DrawToolInteractive
// singleton. An action's id is a single bit, which picks its tool tip, its enabled state against
// the tool's mask and the operation handed to nodeEditAct. Clicks come in through onNodeAction and
// go out to the tool; the allowed mask and the current tool come back by signal. The mask, slide
// and translation methods return early until build has made the bar.
NodeEditBar::NodeEditBar(ActionHost& actions)
    : m_actions(actions)
{
}

NodeEditBar::~NodeEditBar() { delete m_bar; }

void NodeEditBar::build(QBoxLayout* column)
{
    static const std::pair<int, const char*> kNodeEdits[] = {
        {1, "node_add.png"},       {2, "node_remove.png"},    {4, "node_fusion.png"},
        {8, "node_separate.png"},  {16, "node_toline.png"},   {32, "node_toarc.png"},
        {64, "node_tobezier.png"}, {128, "node_sharp.png"},   {256, "node_smooth.png"},
        {512, "node_symmetry.png"}, {1024, "node_reverse.png"}, {2048, "node_close.png"},
        {4096, "node_align.png"},
    };
    // A second call ends here, so the bar and the connections to the tool are made once.
    if (m_bar != nullptr)
        return;
    const int iconSize = static_cast<int>(ternvale::CalcOneEmSize() * 1.2);
    m_bar = new QToolBar();
    m_bar->setOrientation(Qt::Vertical);
    if (column != nullptr)
        column->addWidget(m_bar);
    for (const auto& [bit, icon] : kNodeEdits) {
        ActionSet set;
        set.toolTip = Translate::nodeEditTypeString(bit);
        set.actId = bit;
        set.iconSize = iconSize;
        CAction* action = m_actions.addToolActionWithSlot(m_bar, set, this, SLOT(onNodeAction()), true);
        // The bar shows with the node tool only: its pictures are read when it first shows.
        action->setIcon(PictureOnFirstUse::icon(ternvale::Theme_ImageFilePath(icon), iconSize));
        // These three are kept apart so that onNodeAction can check one and uncheck the other two.
        if (bit == 128)
            m_sharp = action;
        else if (bit == 256)
            m_smooth = action;
        else if (bit == 512)
            m_symmetry = action;
    }
    m_bar->hide();
    // No id matches a mask of 0, so the actions start disabled until the tool reports what it
    // allows.
    onMaskChanged(0);
    DrawToolInteractive* tools = DrawToolInteractive::instance();
    connect(tools, &DrawToolInteractive::signal_nodeEditMask_changed, this, &NodeEditBar::onMaskChanged);
    connect(tools, &DrawToolInteractive::signal_tool_changed, this, &NodeEditBar::onToolChanged);
    for (QAction* action : {m_sharp, m_smooth, m_symmetry})
        action->setCheckable(true);
}

void NodeEditBar::onNodeAction()
{
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->isValueValid())
        return;
    const int bit = action->getValue().toInt();
    // Ids are single bits, so this range holds just 128, 256 and 512. A click on 256 leaves smooth
    // checked and clears sharp and symmetry.
    if (bit >= 128 && bit <= 512) {
        m_sharp->setChecked(bit == 128);
        m_smooth->setChecked(bit == 256);
        m_symmetry->setChecked(bit == 512);
    }
    DrawToolInteractive::instance()->nodeEditAct(bit, nullptr);
}

void NodeEditBar::onMaskChanged(int mask)
{
    if (m_bar == nullptr)
        return;
    for (QAction* action : m_bar->actions()) {
        auto* carrier = qobject_cast<CAction*>(action);
        // A mask of 3 enables ids 1 and 2 and disables 4, since 4 & 3 is 0.
        if (carrier != nullptr && carrier->isValueValid())
            carrier->setEnabled((carrier->getValue().toInt() & mask) != 0);
    }
}

void NodeEditBar::onToolChanged(ToolType tool) { animate(tool == Tool_Edit); }

void NodeEditBar::animate(bool show)
{
    if (m_bar == nullptr)
        return;
    if (m_animation == nullptr) {
        m_animation = new QPropertyAnimation(m_bar, "geometry", this);
        m_animation->setEasingCurve(QEasingCurve::InOutSine);
        m_animation->setDuration(200);
    }
    m_bar->setVisible(show);
    const QRect now = m_bar->geometry();
    const QRect closed(now.left(), now.top(), 0, now.height());
    m_bar->setGeometry(closed);
    // start() does nothing on an animation that is still running, so a quick change of tool needs
    // the stop to begin again from width 0.
    m_animation->stop();
    m_animation->setStartValue(closed);
    m_animation->setEndValue(QRect(now.left(), now.top(), 36, now.height()));
    m_animation->start();
}

void NodeEditBar::retranslate()
{
    if (m_bar == nullptr)
        return;
    for (QAction* action : m_bar->actions()) {
        auto* carrier = qobject_cast<CAction*>(action);
        if (carrier != nullptr && carrier->isValueValid())
            carrier->setToolTip(Translate::nodeEditTypeString(carrier->getValue().toInt()));
    }
}
