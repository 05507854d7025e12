// The OEM object of the customer "Wylo".
#pragma once

#include "COEMObject.h"

class CWyloObject : public COEMObject {
public:
    CWyloObject();
    static const char* _GetName() { return "Wylo"; }
};
