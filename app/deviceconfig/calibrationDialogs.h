// Connects the parameter pages to the dialogs they open: the distortion recommendation and the
// field correction from the field page, the laser test from the laser page.
#pragma once

void installCalibrationDialogs();
