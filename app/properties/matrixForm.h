// Pictures of the transform pages' forms: theme images put into the widgets the forms name.
#pragma once

#include <QString>

class CImageButton;
class QLabel;
class QToolButton;

namespace matrix_form {

// Shows a theme picture in a label, unscaled.
void showPicture(QLabel* label, const QString& themeFile);
// The lock button shows the lock picture when checked and the open lock when not.
void showLockPictures(QToolButton* button);
// Two pictures, off then on: a click switches between them.
void makeToggle(CImageButton* button, const QString& offPicture, const QString& onPicture);

}  // namespace matrix_form
