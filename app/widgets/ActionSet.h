// Description of one menu or tool-bar action, from which the windows build their CActions.
#pragma once

#include <QString>

struct ActionSet {
    QString iconPath;  // full path of the icon image
    QString text;
    QString toolTip;
    int actId = 0;     // stored as the action's value
    int iconSize = 0;  // pixels of a square icon; 0 takes the image unscaled
};
