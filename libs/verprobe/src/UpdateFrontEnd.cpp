// The toolkit's own message boxes and modal loops, unless a test put its front end in place.
#include "UpdateFrontEnd.h"

#include <QDialog>

#include <atomic>

namespace {

// Built on the first call and kept until the program ends, so the reference that current() returns
// stays valid between calls.
UpdateFrontEnd& toolkitFrontEnd()
{
    static UpdateFrontEnd frontEnd;
    return frontEnd;
}

std::atomic<UpdateFrontEnd*> installed{nullptr};

}  // namespace

int UpdateFrontEnd::showMessage(int kind, QWidget* parent, const QString& title, const QString& text,
                                QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    // The kind is a plain int: a value outside BoxKind, such as 7, takes the default branch and
    // gets an information box.
    switch (kind) {
    case Critical:
        return QMessageBox::critical(parent, title, text, buttons, defaultButton);
    case Warning:
        return QMessageBox::warning(parent, title, text, buttons, defaultButton);
    case Question:
        return QMessageBox::question(parent, title, text, buttons, defaultButton);
    default:
        return QMessageBox::information(parent, title, text, buttons, defaultButton);
    }
}

int UpdateFrontEnd::runDialog(QDialog& dialog)
{
    return dialog.exec();
}

UpdateFrontEnd& UpdateFrontEnd::current()
{
    // Loaded once, so the null test and the dereference use the same pointer even if install()
    // runs in between. An installed object must outlive the calls made through it.
    UpdateFrontEnd* frontEnd = installed.load();
    return frontEnd != nullptr ? *frontEnd : toolkitFrontEnd();
}

void UpdateFrontEnd::install(UpdateFrontEnd* frontEnd)
{
    installed.store(frontEnd);
}
