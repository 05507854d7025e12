// Wylo states the relief (3D) mode off, which is also the default.
#include "CWyloObject.h"

CWyloObject::CWyloObject()
    : COEMObject(_GetName())
{
    setCapacity(oemcap::kModeSupport3D, 0);
}
