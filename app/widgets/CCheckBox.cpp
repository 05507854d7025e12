// The application's own check box.
#include "CCheckBox.h"

CCheckBox::CCheckBox(QWidget* parent) : QCheckBox(parent) {}
