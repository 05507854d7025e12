// The property records of texts and codes travel in the settings dialogs' signals.
#pragma once

#include "canvas/CodeRecords.h"
#include "canvas/TextRecords.h"

#include <QMetaType>

Q_DECLARE_METATYPE(DS_Text)
Q_DECLARE_METATYPE(DS_BarCode)
Q_DECLARE_METATYPE(DS_QrCode)
