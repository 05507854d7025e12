// The SDK's pens: the parameter library's pen with the SDK's light source and speed share,
// the pen list, and its conversion into the pen table a marking job takes.
#pragma once

#include "param/extParam.h"
#include "param/penParam.h"

#include <cstdint>

// The SDK's values of a pen; attached to the library pen as its extension record.
class QovPenExtParam : public ExtParam {
public:
    int32_t LightId = 1;   // light source that marks with the pen
    int32_t SpeedPer = 30;

    QovPenExtParam* clone() const override { return new QovPenExtParam(*this); }
    SdkError load(const SeriObject& obj) override;
    SdkError save(SeriObject& obj) const override;
    template <class Io>
    SdkError fields(Io& io);
};

// One pen; stored as one object with "LightId" and "SpeedPer" ahead of the library pen's keys.
class QovPenParam : public PenParam {
public:
    QovPenExtParam penExt;

    QovPenParam();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    // Puts a copy of penExt into the library pen's extension holder, so it goes with the pen.
    void setExtToExtParam();
};

// A pen list, stored as {"params": [...]}. A reload leaves exactly the pens of the file.
class QovPenArray : public ParamArray<QovPenParam> {
public:
    // count default pens numbered by their position; none for a count of 0 or less.
    explicit QovPenArray(int count = 0);

    SdkError load(const SeriObject& obj) override;

    // The pen table of a marking job: each pen's library part, with a copy of its SDK values
    // as the extension record. The list itself is not touched, so two devices may convert
    // the same list at once.
    PenArray toPenArray() const;
    void setExtToExtParam();
};
