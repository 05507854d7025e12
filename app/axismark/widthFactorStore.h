// The cart's width factor is not part of the stored parameter set (the controller's record has
// no such key), so the application keeps it in its own settings (app.ini [RotMove]) and puts it
// back into parameter set 0 at start-up.
#pragma once

namespace axismark {

// The stored factor, or `fallback` when none is stored.
float storedWidthFactor(float fallback);
void storeWidthFactor(float factor);
// Puts the stored factor into the rotary-move record of parameter set 0 (memory only).
void restoreWidthFactor();

}  // namespace axismark
