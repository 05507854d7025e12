// Every modal step of the library (message boxes, modal dialog runs) goes through one front
// end, so that tests can answer in place of a user and nothing waits for one.
#pragma once

#include <QMessageBox>

class QDialog;

class UpdateFrontEnd {
public:
    enum BoxKind { Information = 0, Question = 1, Warning = 2, Critical = 3 };

    virtual ~UpdateFrontEnd() = default;

    // Called on the GUI thread; returns the button pressed.
    virtual int showMessage(int kind, QWidget* parent, const QString& title, const QString& text,
                            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton);
    // Runs the dialog modally and returns its result (QDialog::exec).
    virtual int runDialog(QDialog& dialog);

    static UpdateFrontEnd& current();
    // Replaces the front end (not owned); null restores the toolkit's own boxes and loops.
    static void install(UpdateFrontEnd* frontEnd);
};
