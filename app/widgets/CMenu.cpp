// Menu with the user-interface mix-in.
#include "CMenu.h"

CMenu::CMenu(QWidget* parent)
    : QMenu(parent)
{
}

void CMenu::setupStyleSheet()
{
    setPropertyName(metaObject()->className());
    setupStyle(this);
}
