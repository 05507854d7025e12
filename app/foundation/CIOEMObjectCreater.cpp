// The OEM factory: one row per customer with its own object, matched in this order.
#include "CIOEMObjectCreater.h"

#include "CJorvObject.h"
#include "CPlovObject.h"
#include "CWyloObject.h"
#include "CZelkObject.h"

#include <QByteArray>

namespace {

// Turns an OEM name into an object by walking a table that pairs each customer's name function
// with a make<T> instance, and falls back to a plain COEMObject.
template <class T>
IOEMObject* make()
{
    return new T;
}

const struct {
    const char* (*code)();
    IOEMObject* (*create)();
} kCustomers[] = {
    {&CZelkObject::_GetName, &make<CZelkObject>},
    {&CPlovObject::_GetName, &make<CPlovObject>},
    {&CJorvObject::_GetName, &make<CJorvObject>},
    {&CWyloObject::_GetName, &make<CWyloObject>},
};

}  // namespace

IOEMObject* CIOEMObjectCreater::Create(const char* name)
{
    if (name == nullptr || *name == '\0')
        return nullptr;
    for (const auto& customer : kCustomers) {
        // qstricmp gives 0 for equal names, so "jorv" creates a CJorvObject, while "Jorv2" falls
        // through to the plain object.
        if (qstricmp(name, customer.code()) == 0)
            return customer.create();
    }
    return new COEMObject(name);
}
