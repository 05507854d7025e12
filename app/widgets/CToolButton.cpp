// The application's own tool button.
#include "CToolButton.h"

CToolButton::CToolButton(QWidget* parent) : QToolButton(parent) {}
