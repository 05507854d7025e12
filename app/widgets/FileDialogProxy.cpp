// Front end of the platform file dialogs.
#include "FileDialogProxy.h"

#include "AnswerHook.h"

#include <QFileDialog>

namespace {

// One hook serves all three dialogs. As a function-local static it is built on first use, which
// makes it usable even during the start-up of other static objects.
AnswerHook<FileDialogProxy::AnswerFunction>& fileDialogAnswerHook()
{
    static AnswerHook<FileDialogProxy::AnswerFunction> hook;
    return hook;
}

}  // namespace

void FileDialogProxy::setAnswerFunction(AnswerFunction answer)
{
    fileDialogAnswerHook().set(std::move(answer));
}

QString FileDialogProxy::getOpenFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    // An empty function tests false and falls through to the platform dialog. The local object
    // keeps the answer alive during its call, even if the hook is set anew meanwhile.
    if (AnswerFunction answer = fileDialogAnswerHook().get())
        return answer(false, caption, directory, filter);
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialogProxy::getSaveFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    if (AnswerFunction answer = fileDialogAnswerHook().get())
        return answer(true, caption, directory, filter);
    QString selectedFilter;
    // The filter the operator picked is received here but not passed on to the caller.
    return QFileDialog::getSaveFileName(parent, caption, directory, filter, &selectedFilter);
}

QString FileDialogProxy::getExistingDirectory(QWidget* parent, const QString& caption, const QString& directory)
{
    // A folder request passes false for save, just as an open dialog does.
    if (AnswerFunction answer = fileDialogAnswerHook().get())
        return answer(false, caption, directory, QString());
    return QFileDialog::getExistingDirectory(parent, caption, directory, QFileDialog::ShowDirsOnly);
}
