// The correction blocks of the galvo record and of the calibration library are twins: the same
// fields under the same names. They are copied field by field, so that neither side's layout can
// shift a value into the wrong field.
#pragma once

#include "param/galvoParam.h"

#include "vrexcal/corBlocks.h"

namespace corblocks {

vrexcal::tagCalData toCalLib(const CalData& p);
CalData fromCalLib(const vrexcal::tagCalData& p);

void copy(const GalvoCorTerms& from, vrexcal::tagCorTerms& to);
void copy(const vrexcal::tagCorTerms& from, GalvoCorTerms& to);
void copy(const GalvoCorTables& from, vrexcal::tagCorTables& to);
void copy(const vrexcal::tagCorTables& from, GalvoCorTables& to);

}  // namespace corblocks
