// The canvas object's shared drawing setting.
#include "InteractiveObject.h"

bool InteractiveObject::s_drawAliasing = true;
