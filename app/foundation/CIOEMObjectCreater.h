// Picks the OEM object for the configured OEM name.
#pragma once

class IOEMObject;

class CIOEMObjectCreater {
public:
    // Null for a null or empty name; the customer's own object when the name equals a customer
    // code ignoring ASCII case; otherwise a plain object holding the name. The caller frees it
    // with Release().
    static IOEMObject* Create(const char* name);
};
