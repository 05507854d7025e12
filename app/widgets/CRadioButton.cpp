// The application's own radio button.
#include "CRadioButton.h"

CRadioButton::CRadioButton(QWidget* parent) : QRadioButton(parent) {}
