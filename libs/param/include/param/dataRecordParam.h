// Settings for recording the marked content of a variable text in a text file: what is written,
// duplicate checking, overwriting and a daily clearing time.
//
// The path and the overwrite and reset flags come from project and default-parameter files
// and are stored as read. Whoever writes or clears the file must confine the path to the
// places it allows and must not follow it blindly.
#pragma once

#include "param/seriObject.h"
#include "utils/timeDate.h"

#include <string>

// Starts from its built-in values, then from the stored default "15DataRecordParam".
struct DataRecordParam {
    bool writeToFile = false;
    bool enableDupCheck = false;  // check whether the text was marked before
    bool writeTimeToFile = true;
    bool writeAfterMark = true;
    bool overwrite = false;   // overwrite the file each time instead of appending
    bool timedReset = false;  // clear the file at resetTime each day
    utils::TimeDate resetTime;  // only the time of day counts; 08:00:00
    std::string filePath;

    DataRecordParam();

    SdkError load(const SeriObject& obj);
    SdkError save(SeriObject& obj) const;
    template <class Io>
    SdkError fields(Io& io);
};
