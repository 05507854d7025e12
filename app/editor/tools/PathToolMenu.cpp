// The drawing tools' closing menu.
#include "PathToolMenu.h"

#include <QAction>
#include <QMenu>

namespace path_tool_menu {

// Builds a three-entry menu, waits for an answer and turns the number stored in the chosen entry
// back into a Choice.
Choice ask(QWidget* parent, const QPoint& at)
{
    QMenu menu(parent);
    menu.addAction(QObject::tr("Closed"))->setData(int(Choice_Closed));
    menu.addAction(QObject::tr("Finished"))->setData(int(Choice_Finished));
    menu.addAction(QObject::tr("Cancle"))->setData(int(Choice_Cancel));
    QAction* chosen = menu.exec(at);
    // exec returns null without a choice; "Finished" carries 1 and so comes back as
    // Choice_Finished.
    return chosen != nullptr ? Choice(chosen->data().toInt()) : Choice_None;
}

}  // namespace path_tool_menu
