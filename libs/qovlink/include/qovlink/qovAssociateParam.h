// Association records of a parameter set: a device name tied to a document and a controller
// entry. Stored and copied with the set.
#pragma once

#include "param/seriObject.h"

#include <string>

struct QovAssociateParam {
    std::string devName;
    std::string docName;
    std::string paramName;

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};

// Stored as {"params": [...]}; a reload leaves exactly the records of the file.
class QovAssociateParamArray : public ParamArray<QovAssociateParam> {
public:
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
};
