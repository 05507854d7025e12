// Small builders shared by the transform pages' forms.
#pragma once

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QString>

namespace matrix_form {

QLabel* label(QWidget* parent, const char* name, const QString& text);
QDoubleSpinBox* doubleSpin(QWidget* parent, const char* name, double min, double max, int decimals, double value);
// A label showing a theme picture, unscaled.
QLabel* picture(QWidget* parent, const char* name, const QString& themeFile);

}  // namespace matrix_form

class QToolButton;
class CImageButton;

namespace matrix_form {

// Checkable lock button, checked, showing the lock or unlock picture.
QToolButton* lockButton(QWidget* parent, const char* name);
// Two-picture on/off button, off.
CImageButton* toggleButton(QWidget* parent, const char* name, const QString& text, const QString& offPicture,
                           const QString& onPicture);

}  // namespace matrix_form
