// The base creator: one constructor per kind of this library.
#include "datafeed/datafeedCreator.h"

#include "datafeed/callbackData.h"
#include "datafeed/databaseData.h"
#include "datafeed/dateData.h"
#include "datafeed/fileData.h"
#include "datafeed/fixedData.h"
#include "datafeed/keyboardData.h"
#include "datafeed/randCodeData.h"
#include "datafeed/sequenceData.h"
#include "datafeed/serialData.h"
#include "datafeed/socketData.h"
#include "datafeed/timeData.h"
#include "datafeed/timeShift.h"

std::shared_ptr<DatafeedEntity> DatafeedCreator::newDatafeed(DatafeedType type, SdkError& error) {
    error = 0;
    switch (type) {
    case kDatafeedFixed: return std::make_shared<FixedDataEntity>();
    case kDatafeedSequence: return std::make_shared<SequenceDataEntity>();
    case kDatafeedDate: return std::make_shared<DateDataEntity>();
    case kDatafeedTime: return std::make_shared<TimeDataEntity>();
    case kDatafeedTimeShift: return std::make_shared<TimeShiftDataEntity>();
    case kDatafeedSocket: return std::make_shared<SocketDataEntity>();
    case kDatafeedSerial: return std::make_shared<SerialDataEntity>();
    case kDatafeedFile: return std::make_shared<FileDataEntity>();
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
