// The base creator: one constructor per kind of this library.
#include "datafeed/datafeedCreator.h"

#include "datafeed/callbackData.h"
#include "datafeed/databaseData.h"
#include "datafeed/fixedData.h"
#include "datafeed/keyboardData.h"
#include "datafeed/randCodeData.h"
#include "datafeed/sequenceData.h"

std::shared_ptr<DatafeedEntity> DatafeedCreator::newDatafeed(DatafeedType type, SdkError& error) {
    error = 0;
    switch (type) {
    case kDatafeedFixed: return std::make_shared<FixedDataEntity>();
    case kDatafeedSequence: return std::make_shared<SequenceDataEntity>();
    case kDatafeedDatabase: return std::make_shared<DatabaseDataEntity>();
    case kDatafeedCallback: return std::make_shared<CallbackDataEntity>();
    case kDatafeedKeyboard: return std::make_shared<KeyboardDataEntity>();
    case kDatafeedDatabaseCB: return std::make_shared<DatabaseCBDataEntity>();
    case kDatafeedRandCode: return std::make_shared<RandCodeEntity>();
    default: break;
    }
    error = err::kNotSupported;
    return nullptr;
}
