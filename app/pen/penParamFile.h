// The pen parameter file: the main laser values of a whole pen table as a plain JSON array of
// one object per pen, written and read by the pen manager.
#pragma once

#include "qovlink/qovPenParam.h"
#include "qovlink/qovTolmParam.h"

#include <QString>

// What an imported pen may hold: the power in percent and the frequency in kHz the controller
// takes. Other values are taken as the file gives them.
struct PenValueLimits {
    int minPower = 0;
    int maxPower = 100;
    double minFreq = 0.0;
    double maxFreq = 2000.0;

    // The limits of the controller record: the PWM frequency range of fibre and MOPA sources,
    // the pen editor's frequency range for the others.
    static PenValueLimits of(const QovTolmParam& controller);
    // The limits of the controller record "default" of parameter set 0.
    static PenValueLimits fromStore();
};

// Writes every pen of pens to path, replacing the file only once it is written whole. The
// number of bytes written; 0 when the file cannot be written.
int penParamExport(QovPenArray& pens, const QString& path);
// Reads path into the existing pens, from pen 0 on, never resizing the table; a key that is
// missing or of another type gives the pen construction default. Power and frequency are
// clamped to limits. The number of pens read; 0 on every failure, the pens then untouched.
int penParamImport(QovPenArray& pens, const QString& path,
                   const PenValueLimits& limits = PenValueLimits::fromStore());
