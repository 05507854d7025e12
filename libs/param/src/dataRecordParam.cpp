// Storage of the data-record settings.
#include "param/dataRecordParam.h"

#include "param/defaultParamMgr.h"

namespace {

// An empty text keeps the time; a text that is no time fails the key like a wrong type.
SdkError readTime(const SeriObject& obj, const char* key, utils::TimeDate& time) {
    std::string text;
    SdkError e = obj.get(key, text);
    if (e == 0 && !text.empty()) e = time.fromISOString(text);
    return e;
}

SdkError writeTime(SeriObject& obj, const char* key, const utils::TimeDate& time) {
    return obj.set(key, time.toISOString());
}

}  // namespace

DataRecordParam::DataRecordParam() {
    resetTime.setTime(8, 0, 0);
    // Key spelt as the compiler's type information gives the class name, written out.
    DefaultParamMgr::getDefaultValueEx("15DataRecordParam", this);
}

template <class Io>
SdkError DataRecordParam::fields(Io& io) {
    SERI_KEY(io.value("writeToFile", writeToFile));
    SERI_KEY(io.value("enableDupCheck", enableDupCheck));
    SERI_KEY(io.value("writeTimeToFile", writeTimeToFile));
    SERI_KEY(io.value("writeAfterMark", writeAfterMark));
    SERI_KEY(io.value("overwrite", overwrite));
    SERI_KEY(io.value("timedReset", timedReset));
    SERI_KEY(io.custom("resetTime", resetTime, readTime, writeTime));
    SERI_KEY(io.value("filePath", filePath));
    return 0;
}

SdkError DataRecordParam::load(const SeriObject& obj) { return seriLoadFields(*this, obj); }
SdkError DataRecordParam::save(SeriObject& obj) const { return seriSaveFields(*this, obj); }
