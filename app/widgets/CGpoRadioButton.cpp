// Output-port indicator switched by a right-click menu.
#include "CGpoRadioButton.h"

#include <QMenu>
#include <QMouseEvent>

// Turns a right click into a request: the chosen menu entry's data, 1 or 0, leaves through
// signal_action with the output number, and the owner does the switching.
CGpoRadioButton::CGpoRadioButton(QWidget* parent) : CRadioButton(parent) {}

void CGpoRadioButton::mousePressEvent(QMouseEvent* e)
{
    // Left presses end here; passed on, they would start a click and toggle the button.
    if (e->button() != Qt::RightButton)
        return;
    const QVariant index = property("index");
    if (!index.isValid()) {
        CRadioButton::mousePressEvent(e);
        return;
    }
    QMenu menu(this);
    menu.addAction(tr("Open"))->setData(1);
    menu.addAction(tr("Close"))->setData(0);
    if (QAction* chosen = menu.exec(e->globalPos())) {
        emit signal_action(index.toInt(), chosen->data().toInt());
        return;
    }
    CRadioButton::mousePressEvent(e);
}
