// Style classes kept in a widget's "class" property (so that style sheets select widgets by role
// and state), two one-line widget adjustments, and the search for the main window.
#pragma once

#include "qtutils/topWidget.h"

class QWidget;

namespace ternvale {

// The names are compared as plain, case-sensitive substrings of the property text.
void setStyleClass(QWidget* widget, const char* name, bool on);
void addStyleClass(QWidget* widget, const char* name);
void removeStyleClass(QWidget* widget, const char* name);
void replaceStyleClass(QWidget* widget, const char* name);
bool existStyleClass(QWidget* widget, const char* name);

// Fully rounded ends: border radius of half the widget's height less one.
void roundBorder(QWidget* widget);
// Preferred size policy, no minimum and the toolkit's largest maximum size.
void resetSizePolicy(QWidget* widget);

}  // namespace ternvale
