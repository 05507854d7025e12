// Controller configuration record: the default axes and the serialised form.
#include "param/tolmParam.h"

#include <algorithm>
#include <iterator>

// Defines equality, the initial axes and the stored keys of a configuration record built from
// sub-records. One template, fields, lists the keys for both directions, and load and save hand
// the record to the shared helpers. Equality is written out member by member apart from that list,
// so a new member has to be added in both places.
bool FlyParam::operator==(const FlyParam& o) const {
    // std::equal stops at the end of a and does not check the length of b, so both must hold
    // equally many elements.
    auto same = [](const auto& a, const auto& b) { return std::equal(std::begin(a), std::end(a), std::begin(b)); };
    return trigBit == o.trigBit && trigOffset == o.trigOffset && stopMode == o.stopMode && stopDist == o.stopDist &&
           stopTime == o.stopTime && startMode == o.startMode && startDist == o.startDist &&
           startTime == o.startTime && encoderOn == o.encoderOn && same(encoderFlagA, o.encoderFlagA) &&
           same(encoderFlagB, o.encoderFlagB) && same(encoderRes, o.encoderRes) &&
           encoderIndex == o.encoderIndex && refSpeed == o.refSpeed;
}

TolmParam::TolmParam() {
    constexpr int32_t kDefaultAxes = 2;
    // Gives the two axes axisId 0 and 1, matching their positions in axParArray.
    for (int32_t id = 0; id < kDefaultAxes; ++id) {
        axParArray.emplace_back();
        axParArray.back().setting.axisId = id;
    }
}

template <class Io>
SdkError TolmParam::fields(Io& io) {
    SERI_KEY(io.record("laserParam", laserParam));
    SERI_KEY(io.record("galvoParam", galvoParam));
    SERI_KEY(io.record("markParam", markParam));
    SERI_KEY(io.record("redParam", redParam));
    SERI_KEY(io.record("ioParam", ioParam));
    SERI_KEY(io.record("axParArray", axParArray));
    // On load nothing is read from it, but the object must be there.
    SERI_KEY(io.record("flyParam", flyParam));
    return 0;
}

SdkError TolmParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError TolmParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }

bool TolmParam::operator==(const TolmParam& o) const {
    // The casts select the vector comparison: equal length, then element by element in order, so
    // the same axes in swapped order compare unequal.
    return laserParam == o.laserParam && galvoParam == o.galvoParam && markParam == o.markParam &&
           redParam == o.redParam && ioParam == o.ioParam &&
           static_cast<const std::vector<ExtAxisPar>&>(axParArray) ==
               static_cast<const std::vector<ExtAxisPar>&>(o.axParArray) &&
           flyParam == o.flyParam;
}
