// The property record of a text object, exchanged with the text property pages.
#pragma once

#include "doc/datafeedEntityList.h"
#include "param/dataRecordParam.h"
#include "shape/pathTextParam.h"
#include "shape/textParam.h"

#include <string>

struct DS_Text {
    TextParam textParam;
    PathTextParam pathTextParam;
    std::wstring text;
    DatafeedEntityList datafeeds;
    DataRecordParam dataRecord;
    // The text comes from the data sources instead of text.
    bool useSourceList = false;
};
