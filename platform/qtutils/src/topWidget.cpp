// The application's main window, found among the top-level widgets.
#include "qtutils/topWidget.h"

#include <QApplication>
#include <QMainWindow>

namespace ternvale {

QWidget* GetTopWidget()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget))
            return widget;
    }
    return nullptr;
}

}  // namespace ternvale
