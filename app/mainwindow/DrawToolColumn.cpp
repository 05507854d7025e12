// The draw tool column: the bar of canvas tools, the two buttons with the shape and code menus,
// the OEM's optional tools and the check mark that follows the current tool.
#include "DrawToolColumn.h"

#include "ActionHost.h"
#include "editor/DrawToolInteractive.h"
#include "editor/tools/FileTool.h"
#include "foundation/CApp.h"
#include "foundation/IOEMObject.h"
#include "foundation/Translate.h"
#include "foundation/styleText.h"
#include "foundation/iniConfig.h"
#include "foundation/styleClass.h"
#include "foundation/themeResources.h"
#include "widgets/CAction.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>
#include <QSpacerItem>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds the vertical bar of canvas tools from static tables and keeps it in step with
// DrawToolInteractive, which owns the current tool. A click reaches onToolAction(), which reads
// the tool number stored in the action and passes it on; the change signal comes back to
// setCurrentTool(), which moves the check mark. build() creates the layout and the first bar,
// while rebuild() replaces the bar and carries over its visible and enabled state and the offered
// PDF tool. The tables hold keys and numbers but no texts, so a new bar picks up the current
// language.
struct DrawToolEntry {
    const char* key;
    int tool;
};

// The OEM's answer for a capability; no OEM object, or no answer, counts as refused.
bool oemCapability(const char* name)
{
    // Both the application object and its OEM object are checked, so a bar built without either
    // simply lacks the tools that ask here.
    CApp* app = CApp::instance();
    if (app == nullptr || app->m_oemObject == nullptr)
        return false;
    return app->m_oemObject->QueryCapacity(QString::fromLatin1(name)).toBool();
}

// A function-local static is constructed on first use, so the opener can be installed before a
// column exists, and it is shared by all columns.
std::function<void(int)>& toolWindowOpener()
{
    static std::function<void(int)> opener;
    return opener;
}

// The tools' names belong to the main window's catalogue.
QString windowText(const char* source) { return QCoreApplication::translate("MainWindow", source); }

}  // namespace

DrawToolColumn::DrawToolColumn(ActionHost& actions, QWidget* window, QMenu* drawMenu)
    : m_actions(actions)
    , m_window(window)
    , m_drawMenu(drawMenu)
{
}

DrawToolColumn::~DrawToolColumn()
{
    delete m_bar;
    m_buttons.clear();
}

// Replaces the opener for all columns; an empty function turns the AI and online tools back into
// buttons that do nothing.
void DrawToolColumn::setToolWindowOpener(std::function<void(int)> opener) { toolWindowOpener() = std::move(opener); }

// The text is looked up on each call and not stored, which is what lets rebuild() change the
// language. A tool without a case gives an empty string.
QString DrawToolColumn::toolText(int tool)
{
    switch (tool) {
    case Tool_Pick: return windowText("Select");
    case Tool_Drag: return windowText("Hand");
    case Tool_Text: return Translate::shapeTypeString(7);
    case Tool_PaintingMenu: return windowText("Paint");
    case Tool_Picture: return Translate::shapeTypeString(11);
    case Tool_BarcodeMenu: return windowText("Code");
    case Tool_Material: return windowText("Gallery");
    case Tool_File: return windowText("Vector");
    case Tool_Pdf: return windowText("PDF");
    case Tool_AiPainting: return windowText("AI");
    case Tool_Gallery: return windowText("Online");
    case Tool_Emboss: return windowText("3DEmboss");
    case Tool_Point: return Translate::shapeTypeString(20);
    case Tool_Polyline: return Translate::shapeTypeString(4);
    case Tool_Bezier: return Translate::shapeTypeString(2);
    case Tool_Rect: return Translate::shapeTypeString(5);
    case Tool_Circle: return Translate::shapeTypeString(1);
    case Tool_Ellipse: return Translate::shapeTypeString(3);
    case Tool_Polygon: return Translate::shapeTypeString(6);
    case Tool_Pencil: return windowText("pencil");
    case Tool_Bar: return Translate::shapeTypeString(8);
    case Tool_QRBar: return Translate::shapeTypeString(9);
    default: return QString();
    }
}

void DrawToolColumn::build(QWidget* holder)
{
    // The layout doubles as the mark that the column has been built: a second call returns here
    // and adds nothing to the holder.
    if (m_layout != nullptr)
        return;
    // The tool bars sit at the column's top.
    auto* columnLayout = new QVBoxLayout(holder);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    auto* tools = new QWidget(m_window);
    tools->setObjectName("tool_widget");
    columnLayout->addWidget(tools);
    // The spacer takes up the spare height below the tool bars; without it the layout would share
    // that height with them.
    columnLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    m_layout = new QHBoxLayout(tools);
    m_layout->setContentsMargins(0, 0, 1, 0);
    m_layout->setSpacing(1);
    m_bar = createBar();
    m_layout->addWidget(m_bar);
}

QWidget* DrawToolColumn::createBar()
{
    // Shared by both pop-up menus: the loop below splits it into the two code entries and the
    // eight drawing shapes. The order here is the order in the menus.
    static const DrawToolEntry kShapes[] = {
        {"point", Tool_Point},     {"line", Tool_Polyline}, {"bezier", Tool_Bezier}, {"rect", Tool_Rect},
        {"circle", Tool_Circle},   {"ellipse", Tool_Ellipse}, {"polygon", Tool_Polygon}, {"pencil", Tool_Pencil},
        {"bar", Tool_Bar},         {"qr", Tool_QRBar},
    };
    // The order here is the order on the bar, and a Tool_None entry stands for a separator. The
    // key supplies the icon name, so "pick" leads to tool_pick.png.
    static const DrawToolEntry kTools[] = {
        {"pick", Tool_Pick},       {"drag", Tool_Drag},         {"-", Tool_None},           {"text", Tool_Text},
        {"painting", Tool_PaintingMenu}, {"picture", Tool_Picture}, {"barcode", Tool_BarcodeMenu},
        {"material", Tool_Material}, {"dxf", Tool_File},         {"pdf", Tool_Pdf},          {"ai", Tool_AiPainting},
        {"online", Tool_Gallery},  {"emboss", Tool_Emboss},
    };
    const int em = ternvale::CalcOneEmSize();
    // Sizes follow the font and are cut to whole pixels: an em of 16 gives icons of 19 (19.2) and,
    // further down, menu arrows of 12 (12.8).
    const int iconSize = static_cast<int>(em * 1.2);
    // Turns a table row into the description of an action. The tool number travels as actId, and
    // onToolAction() and setCurrentTool() later read a tool number from the action's value.
    const auto entry = [&](const DrawToolEntry& e) {
        ActionSet set;
        set.iconPath = ternvale::Theme_ImageFilePath(QStringLiteral("tool_%1.png").arg(QLatin1String(e.key)));
        set.text = toolText(e.tool);
        set.actId = e.tool;
        set.iconSize = iconSize;
        return set;
    };

    auto* bar = new QToolBar();
    bar->setOrientation(Qt::Vertical);
    bar->setObjectName("DrawToolBar");
    ternvale::replaceStyleClass(bar, "horzbar");
    bar->setIconSize(QSize(iconSize, iconSize));

    const int indicator = static_cast<int>(em * 0.8);
    const QString indicatorSheet =
        QString::asprintf("QToolButton::menu-indicator {width: %dpx; height: %dpx;}", indicator, indicator);
    qDebug() << indicatorSheet;

    const bool emboss3DInToolbar = ternvale::OEMIni_GetI("UI", "3DInToolbar", 1) != 0;
    // Inside the switch, "continue" drops the tool and moves on to the next row, while "break"
    // only leaves the switch and lets the tool be added.
    for (const DrawToolEntry& tool : kTools) {
        switch (tool.tool) {
        case Tool_Pdf:
            if (!oemCapability(oemcap::kToolSupportPdf))
                continue;
            break;
        case Tool_AiPainting:
            if (!oemCapability(oemcap::kToolSupportAI))
                continue;
            break;
        case Tool_Gallery:
            if (!oemCapability(oemcap::kToolSupportGallery))
                continue;
            break;
        case Tool_Emboss:
            // Needs both consents: the UI setting must be non-zero and the OEM must grant the 3D
            // capability.
            if (!emboss3DInToolbar || !oemCapability(oemcap::kModeSupport3D))
                continue;
            break;
        default:
            break;
        }

        if (tool.tool == Tool_None) {
            bar->addSeparator();
            continue;
        }
        // These two rows become buttons with a menu. The button carries no tool number itself; the
        // choice is made by the actions in its menu.
        if (tool.tool == Tool_PaintingMenu || tool.tool == Tool_BarcodeMenu) {
            auto* button = new QToolButton(m_window);
            // The menu goes with its button, so a rebuilt bar leaves no menu behind.
            auto* menu = new QMenu(button);
            const bool painting = tool.tool == Tool_PaintingMenu;
            for (const DrawToolEntry& shape : kShapes) {
                const bool code = shape.tool == Tool_Bar || shape.tool == Tool_QRBar;
                // Skips a shape that belongs to the other menu. For the painting button, "qr"
                // gives code true and painting true and is skipped; for the code button, "rect"
                // gives false and false and is skipped too.
                if (code == painting)
                    continue;
                m_actions.addMenuActionWithSlot(menu, entry(shape), this, SLOT(onToolAction()))->setCheckable(true);
            }
            menu->setProperty("class", "Tool_menu");
            button->setMenu(menu);
            button->setPopupMode(QToolButton::InstantPopup);
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            button->setText(toolText(tool.tool));
            button->setIcon(ternvale::createScaledIcon(
                iconSize, iconSize, ternvale::Theme_ImageFilePath(painting ? "tool_painting.png" : "tool_barcode.png")));
            // Kept so that rebuild() can reach the menu actions before the buttons are destroyed
            // with the bar.
            m_buttons.append(button);
            bar->addWidget(button);
            button->setStyleSheet(indicatorSheet);
            continue;
        }
        CAction* action = m_actions.addToolActionWithSlot(bar, entry(tool), this, SLOT(onToolAction()), true);
        action->setCheckable(true);
        // The PDF tool is created hidden and remembered here, so offerPdfTool() can reveal it
        // later without building a new bar.
        if (tool.tool == Tool_Pdf) {
            m_pdfToolAction = action;
            action->setVisible(false);
        }
    }

    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setEnabled(false);
    // createBar() runs again on every rebuild while this object stays the same, so the unique
    // connection keeps setCurrentTool() from being called once more for each bar built.
    connect(DrawToolInteractive::instance(), &DrawToolInteractive::signal_tool_changed, this,
            &DrawToolColumn::setCurrentTool, Qt::UniqueConnection);

    // Equal widths: the buttons get their real sizes once the bar is shown (off screen).
    bar->move(-200, -200);
    bar->show();
    int widest = 0;
    for (QAction* action : bar->actions()) {
        // Separators have no QToolButton and drop out at the cast. Hidden actions are not
        // measured, so the PDF tool does not widen the bar while it is not offered.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            if (action->isVisible())
                widest = std::max(widest, button->sizeHint().width());
    }
    // Hidden buttons get the width as well, so the PDF tool lines up when it appears. With an em
    // of 16 and a widest button of 60, each becomes 63 wide (63.2 cut).
    for (QAction* action : bar->actions()) {
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setFixedWidth(static_cast<int>(em * 0.2 + widest));
    }
    bar->hide();
    bar->move(0, 0);
    return bar;
}

// State is read from the old bar first, then the bar is deleted, and only then is the new one
// created and given that state. Without an old bar the new one stays hidden and disabled.
void DrawToolColumn::rebuild()
{
    bool visible = false;
    bool enabled = false;
    if (m_bar != nullptr) {
        // Its own shown state: the window itself may be hidden meanwhile.
        visible = !m_bar->isHidden();
        enabled = m_bar->isEnabled();
        // The old bar's buttons and their menus go with it.
        for (QToolButton* button : m_buttons) {
            if (QMenu* menu = button->menu()) {
                // Must happen before the bar is deleted: the actions are still alive here, and the
                // menus go with their buttons. The static cast relies on these menus being filled
                // only by createBar().
                for (QAction* action : menu->actions())
                    m_actions.forgetMenuAction(static_cast<CAction*>(action));
            }
        }
        m_buttons.clear();
        if (m_layout != nullptr)
            m_layout->removeWidget(m_bar);
        delete m_bar;
        // Cleared because createBar() sets it only when the OEM grants the PDF tool; otherwise the
        // old bar's pointer would remain.
        m_pdfToolAction = nullptr;
    }
    const bool pdfShown = m_pdfShown;
    m_bar = createBar();
    // Index 0 keeps the canvas tools first, ahead of other bars that share the layout.
    if (m_layout != nullptr)
        m_layout->insertWidget(0, m_bar);
    m_bar->setEnabled(enabled);
    m_bar->setVisible(visible);
    if (m_pdfToolAction != nullptr && pdfShown)
        m_pdfToolAction->setVisible(true);
    // The new bar's actions carry no check mark yet, and no tool change is due to set one, so it
    // is set from the current tool.
    setCurrentTool(DrawToolInteractive::instance()->currentToolType());
}

// Reads the tool from the action that sent the signal, so it works only as a slot; called
// directly, sender() is null and nothing happens.
void DrawToolColumn::onToolAction()
{
    auto* action = qobject_cast<CAction*>(sender());
    if (action == nullptr || !action->isValueValid())
        return;
    const int tool = action->getValue().toInt();
    if (tool == Tool_AiPainting || tool == Tool_Gallery) {
        // These open a window of their own; the canvas keeps its tool.
        action->setChecked(false);
        if (const std::function<void(int)>& open = toolWindowOpener())
            open(tool);
        return;
    }
    DrawToolInteractive* tools = DrawToolInteractive::instance();
    // Clicking the tool already in use toggles its checkable action off. The mark is put back
    // here, as the tool has not changed.
    if (tool == tools->currentToolType())
        action->setChecked(true);
    tools->setCurrentToolType(static_cast<ToolType>(tool));
    // Both signals go out on each choice, so picking a tool also closes the panel of the previous
    // one: Tool_Pick sends false twice, and Tool_Material sends true, then false. Tool_File counts
    // as the PDF tool while FileTool::m_isPdf is set.
    emit signal_setMaterialDlgVisible(tool == Tool_Material);
    emit signal_setPdfDlgVisible(tool == Tool_Pdf || (FileTool::m_isPdf && tool == Tool_File));
}

void DrawToolColumn::setCurrentTool(ToolType tool)
{
    // Every action with a value is set, not just the matching one, so the previous tool loses its
    // mark in the same pass. Separators, menu buttons and actions without a value are left alone.
    const auto mark = [tool](const QList<QAction*>& actions) {
        for (QAction* action : actions) {
            auto* carrier = qobject_cast<CAction*>(action);
            if (carrier != nullptr && carrier->isValueValid())
                carrier->setChecked(carrier->getValue().toInt() == tool);
        }
    };
    if (m_bar != nullptr)
        mark(m_bar->actions());
    if (m_drawMenu != nullptr)
        mark(m_drawMenu->actions());
}

void DrawToolColumn::showForDocument(bool isDoc)
{
    if (m_bar == nullptr)
        return;
    m_bar->setEnabled(isDoc);
    m_bar->setVisible(isDoc);
}

// The flag is set even if the bar has no PDF action or does not exist yet; rebuild() reads it to
// show the tool on the next bar.
void DrawToolColumn::offerPdfTool()
{
    m_pdfShown = true;
    if (m_pdfToolAction != nullptr)
        m_pdfToolAction->setVisible(true);
}
