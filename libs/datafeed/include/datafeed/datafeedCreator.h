// Makes a new source of a given kind; the SDK derives from it to add kinds of its own
// and passes every other kind to this base.
#pragma once

#include "datafeed/datafeedEntity.h"

#include <memory>

class DatafeedCreator {
public:
    virtual ~DatafeedCreator() = default;
    // A new source with default settings, a fresh uuid, no name and no value (kinds that
    // start with a text set it); an unknown kind gives an empty pointer and 0x230002.
    virtual std::shared_ptr<DatafeedEntity> newDatafeed(DatafeedType type, SdkError& error);
};
