// The application's own push button.
#include "CPushButton.h"

CPushButton::CPushButton(QWidget* parent) : QPushButton(parent) {}
