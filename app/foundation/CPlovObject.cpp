// Plov keeps every default capability; only its administrator password differs.
#include "CPlovObject.h"

CPlovObject::CPlovObject()
    : COEMObject(_GetName())
{
}

QString CPlovObject::defaultAdminPwd() const
{
    return QStringLiteral("kel482");
}
