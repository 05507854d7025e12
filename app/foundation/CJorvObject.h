// The OEM object of the customer "Jorv".
#pragma once

#include "COEMObject.h"

class CJorvObject : public COEMObject {
public:
    CJorvObject();
    static const char* _GetName() { return "Jorv"; }

protected:
    QString defaultAdminPwd() const override;
};
