// The property records of texts and codes travel in the settings dialogs' signals.
#pragma once

#include "CodeRecords.h"
#include "TextRecords.h"

#include <QMetaType>

Q_DECLARE_METATYPE(DS_Text)
Q_DECLARE_METATYPE(DS_BarCode)
Q_DECLARE_METATYPE(DS_QrCode)
