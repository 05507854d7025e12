// Storage of the data-record settings.
#include "param/dataRecordParam.h"

#include "param/defaultParamMgr.h"

DataRecordParam::DataRecordParam() {
    resetTime.setTime(8, 0, 0);
    // Key spelt as the compiler's type information gives the class name, written out.
    DefaultParamMgr::getDefaultValueEx("15DataRecordParam", this);
}

SdkError DataRecordParam::load(const SeriObject& obj) {
    SERI_KEY(obj.get("writeToFile", writeToFile));
    SERI_KEY(obj.get("enableDupCheck", enableDupCheck));
    SERI_KEY(obj.get("writeTimeToFile", writeTimeToFile));
    SERI_KEY(obj.get("writeAfterMark", writeAfterMark));
    SERI_KEY(obj.get("overwrite", overwrite));
    SERI_KEY(obj.get("timedReset", timedReset));
    {
        // An empty text keeps the time; a text that is no time fails the key like a wrong type.
        std::string text;
        SdkError e = obj.get("resetTime", text);
        if (e == 0 && !text.empty()) e = resetTime.fromISOString(text);
        SERI_KEY(e);
    }
    SERI_KEY(obj.get("filePath", filePath));
    return 0;
}

SdkError DataRecordParam::save(SeriObject& obj) const {
    SERI_KEY(obj.set("writeToFile", writeToFile));
    SERI_KEY(obj.set("enableDupCheck", enableDupCheck));
    SERI_KEY(obj.set("writeTimeToFile", writeTimeToFile));
    SERI_KEY(obj.set("writeAfterMark", writeAfterMark));
    SERI_KEY(obj.set("overwrite", overwrite));
    SERI_KEY(obj.set("timedReset", timedReset));
    SERI_KEY(obj.set("resetTime", resetTime.toISOString()));
    SERI_KEY(obj.set("filePath", filePath));
    return 0;
}
