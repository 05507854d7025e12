// Front end of the platform file dialogs.
#include "FileDialogProxy.h"

#include <QFileDialog>

QString FileDialogProxy::getOpenFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, directory, filter);
}

QString FileDialogProxy::getSaveFileName(QWidget* parent, const QString& caption,
                                         const QString& directory, const QString& filter)
{
    QString selectedFilter;
    return QFileDialog::getSaveFileName(parent, caption, directory, filter, &selectedFilter);
}
