// The draw tool column at the left of the document area: the bar of canvas tools (with the two
// buttons that hold the shape and code menus and the OEM's optional tools), the check mark that
// follows the current tool, the PDF tool that appears once a PDF of several pages was opened,
// and the windows of the AI and online tools.
#pragma once

#include "editor/ToolType.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class ActionHost;
class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;
class QWidget;

class DrawToolColumn : public QObject {
    Q_OBJECT
public:
    // window: the parent of the column's widgets; drawMenu: the form's draw menu, whose actions
    // carry the same check mark.
    DrawToolColumn(ActionHost& actions, QWidget* window, QMenu* drawMenu);
    ~DrawToolColumn() override;

    // The column inside `holder`: its tool bars side by side at the top, the bar of canvas tools
    // first. Once.
    void build(QWidget* holder);
    // The layout that holds the column's bars side by side (null before build()).
    QHBoxLayout* layout() const { return m_layout; }

    // The vertical bar of canvas tools (no parent: the caller places it), its optional tools
    // gated by the OEM; disabled until a document is current.
    QWidget* createBar();
    // The bar again in the current language, in place of the old one.
    void rebuild();
    QWidget* bar() const { return m_bar; }
    QAction* pdfToolAction() const { return m_pdfToolAction; }
    // The check mark on the current tool's action.
    void setCurrentTool(ToolType tool);
    // A document is current (or none): the bar is shown and enabled with it.
    void showForDocument(bool isDoc);
    // A PDF of several pages was opened: the PDF tool is offered for the rest of the run.
    void offerPdfTool();

    static QString toolText(int tool);
    // Opens the windows of the AI (Tool_AiPainting) and online gallery (Tool_Gallery) tools;
    // installed by whoever builds the online part. Without one those tools do nothing.
    static void setToolWindowOpener(std::function<void(int tool)> opener);

signals:
    // The chosen tool shows the material library or the PDF pages panel, or hides it.
    void signal_setMaterialDlgVisible(bool isShow);
    void signal_setPdfDlgVisible(bool isShow);

private slots:
    void onToolAction();

private:
    ActionHost& m_actions;
    QWidget* m_window = nullptr;
    QMenu* m_drawMenu = nullptr;
    QHBoxLayout* m_layout = nullptr;
    QWidget* m_bar = nullptr;
    QAction* m_pdfToolAction = nullptr;
    bool m_pdfShown = false;
    QList<QToolButton*> m_buttons;
};
