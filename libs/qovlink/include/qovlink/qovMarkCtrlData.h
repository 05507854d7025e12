// The control data of a marking request as the SDK keeps it in a parameter set and hands it to
// its marking front ends.
#pragma once

#include "param/extParam.h"
#include "param/markCtrlData.h"

// The SDK's extension of the control data; it has no values of its own yet and is stored as
// an empty object.
class QovMarkCtrlExtParam : public ExtParam {
public:
    QovMarkCtrlExtParam* clone() const override { return new QovMarkCtrlExtParam(*this); }
    SdkError load(const SeriObject&) override { return 0; }
    SdkError save(SeriObject&) const override { return 0; }
};

class QovMarkCtrlData : public MarkCtrlData {
public:
    QovMarkCtrlExtParam ctrlExtParam;

    // An online, asynchronous plain job of one piece.
    QovMarkCtrlData();

    // The library keys, then "ctrlExtParam".
    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);

    // Hands a copy of ctrlExtParam to the job's mode-record holder.
    void syncExtParam();
};
