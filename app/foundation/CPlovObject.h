// The OEM object of the customer "Plov".
#pragma once

#include "COEMObject.h"

class CPlovObject : public COEMObject {
public:
    CPlovObject();
    static const char* _GetName() { return "Plov"; }

protected:
    QString defaultAdminPwd() const override;
};
