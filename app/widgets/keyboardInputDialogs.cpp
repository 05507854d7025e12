// The event sink's keyboard-input dialogs.
#include "keyboardInputDialogs.h"

#include "CDialog.h"
#include "CInputDialog.h"
#include "CMessageBox.h"
#include "foundation/MesObject.h"

#include <QPointer>

// Hands the event sink two callbacks: one fills the text from the input box and returns true only
// for a Positive answer, the other shows a message with an OK button. Both hold a guarded pointer,
// so once the main window is destroyed they pass a null parent.
void installKeyboardInputDialogs(QWidget* mainWindow)
{
    const QPointer<QWidget> parent(mainWindow);
    MesObject::setOperatorDialogs(
        {[parent](const QString& title, const QString& hint, QString& text) {
             CInputDialog::InputSet set;
             set.title = title;
             set.hint = hint;
             // Without a main window the box keeps its own geometry.
             set.geometry = CDialog::specifyStatusGemeotry();
             return CInputDialog::showInput(set, text, parent.data()) == CInputDialog::Positive;
         },
         [parent](const QString& text) {
             CMessageBox::showMes(parent.data(), text, CMessageBox::MSG_STRING_TIP(), CMessageBox::Ok);
         }});
}
