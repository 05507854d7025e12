// The node-edit bar beside the draw tool column: one action per node operation of the node
// tool, enabled by the operations the current selection allows, the three corner kinds checked
// one at a time, and sliding in while the node tool is current.
#pragma once

#include "editor/ToolType.h"

#include <QObject>

class ActionHost;
class QAction;
class QBoxLayout;
class QPropertyAnimation;
class QToolBar;

class NodeEditBar : public QObject {
    Q_OBJECT
public:
    explicit NodeEditBar(ActionHost& actions);
    ~NodeEditBar() override;

    // The bar at the end of the column's layout, hidden until the node tool is chosen. Once.
    void build(QBoxLayout* column);
    QToolBar* bar() const { return m_bar; }
    // Slides the bar in (or hides it).
    void animate(bool show);
    // The actions' tool tips in the current language.
    void retranslate();

private slots:
    void onNodeAction();
    // The operations the node tool allows now (bits of the actions' ids).
    void onMaskChanged(int mask);
    void onToolChanged(ToolType tool);

private:
    ActionHost& m_actions;
    QToolBar* m_bar = nullptr;
    QAction* m_sharp = nullptr;
    QAction* m_smooth = nullptr;
    QAction* m_symmetry = nullptr;
    QPropertyAnimation* m_animation = nullptr;
};
